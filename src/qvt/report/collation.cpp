/*
 * Compares UTF-8 texts by a locale's rules, either directly through ICU or by way of sort keys. A
 * key is made in two steps: the text is converted to UTF-16 in FWide, then ICU writes the key
 * straight onto the end of the caller's string. FWide changes even in a const call, so key making
 * needs one object per thread; Compare does not touch it.
 */
#include "qvt/report/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include "qvt/platform/exceptions.h"

namespace qvt {

void TCollation::TCloser::operator()(UCollator* C) const {
    ucol_close(C);
}

TCollation::TCollation(const std::string& Locale) : FLocale(Locale) {
    UErrorCode Error = U_ZERO_ERROR;
    FCollator.reset(ucol_open(Locale.c_str(), &Error));
    // ICU's warnings, such as falling back to the root collation, do not count as failures and
    // pass here.
    if (U_FAILURE(Error) || !FCollator)
        throw EQvtError("cannot open the collation of \"" + Locale + "\": " + u_errorName(Error));
}

TCollation::~TCollation() = default;

TCollation::TCollation(const TCollation& Other) : FLocale(Other.FLocale) {
    UErrorCode Error = U_ZERO_ERROR;
    FCollator.reset(ucol_clone(Other.FCollator.get(), &Error));
    if (U_FAILURE(Error) || !FCollator)
        throw EQvtError("cannot copy the collation of \"" + FLocale + "\": " + u_errorName(Error));
}

namespace {

// Text as UTF-16 in Wide; ill-formed sequences become U+FFFD.
void ToWide(std::string_view Text, std::u16string& Wide) {
    // UTF-16 takes no more units than UTF-8 takes bytes; the extra unit is for the closing zero.
    Wide.resize(Text.size() + 1);
    for (;;) {
        // Reset on each pass, since ICU functions do nothing when handed an error code that
        // already says failure.
        UErrorCode Error = U_ZERO_ERROR;
        int32_t Length = 0;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(Wide.data()), int32_t(Wide.size()), &Length,
                             Text.data(), int32_t(Text.size()), 0xFFFD, nullptr, &Error);
        if (Error == U_BUFFER_OVERFLOW_ERROR) {
            Wide.resize(std::size_t(Length) + 1);
            continue;
        }
        Wide.resize(U_FAILURE(Error) ? 0 : std::size_t(Length));
        return;
    }
}

} // namespace

void TCollation::AppendSortKey(std::string& Out, std::string_view Utf8) const {
    ToWide(Utf8, FWide);
    const std::size_t Start = Out.size();
    // A first guess: 5 units give room for 36 bytes. A key that needs more costs a second pass.
    std::size_t Room = FWide.size() * 4 + 16;
    for (;;) {
        Out.resize(Start + Room);
        const int32_t Needed = ucol_getSortKey(
            FCollator.get(), reinterpret_cast<const UChar*>(FWide.data()), int32_t(FWide.size()),
            reinterpret_cast<uint8_t*>(Out.data() + Start), int32_t(Room));
        // Needed counts the closing zero: with Needed 9, the string grows by 8 bytes. What stood
        // in Out before Start stays untouched.
        if (std::size_t(Needed) <= Room) {
            // The key ends with a zero byte, which no key holds before its end: left out.
            Out.resize(Start + (Needed > 0 ? std::size_t(Needed) - 1 : 0));
            return;
        }
        // ICU reports the full length even when the key did not fit, so the next pass has the room
        // it needs.
        Room = std::size_t(Needed);
    }
}

int TCollation::Compare(std::string_view A, std::string_view B) const {
    UErrorCode Error = U_ZERO_ERROR;
    return ucol_strcollUTF8(FCollator.get(), A.data(), int32_t(A.size()), B.data(),
                            int32_t(B.size()), &Error);
}

} // namespace qvt

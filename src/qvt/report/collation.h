/// \file
/// \ref qvt::TCollation "TCollation", a locale's sort order for
/// qvt::TRLData::SetSortCollation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace qvt {

/// The collation of a locale (ICU's collator), for sorting a report by the rules its readers
/// expect: "Émile" beside "Emile" in French, "Åsa" after "Zoë" in Swedish, "Ä" with "A" in
/// German.
///
/// A sort with a collation turns every text into a sort key once; keys compare as bytes.
class TCollation {
public:
    /// \p Locale as ICU names it (`"de"`, `"sv_SE"`, `"fr_FR"`, `"ja"`); one ICU does not know
    /// gets the root collation (Unicode's default order). Raises EQvtError when ICU cannot open
    /// one.
    explicit TCollation(const std::string& Locale);
    ~TCollation();
    /// A copy with a collator of its own, for another thread; raises EQvtError when ICU cannot
    /// copy it.
    TCollation(const TCollation& Other);
    TCollation& operator=(const TCollation&) = delete;

    /// The locale as given to the constructor.
    const std::string& Locale() const { return FLocale; }
    /// Appends the sort key of a UTF-8 text to \p Out (ill-formed bytes count as U+FFFD); two
    /// keys compare as bytes as their texts collate. Not for use by two threads at once: each
    /// thread takes a copy.
    void AppendSortKey(std::string& Out, std::string_view Utf8) const;
    /// ICU's own comparison of two UTF-8 texts: below, at or above 0.
    int Compare(std::string_view A, std::string_view B) const;

private:
    struct TCloser {
        void operator()(UCollator* C) const;
    };
    std::string FLocale;
    std::unique_ptr<UCollator, TCloser> FCollator;
    mutable std::u16string FWide; // the text in UTF-16, reused
};

} // namespace qvt

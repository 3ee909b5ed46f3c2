#include "qvt/report/rowfilter.h"

#include <algorithm>
#include <cstring>

#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"

namespace qvt {

TFoldedSearch::TFoldedSearch(std::string_view Needle, const TFoldRules& Rules)
    : FRules(Rules), FNeedle(FoldedText(Needle, Rules)) {
    const bool Utf8 = Rules.Encoding == teUtf8;
    FAsciiNeedle = true;
    for (const char C : FNeedle)
        if (static_cast<unsigned char>(C) >= 0x80) FAsciiNeedle = false;
    // The byte fold: the code page's for Windows-1252; for UTF-8 only ASCII's, as a first pass
    // over the raw bytes (a byte from 128 is part of a character and stands for itself there).
    for (int B = 0; B < 256; ++B)
        FFold[B] = Utf8 ? static_cast<unsigned char>(B >= 'A' && B <= 'Z' ? B + 32 : B)
                        : FoldWin1252(static_cast<unsigned char>(B), Rules);
    if (FNeedle.empty()) return;
    const auto First = static_cast<unsigned char>(FNeedle[0]);
    for (int B = 0; B < 256; ++B)
        if (FFold[B] == First) {
            if (FFirstCount < 2) FFirst[FFirstCount] = static_cast<unsigned char>(B);
            ++FFirstCount;
        }
    FFirstCount = std::min(FFirstCount, 3);
}

bool TFoldedSearch::InBytes(std::string_view Text) const {
    const std::size_t N = FNeedle.size();
    if (Text.size() < N) return false;
    const auto* Needle = reinterpret_cast<const unsigned char*>(FNeedle.data());
    const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
    const unsigned char* const Last = P + (Text.size() - N); // the last start that leaves room
    auto MatchesAt = [&](const unsigned char* Hit) {
        std::size_t i = 1;
        while (i < N && FFold[Hit[i]] == Needle[i])
            ++i;
        return i == N;
    };
    if (FFirstCount > 2) {
        for (; P <= Last; ++P)
            if (FFold[*P] == Needle[0] && MatchesAt(P)) return true;
        return false;
    }
    // Candidates for the first character are found with memchr in each of its forms, which
    // skips most of a text at the speed of the library's scan.
    while (P <= Last) {
        const auto Room = static_cast<std::size_t>(Last - P) + 1;
        const auto* A = static_cast<const unsigned char*>(std::memchr(P, FFirst[0], Room));
        const auto* B = FFirstCount < 2
                            ? nullptr
                            : static_cast<const unsigned char*>(std::memchr(P, FFirst[1], Room));
        const unsigned char* Hit = A && B ? std::min(A, B) : (A ? A : B);
        if (!Hit) return false;
        if (MatchesAt(Hit)) return true;
        P = Hit + 1;
    }
    return false;
}

bool TFoldedSearch::FoldedIn(std::string_view Text, bool AtStart) const {
    FScratch.clear();
    AppendFolded(FScratch, Text, FRules);
    return AtStart ? std::string_view(FScratch).substr(0, FNeedle.size()) == FNeedle
                   : FScratch.find(FNeedle) != std::string::npos;
}

namespace {

bool HasHighByte(std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80) return true;
    return false;
}

} // namespace

bool TFoldedSearch::StartsIn(std::string_view Text) const {
    if (FRules.Encoding == teUtf8 && (!FAsciiNeedle || HasHighByte(Text)))
        return FoldedIn(Text, true);
    if (Text.size() < FNeedle.size()) return false;
    for (std::size_t i = 0; i < FNeedle.size(); ++i)
        if (FFold[static_cast<unsigned char>(Text[i])] != static_cast<unsigned char>(FNeedle[i]))
            return false;
    return true;
}

bool TFoldedSearch::In(std::string_view Text) const {
    if (FNeedle.empty()) return true;
    if (FRules.Encoding != teUtf8) return InBytes(Text);
    // UTF-8: an ASCII needle found among the raw bytes is found; a miss counts only for a text
    // without characters beyond ASCII, which fold to nothing else.
    if (FAsciiNeedle && InBytes(Text)) return true;
    if (FAsciiNeedle && !HasHighByte(Text)) return false;
    return FoldedIn(Text, false);
}

std::vector<std::int32_t> FilterRows(const TRLData& Data, std::string_view Text,
                                     const std::vector<int>& Columns, const TRowVerdict& Verdict,
                                     TFoldRules Rules) {
    const TStringArray& Table = *Data.StringTable();
    Rules.Encoding = Data.TextEncoding();
    const TFoldedSearch Search(Text, Rules);
    // The searched columns with whether their first stored character is a check mark.
    struct TSearched {
        int Col;
        bool Marked;
    };
    std::vector<TSearched> Searched;
    for (int Col : Columns)
        if (Col >= 1 && Col <= Data.NrOfColumns())
            Searched.push_back({Col, Data.IsCheckColumn(Col)});
    // A column outside the report holds only empty texts, which the empty text alone is in.
    const bool EmptyFound = Search.Size() == 0;

    std::vector<std::int32_t> Shown;
    const int Rows = Data.NrOfRows();
    for (int r = 1; r <= Rows; ++r) {
        bool Found = Searched.empty() && EmptyFound;
        for (const TSearched& S : Searched) {
            std::string_view Cell = Table.CellText(S.Col, r);
            if (S.Marked && !Cell.empty()) Cell.remove_prefix(1);
            if (Search.In(Cell)) {
                Found = true;
                break;
            }
        }
        if (Verdict) Found = Verdict(r, Found);
        if (Found) Shown.push_back(r);
    }
    Shown.shrink_to_fit();
    return Shown;
}

} // namespace qvt

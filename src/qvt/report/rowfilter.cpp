#include "qvt/report/rowfilter.h"

#include <algorithm>
#include <cstring>

#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"

namespace qvt {

TFoldedSearch::TFoldedSearch(std::string_view Needle) : FNeedle(LowerCaseAZ(Needle)) {}

bool TFoldedSearch::StartsIn(std::string_view Text) const {
    if (Text.size() < FNeedle.size()) return false;
    for (std::size_t i = 0; i < FNeedle.size(); ++i)
        if (LowerAZ(Text[i]) != FNeedle[i]) return false;
    return true;
}

bool TFoldedSearch::In(std::string_view Text) const {
    const std::size_t N = FNeedle.size();
    if (N == 0) return true;
    if (Text.size() < N) return false;
    // Candidates for the first character are found with memchr in both of its cases, which
    // skips most of a text at the speed of the library's scan.
    const char First = FNeedle[0];
    const char Other = UpperAZ(First);
    const char* P = Text.data();
    const char* const Last = P + (Text.size() - N); // the last start that leaves room
    while (P <= Last) {
        const auto Room = static_cast<std::size_t>(Last - P) + 1;
        const char* A = static_cast<const char*>(std::memchr(P, First, Room));
        const char* B =
            Other == First ? nullptr : static_cast<const char*>(std::memchr(P, Other, Room));
        const char* Hit = A && B ? std::min(A, B) : (A ? A : B);
        if (!Hit) return false;
        std::size_t i = 1;
        while (i < N && LowerAZ(Hit[i]) == FNeedle[i])
            ++i;
        if (i == N) return true;
        P = Hit + 1;
    }
    return false;
}

std::vector<std::int32_t> FilterRows(const TRLData& Data, std::string_view Text,
                                     const std::vector<int>& Columns, const TRowVerdict& Verdict) {
    const TStringArray& Table = *Data.StringTable();
    const TFoldedSearch Search(Text);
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

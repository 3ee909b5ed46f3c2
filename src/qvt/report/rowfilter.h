// The rows a text search shows. The search is case-insensitive (letters folded A to Z only) and
// finds the text anywhere in a cell's visible text, the check mark of a check column left out.
// Texts are read in place from the string table: nothing is copied per row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

class TRLData;

// Whether a text contains a needle, letters A to Z folded. The needle is folded once.
class TFoldedSearch {
public:
    explicit TFoldedSearch(std::string_view Needle);
    bool In(std::string_view Text) const;       // an empty needle is in every text
    bool StartsIn(std::string_view Text) const; // Text begins with the needle
    std::size_t Size() const { return FNeedle.size(); }

private:
    std::string FNeedle; // folded
};

// Asked for every row with the search's verdict; answers whether the row is shown.
using TRowVerdict = std::function<bool(int Row, bool Found)>;

// The data rows 1 .. NrOfRows, in their current order, that show: a row is found when the text
// of one of Columns (data columns) contains Text. A column outside the report reads as empty,
// so with no column in the report only an empty Text is found. Verdict, when set, has the last
// word on every row.
std::vector<std::int32_t> FilterRows(const TRLData& Data, std::string_view Text,
                                     const std::vector<int>& Columns, const TRowVerdict& Verdict);

} // namespace qvt

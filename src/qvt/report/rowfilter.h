/// \file
/// The rows a text search shows. The search is case-insensitive (letters folded by the rules of
/// the report's encoding: textfold.h; accents too when asked) and finds the text anywhere in a
/// cell's visible text, the check mark of a check column left out. Texts are read in place from
/// the string table: nothing is copied per row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/strings/textfold.h"

namespace qvt {

class TRLData;

/// Whether a text contains a needle, both folded by the same TFoldRules.
///
/// The needle is folded once; a text is folded only when a byte search cannot decide (UTF-8
/// with characters beyond ASCII). Not for use by two threads at once (it keeps a buffer for
/// folded texts).
class TFoldedSearch {
public:
    /// A search for \p Needle, in the encoding and with the folding of \p Rules.
    explicit TFoldedSearch(std::string_view Needle, const TFoldRules& Rules = {});
    /// Whether \p Text contains the needle; an empty needle is in every text.
    bool In(std::string_view Text) const;
    /// Whether \p Text begins with the needle (the type-ahead's question).
    bool StartsIn(std::string_view Text) const;
    /// The length of the folded needle in bytes; 0 for an empty one.
    std::size_t Size() const { return FNeedle.size(); }

private:
    bool InBytes(std::string_view Text) const; // byte by byte through FFold
    bool FoldedIn(std::string_view Text, bool AtStart) const;

    TFoldRules FRules;
    std::string FNeedle; // folded
    bool FAsciiNeedle;   // UTF-8: the folded needle is ASCII, so byte search may find it
    unsigned char FFold[256];
    unsigned char FFirst[2]; // the bytes that fold to the needle's first, when at most two
    int FFirstCount = 0;     // how many there are (3: more than two)
    mutable std::string FScratch;
};

/// Asked for every row with the search's verdict; answers whether the row is shown.
using TRowVerdict = std::function<bool(int Row, bool Found)>;

/// The data rows (1..NrOfRows, in their current order) that show: a row is found when the text
/// of one of \p Columns (data columns) contains \p Text.
///
/// A column outside the report reads as empty, so with no column in the report only an empty
/// \p Text is found. \p Verdict, when set, has the last word on every row. Folding: by the
/// data object's encoding; \p Rules adds what is asked for (its encoding is not looked at).
std::vector<std::int32_t> FilterRows(const TRLData& Data, std::string_view Text,
                                     const std::vector<int>& Columns, const TRowVerdict& Verdict,
                                     TFoldRules Rules = {});

} // namespace qvt

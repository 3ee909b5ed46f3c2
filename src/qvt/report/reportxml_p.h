// The reader's view of the report file: one element at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qvt {

class TTextFile;

// The element names the report reader knows, in index order; any other name reads as the last.
inline constexpr std::array<std::string_view, 10> ReportTags = {
    "numcols",      "numrows", "colname", "checkedcolumn", "commonheader",
    "columnformat", "cell",    "comment", "/replist",      "invalidtag",
};

enum TReportTag {
    rtNumCols,
    rtNumRows,
    rtColName,
    rtCheckedColumn,
    rtCommonHeader,
    rtColumnFormat,
    rtCell,
    rtComment,
    rtEndReport,
    rtInvalid,
};

// Reads the next element from F: skips to the next "<" (and over comments), takes the tag's
// name (folded to lower case) and attributes, then the content up to the matching end tag.
// Returns the name's index in Names, or the last index when the name is not there. A tag that
// the end of the file cuts off before its ">" also gives the last index.
int ReadXMLTag(TTextFile& F, const std::string_view* Names, int NameCount, std::string& Attributes,
               std::string& Content);

} // namespace qvt

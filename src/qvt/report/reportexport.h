/// \file
/// Exporting a report to HTML and to CSV. Both raise the data object's
/// qvt::TRLData::OnBeforeHTMLExport for every cell they write (column headers with Row 0), so that
/// an application can change the text; the file functions write through a temporary file that
/// replaces the target only when complete.
///
/// Texts are the report's stored bytes (Windows-1252, or UTF-8 in UTF-8 mode). The HTML is plain
/// ASCII: every character from 128 and every markup character becomes a character reference,
/// and a character that HTML does not allow (a control character other than tab and the line
/// breaks, DEL and the five bytes that Windows-1252 leaves undefined) becomes the replacement
/// character U+FFFD. The CSV is UTF-8 unless the layout asks for the stored bytes as they are
/// (qvt::TExportLayout::CSVText), optionally with a byte-order mark, and follows RFC 4180: records
/// end with CR LF, a field holding the separator, a quote, CR or LF is quoted, and quotes inside
/// are doubled.
///
/// Both give the visible text of a check column, never its stored mark. The HTML shows the state
/// as a ballot box or radio symbol in front of the text; the CSV gives it a field of its own in
/// front of the text's field: `"X"` for a checked cell, empty for an unchecked one, headed by
/// the column's name (as the handler gave it) followed by qvt::kCheckStateSuffix. The handler
/// sees the visible text of every cell; the state is not a text and does not pass it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qvt/report/rldata.h"

namespace qvt {

class TTextFile;

/// The bytes of a CSV export: UTF-8 (the default, in either text encoding; a Windows-1252
/// report's bytes converted), or the report's stored bytes as they are.
enum TCSVText {
    ctUtf8,       ///< UTF-8, whatever the report's encoding.
    ctStoredBytes ///< The stored bytes as they are (Windows-1252 or UTF-8).
};

/// What an export shows: the columns in their order, masked and aligned as on screen, the rows
/// in their order, and which header rows come first. The default exports everything as stored.
struct TExportLayout {
    /// Data columns 1..NrOfColumns in output order; empty for all, in order. Others are left
    /// out.
    std::vector<int> Columns;
    std::vector<bool> Masked;   ///< [data column - 1]: written as #kPasswordMask.
    std::vector<int> Alignment; ///< [data column - 1]: 0 left, 1 right, 2 centred (HTML).
    /// Data rows in output order (the rows a filter shows, say); null for all. Numbers that
    /// are no row of the report are left out. The list must outlive the export.
    const std::vector<int>* Rows = nullptr;
    bool CommonHeader = true;  ///< HTML: the common header as a first row across the table.
    bool ColumnHeaders = true; ///< The column names as the first row (CSV: the first record).
    /// Whether the data object's OnBeforeHTMLExport is raised: an owner that relays it to a
    /// handler of its own clears this while it has none, so that no text is copied for it.
    bool RaiseBeforeExport = true;
    TCSVText CSVText = ctUtf8;     ///< CSV: UTF-8 or the stored bytes.
    bool CSVByteOrderMark = false; ///< CSV in UTF-8: a byte-order mark first, for spreadsheets.
};

/// The text a masked (password) column shows instead of its own; the export handler sees it
/// too.
inline constexpr std::string_view kPasswordMask = "******";

/// The HTML character reference that shows a check mark: a ballot box (#cmBox, also for any
/// other mode) or a radio button (#cmRadio), checked or not; `"&#9745;"` for a checked box.
const char* HTMLCheckMark(TCheckMode Mode, bool Checked);

/// A check column's stored text apart: checked when it begins with anything but a blank, and
/// the visible text after the mark.
struct TCheckCell {
    bool Checked = false;  ///< The mark is anything but a blank.
    std::string_view Text; ///< The visible text, a view into the stored one.
};
/// Takes a check column's stored text apart; an empty text is unchecked and empty.
inline TCheckCell SplitCheckCell(std::string_view Stored) {
    if (Stored.empty()) return {};
    return {Stored[0] != ' ', Stored.substr(1)};
}
/// The field that gives a check cell's state in CSV and in the clipboard's text: `"X"` or
/// empty.
inline std::string_view CheckStateField(bool Checked) {
    return Checked ? "X" : "";
}
/// What the header of a check column's state field adds to the column's name.
inline constexpr std::string_view kCheckStateSuffix = " (checked)";

/// \name Exports
///@{

/// Writes the report to \p F as an HTML document of one table (header rows in `thead`, the
/// common header also as the title), as \p Layout says.
void WriteReportHTML(const TRLData& Data, TTextFile& F, const TExportLayout& Layout = {});
/// Writes the report to \p F as CSV with \p Separator between fields, as \p Layout says.
///
/// Raises `std::invalid_argument` for a separator that is a quote, CR or LF. Without a handler
/// to raise, a large report is formatted on up to four threads of its own, which only read it
/// and have ended when the call returns.
void WriteReportCSV(const TRLData& Data, TTextFile& F, char Separator = ',',
                    const TExportLayout& Layout = {});

/// WriteReportHTML into \p FileName, replaced only once everything was written; file errors
/// raise EInOutError and leave a previous \p FileName as it was.
void ExportHTMLFile(const TRLData& Data, const std::string& FileName,
                    const TExportLayout& Layout = {});
/// WriteReportCSV into \p FileName, replaced only once everything was written; file errors
/// raise EInOutError and leave a previous \p FileName as it was. A bad separator raises before
/// the file is touched.
void ExportCSVFile(const TRLData& Data, const std::string& FileName, char Separator = ',',
                   const TExportLayout& Layout = {});
///@}

/// \name Building blocks
/// For other writers of the same formats (the list view's clipboard).
///@{

/// Appends \p Text to \p Out as HTML text: markup characters and bytes from 128 as character
/// references, line breaks (CR LF, CR or LF) as `<br>`, bytes HTML does not allow as U+FFFD.
/// \p Text is Windows-1252.
void AppendHTMLText(std::string& Out, std::string_view Text);
/// The same for a text stored in \p Encoding: in UTF-8 every character from U+0080 on is
/// written as its reference (a C1 control as U+FFFD).
void AppendHTMLText(std::string& Out, std::string_view Text, TTextEncoding Encoding);
/// Appends \p Text to \p Out as one CSV field, quoted when it has to be.
void AppendCSVField(std::string& Out, std::string_view Text, char Separator);
/// Appends the \p Count fields at \p Fields to \p Out as one record without its line end:
/// each quoted when it has to be, \p Separator between them.
void AppendCSVRecord(std::string& Out, const std::string_view* Fields, std::size_t Count,
                     char Separator);
///@}

} // namespace qvt

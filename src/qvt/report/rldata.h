/// \file
/// \ref qvt::TRLData "TRLData", the report data object, with its check modes and attribute bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "qvt/platform/object.h"
#include "qvt/platform/shortstring.h"
#include "qvt/strings/textcodec.h"
#include "qvt/table/stringarray.h"

namespace qvt {

class TTextFile;
class TCollation;

/// Whether a column is a check column, and of which kind.
enum TCheckMode {
    cmNone, ///< A plain column: its texts have no mark.
    cmBox,  ///< A check-box column: every row checked or not on its own.
    cmRadio ///< A radio column: at most one row checked, SetCellChecked unchecks the others.
};

/// \name Limits of a column's texts, in bytes
///@{
inline constexpr std::size_t kMaxColumnName = 50;   ///< The most a column name keeps.
inline constexpr std::size_t kMaxColumnFormat = 80; ///< The most a column format keeps.
///@}

/// \name Attribute bits
/// Kept in the string table's attribute bytes (TStringArray::GetRowAttrib and
/// TStringArray::GetColAttrib) of the report's TRLData::StringTable; a row's go with the row
/// when it is sorted. Other bits are free for the application.
///@{
inline constexpr std::uint8_t kRowSelected = 0x80; ///< The row is selected.
inline constexpr std::uint8_t kRowDisabled = 0x40; ///< The row is greyed, not for the user to edit.
inline constexpr std::uint8_t kColSelected = 0x80; ///< The column is selected.
///@}

/// The export hook: \p Text is what an export is about to write for column \p Col of data row
/// \p Row (0 for the column header), and the handler may change it.
using TBeforeHTMLExportEvent =
    std::function<void(TObject* Sender, std::string& Text, int Col, int Row)>;

/// Everything a report list view shows and saves, free of any GUI toolkit.
///
/// Cells, a selection and disabled flag per row and a selection flag per column live in an
/// owned TStringArray; this object adds the column names, formats and check modes, the common
/// header, the sort state and the report file (an XML file, read and written by ReadXML and
/// WriteXML). TReportListView shows one (its `Data()`), and TReportTableModel offers one to Qt's
/// views; a program without Qt uses it alone.
///
/// - **Attribute bits:** row #kRowSelected (0x80), row #kRowDisabled (0x40), column
///   #kColSelected (0x80).
/// - **Check columns:** in a #cmBox or #cmRadio column the first stored character of a
///   non-empty text is the mark (`"X"` checked, `" "` unchecked); the visible text follows it.
/// - **Numbering:** columns 1..NrOfColumns and rows 1..NrOfRows (column 0 is an extra cell per
///   row that no column shows).
/// - **Texts:** in the text encoding (TextEncoding): Windows-1252 by default, one byte a
///   character, at most 255 a cell (a UTF-8 text is stored as its bytes and shows as two or
///   three characters per letter); or UTF-8, opted into, where the limits count bytes and every
///   text is cut at a character boundary.
///
/// A new object has 1 column named `"C-1"`, 0 rows, the common header `"Qvt Report Listview"`
/// and no sort (SortColumn -1).
///
/// Changes of cells, marks and order are announced by the string table's
/// TStringArray::OnChange (`StringTable()->OnChange`); changes of the row count by
/// OnRowCountChange. Names, formats, the common header and the public fields announce nothing.
class TRLData : public TComponent {
    QVT_CLASS(TRLData, TComponent)
public:
    /// A new report (see above), owned by \p AOwner; raises EQvtRLDataError when memory runs
    /// out.
    explicit TRLData(TComponent* AOwner = nullptr);
    ~TRLData() override;

    /// \name Sizes and header
    ///@{

    /// The number of data columns, at least 1.
    int NrOfColumns() const { return FNrOfColumns; }
    /// Sets the number of columns; below 1 becomes 1. New columns are named `"C-<n>"`, plain
    /// and without format; cells and names of the columns that stay are kept. Forgets the sort.
    /// A size the string table cannot take (memory) leaves everything as it was; running out
    /// of memory for the column settings raises EQvtRLDataError.
    void SetNrOfColumns(int Value);
    /// The number of rows, 0 or more.
    int NrOfRows() const { return FNrOfRows; }
    /// Sets the number of rows; below 0 becomes 0. New rows are empty, rows that go are lost.
    /// Forgets the sort and fires OnRowCountChange when the count changed; a size the string
    /// table cannot take (memory) leaves everything as it was.
    void SetNrOfRows(int Value);
    /// The common header: the band above the column headers, the HTML title.
    const std::string& CommonHeader() const { return FCommonHeader; }
    /// Sets the common header, any length (in UTF-8 mode made well-formed).
    void SetCommonHeader(const std::string& Value);
    ///@}

    /// \name Events
    ///@{

    /// The sort-key hook, asked by SortRows with this object as Sender (see
    /// TStringArray::OnBeforeSortExchange). Without one the sorts take their fast paths.
    TBeforeSortExchgEvent OnBeforeSortExchange;
    /// Asked for every cell the exports write, column headers included (reportexport.h).
    TBeforeHTMLExportEvent OnBeforeHTMLExport;
    /// Progress of reading and writing the report file, 0 to 100; a sort reports through the
    /// string table's TStringArray::OnPercentDone.
    TOnPercentDoneEvent OnPercentDone;
    /// For an observer that mirrors the report (an item model): fired after NrOfRows changed,
    /// also where the string table keeps its size and reports nothing (between 0 and 1 rows).
    TNotifyEvent OnRowCountChange;
    ///@}

    /// \name Public fields of the report
    /// SortColumn and SecondarySortColumn go back to -1 whenever the rows stop being in the
    /// order of that sort: an unsort, a change of the row or column count, a load, anything
    /// that puts the table's rows back in their stored order. SortRows does not set them: the
    /// caller that sorts (the list view) records its sort here.
    ///@{
    std::string Comment;             ///< A comment saved with the report; no limit.
    std::string Id;                  ///< The report's identifier in its file (see WriteXML).
    int SortColumn = -1;             ///< The column the rows are sorted by; -1 for none.
    int SecondarySortColumn = -1;    ///< The column that broke ties in that sort; -1 for none.
    bool SortAscending = true;       ///< The direction of that sort.
    bool HeaderSortAscending = true; ///< The direction of the last sort by a header click.
    ///@}

    /// \name Progress of the reader
    ///@{

    /// `(NrOfColumns + 1) x rows`, at least 1: what the reader counts to 100 percent.
    std::int64_t ProgressTotal() const { return FProgressTotal; }
    /// ProgressTotal's hundredth plus one: the reader reports its progress at every step.
    std::int64_t ProgressStep() const { return FProgressStep; }
    /// Sets the reader's progress total (at least 1) and its step, `total div 100 + 1`, for an
    /// owner that knows the size to come.
    void SetProgressTotal(std::int64_t Total) {
        FProgressTotal = std::max<std::int64_t>(Total, 1);
        FProgressStep = FProgressTotal / 100 + 1;
    }

    ///@}

    /// The string table that holds the cells and the attribute bytes; never null, owned by this
    /// object.
    ///
    /// Hook its events to follow changes. Writing to it directly bypasses the text encoding
    /// and the check marks. Assign gives this object a new table: a pointer taken before, and
    /// the handlers set on it, are then gone.
    TStringArray* StringTable() const { return FStringTable.get(); }

    /// \name Text encoding
    ///@{

    /// The encoding of every stored text: #teWindows1252 (the default) or #teUtf8.
    ///
    /// In UTF-8 mode a text that is not well-formed is stored with U+FFFD in place of each bad
    /// sequence, and cells (255), names (50) and formats (80) are cut to their limit in bytes at
    /// a character boundary.
    TTextEncoding TextEncoding() const { return FCodec->Encoding; }
    /// Sets the encoding. Changing it on a filled report converts every stored text (cells,
    /// names, formats, the common header, Comment and Id): to UTF-8 every character is kept
    /// (but what no longer fits in a limit of bytes), to Windows-1252 a character the code page
    /// cannot hold becomes `"?"`. Fires the table's OnChange when a cell changed.
    void SetTextEncoding(TTextEncoding Value);
    /// The conversions of the current encoding.
    const TTextCodec& Codec() const { return *FCodec; }
    ///@}

    /// \name Columns
    /// Columns 1..NrOfColumns; out of range reads `""` / #cmNone and writes nothing. None of
    /// these fires an event.
    ///@{

    /// The name of column \p Col, shown in its header.
    std::string GetColumnName(int Col) const;
    /// Sets the name of column \p Col; keeps 50 bytes.
    void SetColumnName(int Col, const std::string& Name);
    /// The edit format of column \p Col (editformat.h); empty for none.
    std::string GetColumnFormat(int Col) const;
    /// Sets the edit format of column \p Col; keeps 80 bytes.
    void SetColumnFormat(int Col, const std::string& Format);
    /// The check mode of column \p Col.
    TCheckMode GetCheckMode(int Col) const;
    /// Sets the check mode of column \p Col and rewrites the column's marks, quietly (no
    /// event): from #cmNone every non-empty text gets an unchecked mark in front (a text of 255
    /// bytes loses its last), back to #cmNone the marks go, from #cmBox to #cmRadio every row is
    /// unchecked.
    void SetCheckMode(int Col, TCheckMode Mode);
    /// Whether column \p Col is a check-box column (#cmBox only).
    bool IsCheckBoxColumn(int Col) const;
    /// Makes column \p Col a check-box column (#cmBox), or a plain one (#cmNone).
    void SetCheckBoxColumn(int Col, bool Box);
    /// Whether column \p Col is a check column, #cmBox or #cmRadio.
    bool IsCheckColumn(int Col) const;
    ///@}

    /// \name Cells
    /// Col 0..NrOfColumns, Row 1..NrOfRows (in the current order); out of range reads `""` or
    /// false and writes nothing. Writes fire the table's OnChange.
    ///@{

    /// The visible text of a cell, without the mark.
    std::string GetCell(int Col, int Row) const;
    /// Writes the visible text of a cell; keeps a check column's mark (an empty cell gets an
    /// unchecked one). Cut to 255 bytes, mark included, at a character boundary in UTF-8.
    void SetCell(int Col, int Row, const std::string& Text);
    /// Whether a cell of a check column is checked; false in any other column.
    bool IsCellChecked(int Col, int Row) const;
    /// Checks or unchecks a cell of a check column (nothing in any other column); in a #cmRadio
    /// column every other row is unchecked first, disabled ones included.
    void SetCellChecked(int Col, int Row, bool Checked);
    /// Checks or unchecks every row of check column \p Col, empty cells included; with
    /// \p SkipDisabled the rows marked #kRowDisabled keep their marks. Meant for check columns
    /// only: in a plain column it would overwrite the first character of every text.
    void SetColumnChecked(int Col, bool Checked, bool SkipDisabled);
    ///@}

    /// \name Sorting
    ///@{

    /// Sorts the rows by the texts of column \p Col, ties broken by \p SecondCol when it is
    /// above 0.
    ///
    /// The classic case, a Windows-1252 report without a collation, is the string table's sort
    /// (TStringArray::SortByColumn: letters folded A to Z, its comparisons and progress).
    /// Otherwise each row's key is computed once (OnBeforeSortExchange asked once per text):
    /// in UTF-8 the text folded by Unicode's case folding, with a collation its sort key; rows
    /// with equal keys keep their order. Progress: 0 and 100 through the table's OnPercentDone;
    /// fires its OnChange when more than one row was sorted. Sets no sort field (SortColumn).
    void SortRows(int Col, int SecondCol, bool Ascending);
    /// The locale whose collation SortRows uses (`"de"`, `"sv_SE"`, `"fr"`...; ICU's names), in
    /// either encoding; empty (the default) for none.
    std::string SortCollation() const;
    /// Sets the locale of SortCollation; empty for none. A locale ICU does not know gets
    /// Unicode's default order (TCollation); raises EQvtError when ICU cannot open one. Does
    /// not sort.
    void SetSortCollation(const std::string& Locale);

    /// Forgets the sort columns and restores the physical row order (fires the table's
    /// OnChange).
    void Unsort();
    ///@}

    /// \name Copying
    ///@{

    /// Copies another report data object: sizes, cells, attributes, order, columns, the common
    /// header, the public fields, the encoding, the collation and OnBeforeSortExchange.
    ///
    /// The copy gets a string table of its own, built completely before anything changes (so
    /// running out of memory leaves this object as it was), with no handlers: StringTable()
    /// changes, and whoever hooked the old table must hook the new one. Fires no event. Other
    /// sources raise EConvertError.
    void Assign(const TPersistent* Source) override;
    /// Copies this report into another TRLData (as its Assign); other destinations raise
    /// EConvertError.
    void AssignTo(TPersistent* Dest) const override;
    ///@}

    /// \name The report file
    /// An XML file of one or more reports, plain ASCII (every character from 128 on as a
    /// character reference), each known by its identifier. The writers raise EInOutError; the
    /// readers answer whether a report was read up to its end element. An empty \p Id stands
    /// for this object's Id when writing and for "any report" when reading. A #cmRadio column
    /// is not marked as such in the file: its texts are written with their marks and load as
    /// the texts of a plain column.
    ///@{

    /// Writes the report to \p F as it stands, under the identifier \p Id (or Id), with an XML
    /// declaration first when \p WithDeclaration; progress through OnPercentDone. An
    /// identifier with a double quote, `"<"`, `">"` or a line break raises EInOutError before
    /// anything is written.
    void WriteXML(TTextFile& F, bool WithDeclaration, const std::string& Id) const;
    /// Writes the report, with its declaration, to a temporary file that replaces \p FileName
    /// only when complete (TTextFile::RewriteReplacing): a failed save leaves the old file as
    /// it was.
    void StoreXMLFile(const std::string& FileName, const std::string& Id) const;
    /// Reads the next report of \p F whose identifier is \p Id (compared trimmed, letters A to
    /// Z folded), or the next one at all for an empty \p Id; \p F is left after it, so the
    /// next call reads the next report.
    ///
    /// The loaded report's Id is the file's identifier, trimmed and in lower case. On failure
    /// ErrorString says why (also when the file holds no such report); an exception (a read
    /// error) is passed on after ErrorString is set.
    bool ReadXML(TTextFile& F, const std::string& Id);
    /// Opens \p FileName and reads its report \p Id, as ReadXML; raises nothing: a file that
    /// cannot be opened or read is a failed load, with ErrorString set.
    bool LoadXMLFile(const std::string& FileName, const std::string& Id);

    /// Why the last load failed, for a user to read.
    ///
    /// Loading is all or nothing: a load that fails (also by an exception) leaves this object
    /// exactly as it was, and ErrorString then says why: the system's text for a file error
    /// (`"Permission denied"`), or where the file stops making sense (`"line 12: the file ends
    /// inside a cell"`). Empty after a load that succeeded. A successful load fires the
    /// table's OnChange once (and OnRowCountChange when the count changed), a failed one
    /// nothing.
    const std::string& ErrorString() const { return FErrorString; }
    ///@}

private:
    struct TColumn {
        std::string Name;
        std::string Format;
        TCheckMode Mode = cmNone;
    };

    void ForgetSort() {
        SortColumn = -1;
        SecondarySortColumn = -1;
    }
    bool ValidColumn(int Col) const { return Col >= 1 && Col <= FNrOfColumns; }
    bool ValidCell(int Col, int Row) const {
        return Col >= 0 && Col <= FNrOfColumns && Row >= 1 && Row <= FNrOfRows;
    }
    void HookStringTable();
    void UpdateProgress(int Rows); // ProgressTotal from (NrOfColumns + 1) x Rows
    void WriteMark(int Col, int Row, bool Checked);
    void SortRowsByKeys(int Col, int SecondCol, bool Ascending);
    bool LoadReport(TTextFile& F, const std::string& FileId);
    void TakeReport(TRLData& Loaded);
    std::string KeptCell(std::string_view Text) const {
        return FCodec->Keep(Text, kShortStringMax);
    }
    void FireProgress(int Percent) const {
        if (OnPercentDone) OnPercentDone(const_cast<TRLData*>(this), Percent);
    }

    int FNrOfColumns = 1;
    int FNrOfRows = 0;
    std::string FCommonHeader = "Qvt Report Listview";
    std::vector<TColumn> FColumns; // [col - 1]
    std::int64_t FProgressTotal = 1;
    std::int64_t FProgressStep = 1;
    std::unique_ptr<TStringArray> FStringTable;
    const TTextCodec* FCodec = &TextCodec(teWindows1252);
    std::shared_ptr<const TCollation> FCollation; // null: none
    std::string FErrorString;                     // why the last load failed
};

/// The reason a failure gives, for a user to read, in the words TRLData::ErrorString uses: the
/// system's text for a file error, `"not enough memory to hold the report"` when memory ran
/// out (the library's own EQvtError counts as that), the message of any other exception.
std::string FailureReason(const std::exception_ptr& Error);

} // namespace qvt

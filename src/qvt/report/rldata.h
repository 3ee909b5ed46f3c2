// TRLData: everything a report list view shows and saves. Cells, a selection and disabled flag
// per row and a selection flag per column live in an owned TStringArray; this object adds the
// column names, formats and check modes, the common header, the sort state and the report file.
//
// Attribute bits:   row 0x80 selected, row 0x40 disabled, column 0x80 selected.
// Check columns:    in a cmBox or cmRadio column the first stored character of a non-empty text
//                   is the mark ("X" checked, " " unchecked); the visible text follows it.
// Numbering:        columns 1 .. NrOfColumns and rows 1 .. NrOfRows (column 0 is an extra cell
//                   per row that no column shows).
// Texts:            in the text encoding (TextEncoding): Windows-1252 by default, one byte a
//                   character, at most 255 a cell (a UTF-8 text is stored as its bytes and
//                   shows as two or three characters per letter); or UTF-8, opted into, where
//                   the limits count bytes and every text is cut at a character boundary.
// A new object has 1 column named "C-1", 0 rows, the common header "Qvt Report Listview" and
// no sort (SortColumn -1).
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

enum TCheckMode {
    cmNone,
    cmBox,
    cmRadio
};

inline constexpr std::size_t kMaxColumnName = 50;   // TNameStrType
inline constexpr std::size_t kMaxColumnFormat = 80; // TColFmtString

inline constexpr std::uint8_t kRowSelected = 0x80;
inline constexpr std::uint8_t kRowDisabled = 0x40;
inline constexpr std::uint8_t kColSelected = 0x80;

using TBeforeHTMLExportEvent =
    std::function<void(TObject* Sender, std::string& Text, int Col, int Row)>;

class TRLData : public TComponent {
    QVT_CLASS(TRLData, TComponent)
public:
    explicit TRLData(TComponent* AOwner = nullptr);
    ~TRLData() override;

    // Published properties.
    int NrOfColumns() const { return FNrOfColumns; }
    void SetNrOfColumns(int Value); // below 1 becomes 1
    int NrOfRows() const { return FNrOfRows; }
    void SetNrOfRows(int Value); // below 0 becomes 0
    const std::string& CommonHeader() const { return FCommonHeader; }
    void SetCommonHeader(const std::string& Value);
    TBeforeSortExchgEvent OnBeforeSortExchange;
    TBeforeHTMLExportEvent OnBeforeHTMLExport; // every cell the exports write (reportexport.h)
    TOnPercentDoneEvent OnPercentDone;         // progress of reading and writing the file
    // For an observer that mirrors the report (an item model): fired after NrOfRows changed,
    // also where the string table keeps its size and reports nothing (between 0 and 1 rows).
    TNotifyEvent OnRowCountChange;

    // Public fields of the report. SortColumn and SecondarySortColumn go back to -1 whenever
    // the rows stop being in the order of that sort: an unsort, a change of the row or column
    // count, a load, anything that puts the table's rows back in their stored order.
    std::string Comment;
    std::string Id;
    int SortColumn = -1;
    int SecondarySortColumn = -1;
    bool SortAscending = true;
    bool HeaderSortAscending = true;

    // (NrOfColumns + 1) x rows, at least 1, and its hundredth plus one: the reader's progress.
    std::int64_t ProgressTotal() const { return FProgressTotal; }
    std::int64_t ProgressStep() const { return FProgressStep; }
    // Sets the reader's progress total (at least 1) and its step, total div 100 + 1, for an owner
    // that knows the size to come.
    void SetProgressTotal(std::int64_t Total) {
        FProgressTotal = std::max<std::int64_t>(Total, 1);
        FProgressStep = FProgressTotal / 100 + 1;
    }

    TStringArray* StringTable() const { return FStringTable.get(); }

    // The encoding of every stored text: teWindows1252 (the default) or teUtf8. In UTF-8 mode
    // a text that is not well-formed is stored with U+FFFD in place of each bad sequence, and
    // cells (255), names (50) and formats (80) are cut to their limit in bytes at a character
    // boundary. Changing it on a filled report converts every stored text (cells, names,
    // formats, the common header, Comment and Id): to UTF-8 every character is kept (but
    // what no longer fits in a limit of bytes), to Windows-1252 a character the code page
    // cannot hold becomes "?". Fires the table's OnChange when a text changed.
    TTextEncoding TextEncoding() const { return FCodec->Encoding; }
    void SetTextEncoding(TTextEncoding Value);
    const TTextCodec& Codec() const { return *FCodec; }

    // Columns 1 .. NrOfColumns; out of range reads "" / cmNone and writes nothing.
    std::string GetColumnName(int Col) const;
    void SetColumnName(int Col, const std::string& Name); // keeps 50 characters
    std::string GetColumnFormat(int Col) const;
    void SetColumnFormat(int Col, const std::string& Format); // keeps 80 characters
    TCheckMode GetCheckMode(int Col) const;
    void SetCheckMode(int Col, TCheckMode Mode); // rewrites the column's marks
    bool IsCheckBoxColumn(int Col) const;        // cmBox only
    void SetCheckBoxColumn(int Col, bool Box);
    bool IsCheckColumn(int Col) const; // cmBox or cmRadio

    // Cells: Col 0 .. NrOfColumns, Row 1 .. NrOfRows. The visible text, without the mark.
    std::string GetCell(int Col, int Row) const;
    void SetCell(int Col, int Row, const std::string& Text); // keeps a check column's mark
    bool IsCellChecked(int Col, int Row) const;
    void SetCellChecked(int Col, int Row, bool Checked);
    void SetColumnChecked(int Col, bool Checked, bool SkipDisabled);

    // Sorts the rows by the texts of column Col, ties broken by SecondCol when it is > 0. The
    // classic case, a Windows-1252 report without a collation, is the string table's sort
    // (letters folded A to Z, its comparisons and progress). Otherwise each row's key is
    // computed once (OnBeforeSortExchange asked once per text): in UTF-8 the text folded by
    // Unicode's case folding, with a collation its sort key; rows with equal keys keep their
    // order. Progress: 0 and 100 through the table's OnPercentDone; fires its OnChange.
    void SortRows(int Col, int SecondCol, bool Ascending);
    // The locale whose collation SortRows uses ("de", "sv_SE", "fr"...; ICU's names), in either
    // encoding; empty (the default) for none. Raises EQvtError when ICU cannot open it.
    std::string SortCollation() const;
    void SetSortCollation(const std::string& Locale);

    // Forgets the sort columns and restores the physical row order (fires the table's OnChange).
    void Unsort();

    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;

    // The report file. WriteXML and StoreXMLFile raise EInOutError; the readers answer whether
    // a report was read up to its end element. An empty Id stands for this object's Id when
    // writing and for "any report" when reading.
    void WriteXML(TTextFile& F, bool WithDeclaration, const std::string& Id) const;
    void StoreXMLFile(const std::string& FileName, const std::string& Id) const;
    bool ReadXML(TTextFile& F, const std::string& Id);
    bool LoadXMLFile(const std::string& FileName, const std::string& Id);

    // Loading is all or nothing: a load that fails (also by an exception) leaves this object
    // exactly as it was, and ErrorString then says why, for a user to read: the system's text
    // for a file error ("Permission denied"), or where the file stops making sense ("line 12:
    // the file ends inside a cell"). Empty after a load that succeeded.
    const std::string& ErrorString() const { return FErrorString; }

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
    std::string FErrorString; // why the last load failed
};

// The reason a failure gives, for a user to read, in the words ErrorString uses: the system's
// text for a file error, "not enough memory to hold the report" when memory ran out, the
// message of any other exception.
std::string FailureReason(const std::exception_ptr& Error);

} // namespace qvt

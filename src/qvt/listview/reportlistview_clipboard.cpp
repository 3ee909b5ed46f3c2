// TReportListView: copying rows to the clipboard.
//
// The copy holds the rows as the control shows them: the selected rows shown (or the current
// row when none is selected) from the top down, hidden rows left out, and the columns in their
// shown order without the hidden ones. Nothing is copied when no row is shown (an empty report,
// or a filter that shows none): the clipboard keeps what it held.
//
// It goes to the clipboard as tab-separated text for plain editors and spreadsheets, and as an
// HTML table for programs that take formatted text; both have the same cells. Every cell gives
// its visible text, a password column its mask. A check column gives two cells: its state in
// front ("X" checked, empty unchecked in the text; a ballot box or radio symbol in the table),
// then its text.
//
// The text is made at once. The table is made only when a program asks for it (a paste into a
// spreadsheet or a word processor), from the text's own Windows-1252 bytes, which hold every
// cell: a copy costs one pass over the rows, however large.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/report/reportexport.h"

namespace qvt {

namespace {

const QString kHtmlType = QStringLiteral("text/html");

// One cell of every copied row: a column's text, or the check state of a check column.
struct TCopyField {
    int Col;
    TCheckMode Mode;
    bool Masked;
    bool State;
    const char* CellOpen; // the opening tag of its cells in the table
};

const char* CellOpenTag(int Alignment) {
    return Alignment == 1   ? "<td style=\"text-align:right\">"
           : Alignment == 2 ? "<td style=\"text-align:center\">"
                            : "<td>";
}

// The clipboard's copy: the text as given, the HTML table when asked for.
class TRowsMimeData : public QMimeData {
public:
    // Text: the tab-separated stored bytes of the rows (in Encoding), one field per entry of
    // Fields.
    TRowsMimeData(std::string Text, std::vector<TCopyField> Fields, TTextEncoding Encoding)
        : FText(std::move(Text)), FFields(std::move(Fields)), FEncoding(Encoding) {
        setText(FromStoredText(FText, FEncoding));
    }

    bool hasFormat(const QString& Type) const override {
        return Type == kHtmlType || QMimeData::hasFormat(Type);
    }
    QStringList formats() const override {
        QStringList Types = QMimeData::formats();
        if (!Types.contains(kHtmlType)) Types.append(kHtmlType);
        return Types;
    }

protected:
    QVariant retrieveData(const QString& Type, QMetaType Wanted) const override {
        if (Type != kHtmlType) return QMimeData::retrieveData(Type, Wanted);
        if (FHtml.isNull()) FHtml = MakeHtml();
        return FHtml;
    }

private:
    // The table from the text: a field in quotes runs to the quote not doubled, any other to
    // the next tab or line end (it holds no quote, tab or line break, or it would be quoted).
    QString MakeHtml() const {
        const std::string_view T = FText;
        std::string Html = "<html><body><table>\n";
        Html.reserve(T.size() + T.size() / 2 + 64);
        std::string Quoted;
        std::size_t i = 0;
        while (i < T.size()) {
            Html += "<tr>";
            for (std::size_t f = 0;; ++f) {
                std::string_view Field;
                if (T[i] == '"') {
                    Quoted.clear();
                    for (++i; i < T.size(); ++i) {
                        if (T[i] != '"') {
                            Quoted += T[i];
                        } else if (i + 1 < T.size() && T[i + 1] == '"') {
                            Quoted += '"';
                            ++i;
                        } else {
                            ++i; // past the closing quote
                            break;
                        }
                    }
                    Field = Quoted;
                } else {
                    const std::size_t End = std::min(T.find_first_of("\t\n", i), T.size());
                    Field = T.substr(i, End - i);
                    i = End;
                }
                if (f < FFields.size()) {
                    const TCopyField& F = FFields[f];
                    Html += F.CellOpen;
                    if (F.State)
                        Html += HTMLCheckMark(F.Mode, !Field.empty());
                    else
                        AppendHTMLText(Html, Field, FEncoding);
                    Html += "</td>";
                }
                if (i >= T.size() || T[i++] == '\n') break;
            }
            Html += "</tr>\n";
        }
        Html += "</table></body></html>\n";
        return QString::fromLatin1(Html); // ASCII: references for the rest
    }

    const std::string FText;
    const std::vector<TCopyField> FFields;
    const TTextEncoding FEncoding;
    mutable QString FHtml;
};

} // namespace

void TReportListView::CopyToClipboard() {
    const TStringArray& Table = *FData->StringTable();
    std::vector<int> Rows;
    for (int s = 1; s <= ShownRowCount(); ++s) {
        const int r = DataRowOf(s + FixedRows() - 1);
        if (Table.GetRowAttrib(r) & kRowSelected) Rows.push_back(r);
    }
    if (Rows.empty()) {
        // The current row, when it is a row shown (not the blank row of an empty view).
        if (ShownRowCount() < 1) return;
        const int Current = DataRowOf(Row());
        if (Current < 1 || Current > NrOfRows()) return;
        Rows.push_back(Current);
    }
    std::vector<TCopyField> Fields;
    for (int c = 0; c < ColCount(); ++c) {
        if (ColWidths(c) < 0) continue;
        const int Col = DataColumnOf(c);
        const TCheckMode Mode = FData->GetCheckMode(Col);
        const bool Masked = ColumnPassword(Col);
        if (Mode != cmNone) Fields.push_back({Col, Mode, Masked, true, CellOpenTag(2)});
        Fields.push_back({Col, Mode, Masked, false, CellOpenTag(ColumnAlignment(Col))});
    }

    std::string Text;
    std::vector<std::string_view> Record(Fields.size());
    for (const int Row : Rows) {
        const TStringArray::TRowCells Cells = Table.RowCells(Row);
        for (std::size_t f = 0; f < Fields.size(); ++f) {
            const TCopyField& F = Fields[f];
            std::string_view Cell = Cells[F.Col];
            if (F.Mode != cmNone) {
                const TCheckCell Check = SplitCheckCell(Cell);
                Cell = F.State ? CheckStateField(Check.Checked) : Check.Text;
            }
            Record[f] = F.Masked && !F.State ? kPasswordMask : Cell;
        }
        AppendCSVRecord(Text, Record.data(), Record.size(), '\t');
        Text += '\n';
    }
    QGuiApplication::clipboard()->setMimeData(
        new TRowsMimeData(std::move(Text), std::move(Fields), TextEncoding()));
}

} // namespace qvt

// TReportListView: copying rows to the clipboard.
//
// The copy holds the rows as the control shows them: the selected rows shown (or the current
// row when none is selected) from the top down, hidden rows left out, and the columns in their
// shown order without the hidden ones. It goes to the clipboard twice, as tab-separated text
// for plain editors and spreadsheets and as an HTML table for programs that take formatted
// text. A password column gives its mask, never its text. Cells carry the stored text, as the
// exports write it: in the text a check cell keeps its stored mark ("X" or a blank) in front,
// in the table the mark is a ballot box or radio symbol.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/report/reportexport.h"

namespace qvt {

void TReportListView::CopyToClipboard() {
    const TStringArray& Table = *FData->StringTable();
    std::vector<int> Rows;
    for (int s = 1; s <= ShownRowCount(); ++s) {
        const int r = DataRowOf(s + FixedRows() - 1);
        if (Table.GetRowAttrib(r) & kRowSelected) Rows.push_back(r);
    }
    if (Rows.empty()) {
        const int Current = DataRowOf(Row());
        if (Current < 1 || Current > NrOfRows()) return;
        Rows.push_back(Current);
    }
    // The columns shown, resolved once.
    struct TColumn {
        int Col;
        TCheckMode Mode;
        bool Masked;
        const char* CellOpen;
    };
    std::vector<TColumn> Columns;
    for (int c = 0; c < ColCount(); ++c) {
        if (ColWidths(c) < 0) continue;
        const int Col = DataColumnOf(c);
        const int Alignment = ColumnAlignment(Col);
        Columns.push_back({Col, FData->GetCheckMode(Col), ColumnPassword(Col),
                           Alignment == 1   ? "<td style=\"text-align:right\">"
                           : Alignment == 2 ? "<td style=\"text-align:center\">"
                                            : "<td>"});
    }

    // Room for the texts as they stand, so that a copy of many rows grows its buffers once.
    std::size_t Bytes = 0;
    for (const int Row : Rows)
        for (const TColumn& C : Columns)
            Bytes += Table.CellText(C.Col, Row).size() + 1;
    std::string Text, Html = "<html><body><table>\n";
    Text.reserve(Bytes + Rows.size());
    const std::size_t Cells = Rows.size() * Columns.size();
    Html.reserve(Bytes + 9 * Cells + 10 * Rows.size() + 64); // <td></td>, <tr></tr>\n

    std::string Field;
    for (const int Row : Rows) {
        Html += "<tr>";
        bool First = true;
        for (const TColumn& C : Columns) {
            if (!First) Text += '\t';
            First = false;
            std::string_view Cell = Table.CellText(C.Col, Row);
            Html += C.CellOpen;
            if (C.Mode != cmNone && !Cell.empty()) {
                const char Mark = Cell[0];
                Cell.remove_prefix(1);
                if (C.Masked) Cell = kPasswordMask;
                Field.assign(1, Mark == ' ' ? ' ' : 'X');
                Field += Cell;
                AppendCSVField(Text, Field, '\t');
                Html += HTMLCheckMark(C.Mode, Mark != ' ');
                if (!Cell.empty()) Html += ' ';
            } else {
                if (C.Masked) Cell = kPasswordMask;
                AppendCSVField(Text, Cell, '\t');
            }
            AppendHTMLText(Html, Cell);
            Html += "</td>";
        }
        Text += '\n';
        Html += "</tr>\n";
    }
    Html += "</table></body></html>\n";

    auto Data = std::make_unique<QMimeData>();
    Data->setText(FromStoredText(Text, TextEncoding()));
    Data->setHtml(QString::fromLatin1(Html)); // ASCII: references for the rest
    QGuiApplication::clipboard()->setMimeData(Data.release());
}

} // namespace qvt

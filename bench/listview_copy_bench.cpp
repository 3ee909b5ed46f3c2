// Copying 1,000,000 selected customer rows to the clipboard against a reference that builds the
// same text with no decisions: every cell appended to a tab-separated text without quoting,
// turned into a Qt string (goal: the copy within 1.5 times the reference). The HTML table is
// made only when a program asks for it; a copy followed by that request (a paste into a
// spreadsheet) is measured against a reference that also joins the cells into a table.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <memory>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 1'000'000;

std::unique_ptr<TReportListView> MakeSelectedView() {
    auto LV = std::make_unique<TReportListView>();
    LV->SetNrOfColumns(kCustomerColumns);
    LV->SetNrOfRows(kRows);
    LV->SetRowSelectMode(2);
    TStringArray& Table = *LV->Data().StringTable();
    for (int r = 1; r <= kRows; ++r) {
        const TCustomer Customer = MakeCustomer(r);
        for (int c = 1; c <= kCustomerColumns; ++c)
            Table.SetCell(c, r, Customer[static_cast<std::size_t>(c)]);
        Table.SetRowAttrib(r, kRowSelected);
    }
    return LV;
}

TReportListView& SelectedView() {
    static const std::unique_ptr<TReportListView> LV = MakeSelectedView();
    return *LV;
}

// The reference: the cells joined by tabs and line ends, as a Qt string.
void ReferenceJoin() {
    const TStringArray& Table = *SelectedView().Data().StringTable();
    std::string Text;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCustomerColumns; ++c) {
            if (c > 1) Text += '\t';
            Text += Table.CellText(c, r);
        }
        Text += '\n';
    }
    QString QText = FromWin1252(Text);
    benchmark::DoNotOptimize(QText.data());
}

// The same with a table of the cells beside it, as a second Qt string.
void ReferenceJoinWithTable() {
    const TStringArray& Table = *SelectedView().Data().StringTable();
    std::string Text, Html = "<table>\n";
    for (int r = 1; r <= kRows; ++r) {
        Html += "<tr>";
        for (int c = 1; c <= kCustomerColumns; ++c) {
            const std::string_view Cell = Table.CellText(c, r);
            if (c > 1) Text += '\t';
            Text += Cell;
            Html += "<td>";
            Html += Cell;
            Html += "</td>";
        }
        Text += '\n';
        Html += "</tr>\n";
    }
    Html += "</table>\n";
    QString QText = FromWin1252(Text), QHtml = QString::fromUtf8(Html);
    benchmark::DoNotOptimize(QText.data());
    benchmark::DoNotOptimize(QHtml.data());
}

// Goal: a ratio of at most 1.5.
void BM_CopyToClipboard_1MRows(benchmark::State& State) {
    TReportListView& LV = SelectedView();
    TimeAgainst(
        State, BestSeconds(3, ReferenceJoin), [] {},
        [&] {
            LV.CopyToClipboard();
            benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData());
        });
    State.counters["text_chars"] =
        static_cast<double>(QGuiApplication::clipboard()->mimeData()->text().size());
}
BENCHMARK(BM_CopyToClipboard_1MRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy and a paste that asks for the table, against the join of both.
void BM_CopyAndPasteTable_1MRows(benchmark::State& State) {
    TReportListView& LV = SelectedView();
    TimeAgainst(
        State, BestSeconds(3, ReferenceJoinWithTable), [] {},
        [&] {
            LV.CopyToClipboard();
            const QString Html = QGuiApplication::clipboard()->mimeData()->html();
            benchmark::DoNotOptimize(Html.data());
        });
}
BENCHMARK(BM_CopyAndPasteTable_1MRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace qvt::bench

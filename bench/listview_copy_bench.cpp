// Copying 1,000,000 selected customer rows to the clipboard against a reference that builds the
// same amount of text with no decisions: every cell appended to a tab-separated text and to an
// HTML table without quoting or escaping, both turned into Qt strings (goal: the copy within
// 1.5 times the reference).
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <memory>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"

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

void BM_CopyToClipboard_1MRows(benchmark::State& State) {
    TReportListView& LV = SelectedView();
    for (auto _ : State) {
        LV.CopyToClipboard();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData());
    }
    State.counters["text_chars"] =
        static_cast<double>(QGuiApplication::clipboard()->mimeData()->text().size());
}
BENCHMARK(BM_CopyToClipboard_1MRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceJoin_1MRows(benchmark::State& State) {
    TReportListView& LV = SelectedView();
    const TStringArray& Table = *LV.Data().StringTable();
    for (auto _ : State) {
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
}
BENCHMARK(BM_ReferenceJoin_1MRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qvt::bench

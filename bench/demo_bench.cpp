// The demo window's "Add 1,000,000 customers", as its context menu runs it, beside a reference
// in the same program:
//   the menu entry   AddCustomers on the shown window               goal: under about a second
//   one at a time    the same customers appended with AppendRow      (for comparison)
//   reference        the list grown once to the final count and the same customers written
//                    into it under PaintLock; "ratio" is each one's time against it
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <memory>

#include "qvt/demo/customers.h"
#include "qvt/demo/form1.h"
#include "qvt/demo/listmenu.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/random.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

std::unique_ptr<TForm1> ShownForm() {
    auto Form = std::make_unique<TForm1>();
    Form->show();
    QApplication::processEvents();
    return Form;
}

// Customer Number from the program's generator into data row Number, as the window does.
void WriteCustomer(TReportListView& List, int Number) {
    const TCustomerCells Cells = DrawCustomer(Number, ProgramRandom());
    for (int Col = 1; Col <= kCustomerColumns; ++Col)
        List.SetCell(Col, Number, Cells[std::size_t(Col - 1)]);
}

// The seconds of the reference fill on a fresh window; the window's making is not timed.
double ReferenceFill(int Count) {
    const auto Form = ShownForm();
    TReportListView& List = *Form->RL1;
    const double S = Seconds([&] {
        List.SetPaintLock(true);
        const int First = List.NrOfRows() + 1;
        List.SetNrOfRows(First + Count - 1);
        for (int Number = First; Number < First + Count; ++Number) {
            WriteCustomer(List, Number);
        }
        List.SetPaintLock(false);
    });
    benchmark::DoNotOptimize(List.NrOfRows());
    return S;
}

void BM_DemoAddMillionCustomers(benchmark::State& State) {
    constexpr int kCount = TListMenu::kMillion;
    const double Reference = std::min(ReferenceFill(kCount), ReferenceFill(kCount));
    std::unique_ptr<TForm1> Form;
    TimeAgainst(
        State, Reference, [&] { Form = ShownForm(); },
        [&] { Form->ListMenu()->ActAddMillion->trigger(); });
    benchmark::DoNotOptimize(Form->RL1->NrOfRows());
    State.SetItemsProcessed(State.iterations() * kCount);
}
BENCHMARK(BM_DemoAddMillionCustomers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The same customers appended one at a time with AppendRow, as "Add 100 customers" does.
void BM_DemoAppendMillionCustomers(benchmark::State& State) {
    constexpr int kCount = TListMenu::kMillion;
    const double Reference = std::min(ReferenceFill(kCount), ReferenceFill(kCount));
    std::unique_ptr<TForm1> Form;
    TimeAgainst(
        State, Reference, [&] { Form = ShownForm(); },
        [&] {
            TReportListView& List = *Form->RL1;
            List.SetPaintLock(true);
            for (int i = 0; i < kCount; ++i) {
                const int Number = List.AppendRow();
                WriteCustomer(List, Number);
            }
            List.SetPaintLock(false);
        });
    benchmark::DoNotOptimize(Form->RL1->NrOfRows());
    State.SetItemsProcessed(State.iterations() * kCount);
}
BENCHMARK(BM_DemoAppendMillionCustomers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace qvt::bench

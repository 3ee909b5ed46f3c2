// A fill of 1,000,000 customers into a shown list view, one AppendRow and seven cell writes a
// row, with a slot connected to changed() and a QTableView over the list's data through
// TReportTableModel (or through TReportViewModel over the list view itself), inside beginUpdate
// / endUpdate (goal: within 1.1 times the same fill with nothing connected, filled by turns
// with it). The signals emitted and the model's notifications
// are counted; the same connected fill without a hold shows what the held signals save.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/models/reporttablemodel.h"
#include "qvt/models/reportviewmodel.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;

// A shown list view of the demo's columns and no rows.
std::unique_ptr<TReportListView> MakeView() {
    auto LV = std::make_unique<TReportListView>();
    LV->resize(665, 473);
    LV->SetNrOfColumns(kCustomerColumns);
    LV->SetNrOfRows(0);
    LV->show();
    QApplication::processEvents();
    return LV;
}

void Fill(TReportListView& LV) {
    for (int i = 0; i < kRows; ++i)
        FillCustomerRow(LV, LV.AppendRow());
}

// Counts what the connected slot and the model's notifications see.
struct TCounts {
    std::int64_t Signals = 0;
    std::int64_t ModelNotifications = 0;
};

void Connect(TReportListView& LV, QAbstractItemModel& Model, TCounts& Counts) {
    QObject::connect(&LV, &TReportListView::changed, [&] { ++Counts.Signals; });
    QObject::connect(&LV, &TReportListView::setupChanged, [&] { ++Counts.Signals; });
    const auto Note = [&] { ++Counts.ModelNotifications; };
    QObject::connect(&Model, &QAbstractItemModel::rowsInserted, Note);
    QObject::connect(&Model, &QAbstractItemModel::rowsRemoved, Note);
    QObject::connect(&Model, &QAbstractItemModel::dataChanged, Note);
    QObject::connect(&Model, &QAbstractItemModel::layoutChanged, Note);
    QObject::connect(&Model, &QAbstractItemModel::modelReset, Note);
}

// Empties the list view and lets every view and slot hear of it.
void Clear(TReportListView& LV) {
    LV.SetNrOfRows(0);
    QApplication::processEvents();
}

// One fill, told to the event loop after (timed: that is where the model tells its views).
double TimedFill(TReportListView& LV, bool Held) {
    return Seconds([&] {
        if (Held) LV.beginUpdate();
        Fill(LV);
        if (Held) LV.endUpdate();
        QApplication::processEvents();
    });
}

// Held: the fill runs inside beginUpdate / endUpdate on a shown list view. Not held: the list
// view is never shown, so it paints nothing (its PaintLock is set until its window exists), but
// every change is signalled as it happens.
// The reference is the same fill into a second shown list view with nothing connected, held.
// The two fills take turns, so that a slow spell of the machine hits both alike; each iteration
// reports the connected fill's time, and "ratio" is its best against the reference's best.
// TModel is the table view's model: TReportTableModel over the list's data, or TReportViewModel
// over the list view itself.
template <class TModel>
void ConnectedFill(benchmark::State& State, bool Held) {
    Customers(); // made once, outside every timing
    auto Reference = MakeView();
    auto LV = Held ? MakeView() : std::make_unique<TReportListView>();
    LV->SetNrOfColumns(kCustomerColumns);
    TModel Model = [&]() -> TModel {
        if constexpr (std::is_same_v<TModel, TReportTableModel>)
            return TModel(LV->Data());
        else
            return TModel(LV.get());
    }();
    QTableView Table;
    Table.resize(665, 473);
    Table.setModel(&Model);
    Table.show();
    QApplication::processEvents();
    TCounts Counts;
    Connect(*LV, Model, Counts);
    double BestReference = std::numeric_limits<double>::infinity();
    double Best = BestReference;
    for (auto _ : State) {
        Clear(*Reference);
        BestReference = std::min(BestReference, TimedFill(*Reference, true));
        Clear(*Reference); // its memory back before the connected fill takes its own
        Clear(*LV);
        Counts = TCounts();
        const double S = TimedFill(*LV, Held);
        State.SetIterationTime(S);
        Best = std::min(Best, S);
    }
    State.counters["ratio"] = Best / BestReference;
    State.counters["reference_ms"] = BestReference * 1000.0;
    State.counters["signals_emitted"] = static_cast<double>(Counts.Signals);
    State.counters["model_notifications"] = static_cast<double>(Counts.ModelNotifications);
    State.counters["model_rows"] = Model.rowCount();
}

void BM_Fill1M_ConnectedAndViewed_Held(benchmark::State& State) {
    ConnectedFill<TReportTableModel>(State, true);
}
BENCHMARK(BM_Fill1M_ConnectedAndViewed_Held)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_Fill1M_ConnectedAndViewedThroughTheViewModel_Held(benchmark::State& State) {
    ConnectedFill<TReportViewModel>(State, true);
}
BENCHMARK(BM_Fill1M_ConnectedAndViewedThroughTheViewModel_Held)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_Fill1M_ConnectedAndViewed_NotHeld(benchmark::State& State) {
    ConnectedFill<TReportTableModel>(State, false);
}
BENCHMARK(BM_Fill1M_ConnectedAndViewed_NotHeld)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

} // namespace
} // namespace qvt::bench

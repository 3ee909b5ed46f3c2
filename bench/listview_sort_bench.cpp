// The list view on customer rows, through the paths a user takes: sorting its report (no
// handler, with an application handler on the list view, with a tie-break column) and adding
// rows with AppendRow under PaintLock. Each benchmark prints its ratio to a reference in the same
// program:
//   sort without handler   std::sort of an index by the pre-folded key         goal: about 1
//   sort with a tie-break  the same with the same tie-break                    goal: within 3
//   sort with handler      std::sort of an index asking the handler per key    goal: within 3
//                          and Qt's QSortFilterProxyModel over a table model of the same rows,
//                          its lessThan asking the same handler for both keys  goal: below 1
//                          ("ratio_to_qt")
//   AppendRow at N rows    one NrOfRows := N plus the same cell writes         goal: within 2
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/shortstring.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;
constexpr int kHookRows = kMillionRows;
constexpr int kKey = 3;      // last name
constexpr int kTieBreak = 2; // first name

std::unique_ptr<TReportListView> MakeView() {
    auto LV = std::make_unique<TReportListView>();
    LV->resize(665, 473);
    LV->SetPaintLock(true);
    LV->SetNrOfColumns(kCustomerColumns);
    return LV;
}

TReportListView& View(int Rows) {
    static std::unique_ptr<TReportListView> Large, Small;
    std::unique_ptr<TReportListView>& LV = Rows == kRows ? Large : Small;
    if (!LV) {
        LV = MakeView();
        LV->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillCustomerRow(*LV, r);
    }
    return *LV;
}

// The first Rows customers as a plain Qt table model, one QString a cell.
class TCustomerModel : public QAbstractTableModel {
public:
    explicit TCustomerModel(int Rows) {
        FCells.reserve(std::size_t(Rows));
        for (int r = 0; r < Rows; ++r) {
            std::array<QString, kCustomerColumns + 1> Row;
            for (int c = 0; c <= kCustomerColumns; ++c)
                Row[std::size_t(c)] =
                    QString::fromStdString(Customers()[std::size_t(r)][std::size_t(c)]);
            FCells.push_back(std::move(Row));
        }
    }
    int rowCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : int(FCells.size());
    }
    int columnCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : kCustomerColumns + 1;
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Role != Qt::DisplayRole) return {};
        return FCells[std::size_t(Index.row())][std::size_t(Index.column())];
    }

private:
    std::vector<std::array<QString, kCustomerColumns + 1>> FCells;
};

// Qt's sort of a view's rows with an application key: lessThan asks the key handler for both
// keys of every comparison and compares them folded, as the list view does.
template <class THandler>
class TKeyProxy : public QSortFilterProxyModel {
public:
    TKeyProxy(const THandler& Handler, TObject* Sender) : FHandler(Handler), FSender(Sender) {}

protected:
    bool lessThan(const QModelIndex& Left, const QModelIndex& Right) const override {
        const std::string A = sourceModel()->data(Left).toString().toStdString();
        const std::string B = sourceModel()->data(Right).toString().toStdString();
        std::string KeyA = A, KeyB = B;
        FHandler(FSender, A, KeyA);
        FHandler(FSender, B, KeyB);
        return LowerCaseAZ(KeyA) < LowerCaseAZ(KeyB);
    }

private:
    const THandler& FHandler;
    TObject* FSender;
};

// One run of Qt's proxy sort of the first Rows customers by column Key, in seconds.
template <class THandler>
double QtProxySortSeconds(int Rows, int Key, TObject* Sender, const THandler& Handler) {
    TCustomerModel Model(Rows);
    TKeyProxy<THandler> Proxy(Handler, Sender);
    Proxy.setDynamicSortFilter(false);
    Proxy.setSourceModel(&Model);
    return BestSeconds(1, [&] { Proxy.sort(Key, Qt::AscendingOrder); });
}

// The list view's own sort, the one a header click runs.
void Sort(TReportListView& LV, int TieBreak) {
    LV.SortByColumn(kKey, TieBreak, true);
}

void BM_ListViewSort(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, kKey, 0), [&] { LV.Unsort(); }, [&] { Sort(LV, 0); });
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ListViewSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewSortTieBreak(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, kKey, kTieBreak), [&] { LV.Unsort(); },
        [&] { Sort(LV, kTieBreak); });
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ListViewSortTieBreak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewSortWithHandler(benchmark::State& State) {
    TReportListView& LV = View(kHookRows);
    std::int64_t Calls = 0;
    const auto Handler = [&](TObject*, const std::string& In, std::string& Out) {
        ++Calls;
        benchmark::DoNotOptimize(Out.data());
        benchmark::DoNotOptimize(In.data());
    };
    std::int64_t ReferenceCalls = 0;
    const double Reference = ReferenceSortWithHandler(*LV.Data().StringTable(), kHookRows, kKey,
                                                      &LV, Handler, ReferenceCalls);
    const double Qt = QtProxySortSeconds(kHookRows, kKey, &LV, Handler);
    Calls = 0;
    LV.OnBeforeSortExchange = Handler;
    TimeAgainst(
        State, Reference, [&] { LV.Unsort(); }, [&] { Sort(LV, 0); });
    LV.OnBeforeSortExchange = nullptr;
    State.counters["ratio_to_qt"] = State.counters["ratio"] * Reference / Qt;
    State.counters["qt_ms"] = Qt * 1000.0;
    State.counters["handler_calls"] = double(Calls) / double(State.iterations());
    State.SetItemsProcessed(State.iterations() * kHookRows);
}
BENCHMARK(BM_ListViewSortWithHandler)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ListViewAppendRow(benchmark::State& State) {
    const int Rows = int(State.range(0));
    Customers();
    const double Reference = BestSeconds(2, [&] {
        auto LV = MakeView();
        LV->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillCustomerRow(*LV, r);
        benchmark::DoNotOptimize(LV->NrOfRows());
    });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            auto LV = MakeView();
            LV->SetNrOfRows(0);
            for (int r = 1; r <= Rows; ++r)
                FillCustomerRow(*LV, LV->AppendRow());
            benchmark::DoNotOptimize(LV->NrOfRows());
        });
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(BM_ListViewAppendRow)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace qvt::bench

// The UTF-8 mode at 1,000,000 customers, each figure beside its reference in the same run:
//   fill          a UTF-8 report of many scripts beside the classic report of the same rows
//   sort          Unicode case folding and a German collation beside the classic sort (goal:
//                 the collation within 2 times), and Qt's locale-aware proxy sort beside the
//                 collation (goal: the collation at least 10 times faster)
//   filter        the UTF-8 filter beside a plain scan of the same texts (goal: within 2 times)
//   load, save    the UTF-8 report file beside the classic one
//   frame         a frame of the UTF-8 list beside a frame of the classic list
//   memory        the string table's bytes per row against the bytes of the row's texts
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/models/reporttablemodel.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/report/rowfilter.h"
#include "qvt/strings/textfold.h"
#include "qvt/strings/utf8.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;

// People of other scripts: one customer in three gets a name and a city from here.
const char* const kWorldFirst[] = {"Łucja", "Yılmaz", "Ελένη", "Дмитрий", "محمد",
                                   "נועה",  "花子",   "Émile", "Şebnem",  "Zoë 😀"};
const char* const kWorldLast[] = {"Wróblewska", "Öztürk", "Παπαδοπούλου", "Иванов", "العلي",
                                  "כהן",        "山田",   "Lefèvre",      "Çelik",  "Müller"};
const char* const kWorldCity[] = {"Łódź",    "İstanbul", "Αθήνα",    "Москва", "القاهرة",
                                  "תל אביב", "東京",     "Besançon", "İzmir",  "Köln"};

// The customers in UTF-8: the classic ones converted, one in three with a name and a city of
// another script.
const std::vector<TCustomer>& WorldCustomers() {
    static const std::vector<TCustomer> All = [] {
        std::vector<TCustomer> Result = Customers();
        for (std::size_t i = 0; i < Result.size(); ++i) {
            for (std::string& Cell : Result[i])
                Cell = Win1252ToUtf8(Cell);
            if (i % 3 == 0) {
                const std::size_t k = (i / 3) % 10;
                Result[i][2] = kWorldFirst[k];
                Result[i][3] = kWorldLast[(k * 7) % 10];
                Result[i][4] = kWorldCity[(k * 3) % 10];
            }
        }
        return Result;
    }();
    return All;
}

void Fill(TRLData& D, const std::vector<TCustomer>& Rows, TTextEncoding Encoding) {
    D.SetTextEncoding(Encoding);
    D.SetNrOfColumns(kCustomerColumns);
    D.SetNrOfRows(kRows);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c <= kCustomerColumns; ++c)
            D.SetCell(c, r, Rows[std::size_t(r - 1)][std::size_t(c)]);
}

double ClassicFill() {
    static const double S = BestSeconds(2, [] {
        TRLData D;
        Fill(D, Customers(), teWindows1252);
    });
    return S;
}

void BM_Utf8Fill_1MRows(benchmark::State& State) {
    WorldCustomers();
    std::unique_ptr<TRLData> D;
    TimeAgainst(
        State, ClassicFill(), [&] { D = std::make_unique<TRLData>(); },
        [&] { Fill(*D, WorldCustomers(), teUtf8); });
}
BENCHMARK(BM_Utf8Fill_1MRows)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// ----- Sorting ---------------------------------------------------------------------------------

TRLData& Classic() {
    static TRLData* const D = [] {
        auto* Data = new TRLData;
        Fill(*Data, Customers(), teWindows1252);
        return Data;
    }();
    return *D;
}

TRLData& World() {
    static TRLData* const D = [] {
        auto* Data = new TRLData;
        Fill(*Data, WorldCustomers(), teUtf8);
        return Data;
    }();
    return *D;
}

constexpr int kSortColumn = 3; // the last name

double ClassicSort() {
    static const double S = BestSeconds(2, [] {
        Classic().Unsort();
        Classic().SortRows(kSortColumn, 0, true);
    });
    return S;
}

void BM_Utf8SortFolded_1MRows(benchmark::State& State) {
    TRLData& D = World();
    D.SetSortCollation("");
    TimeAgainst(
        State, ClassicSort(), [&] { D.Unsort(); }, [&] { D.SortRows(kSortColumn, 0, true); });
}
BENCHMARK(BM_Utf8SortFolded_1MRows)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

double CollationSortSeconds = 0;

void BM_Utf8SortCollation_1MRows(benchmark::State& State) {
    TRLData& D = World();
    D.SetSortCollation("de");
    double Total = 0;
    TimeAgainst(
        State, ClassicSort(), [&] { D.Unsort(); },
        [&] {
            const double S = Seconds([&] { D.SortRows(kSortColumn, 0, true); });
            Total += S;
        });
    CollationSortSeconds = Total / double(State.iterations());
    D.SetSortCollation("");
}
BENCHMARK(BM_Utf8SortCollation_1MRows)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Qt's own: a proxy model sorting the same rows with the locale's comparison, against which
// the collation's sort is the figure (ratio below 0.1 meets the goal).
void BM_QtProxyLocaleAwareSort_1MRows(benchmark::State& State) {
    TRLData& D = World();
    D.Unsort();
    TReportTableModel Model(D);
    QSortFilterProxyModel Proxy;
    Proxy.setSortLocaleAware(true);
    Proxy.setSourceModel(&Model);
    double ProxySeconds = 0;
    for (auto _ : State) {
        ProxySeconds = Seconds([&] { Proxy.sort(kSortColumn - 1, Qt::AscendingOrder); });
        State.SetIterationTime(ProxySeconds);
        Proxy.sort(-1);
    }
    if (CollationSortSeconds > 0)
        State.counters["collation_ratio"] = CollationSortSeconds / ProxySeconds;
}
BENCHMARK(BM_QtProxyLocaleAwareSort_1MRows)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ----- Filter ----------------------------------------------------------------------------------

constexpr const char* kNeedles[] = {"bern", "łódź", "zq"};

// The reference: every text folded and searched, as plain as it can be written.
double PlainScan(const TRLData& D, const std::string& Needle) {
    const TStringArray& Table = *D.StringTable();
    const std::string Folded = FoldedText(Needle, {teUtf8});
    std::string Text;
    return BestSeconds(2, [&] {
        int Found = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCustomerColumns; ++c) {
                Text.clear();
                AppendFolded(Text, Table.CellText(c, r), {teUtf8});
                if (Text.find(Folded) != std::string::npos) {
                    ++Found;
                    break;
                }
            }
        benchmark::DoNotOptimize(Found);
    });
}

void BM_Utf8Filter_1MRows(benchmark::State& State) {
    const TRLData& D = World();
    const std::string Needle = kNeedles[State.range(0)];
    const double Reference = PlainScan(D, Needle);
    std::vector<int> Columns;
    for (int c = 1; c <= kCustomerColumns; ++c)
        Columns.push_back(c);
    std::size_t Shown = 0;
    TimeAgainst(
        State, Reference, [] {}, [&] { Shown = FilterRows(D, Needle, Columns, {}).size(); });
    State.counters["rows_found"] = double(Shown);
    State.SetLabel(Needle);
}
BENCHMARK(BM_Utf8Filter_1MRows)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ----- The report file -------------------------------------------------------------------------

std::string TempFile(const char* Name) {
    return "/tmp/qvt_utf8_bench_" + std::to_string(::getpid()) + "_" + Name;
}

void BM_Utf8Save_1MRows(benchmark::State& State) {
    const std::string ClassicName = TempFile("classic.xml"), Name = TempFile("utf8.xml");
    const double Reference = BestSeconds(2, [&] { Classic().StoreXMLFile(ClassicName, "r"); });
    TimeAgainst(
        State, Reference, [] {}, [&] { World().StoreXMLFile(Name, "r"); });
}
BENCHMARK(BM_Utf8Save_1MRows)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Utf8Load_1MRows(benchmark::State& State) {
    const std::string ClassicName = TempFile("classic.xml"), Name = TempFile("utf8.xml");
    Classic().StoreXMLFile(ClassicName, "r");
    World().StoreXMLFile(Name, "r");
    const double Reference = BestSeconds(2, [&] {
        TRLData D;
        D.LoadXMLFile(ClassicName, "r");
    });
    std::unique_ptr<TRLData> D;
    TimeAgainst(
        State, Reference,
        [&] {
            D = std::make_unique<TRLData>();
            D->SetTextEncoding(teUtf8);
        },
        [&] { D->LoadXMLFile(Name, "r"); });
    std::remove(ClassicName.c_str());
    std::remove(Name.c_str());
}
BENCHMARK(BM_Utf8Load_1MRows)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// ----- A frame and the memory ------------------------------------------------------------------

double Frame(TReportListView& LV, int Frames) {
    QImage Image(LV.viewport()->size(), QImage::Format_RGB32);
    return BestSeconds(Frames, [&] {
        QPainter Painter(&Image);
        TQtCanvas C(&Painter);
        C.SetFont(LV.Font());
        LV.PaintTo(C);
    });
}

void BM_Utf8Frame_1MRows(benchmark::State& State) {
    static TReportListView* const ClassicView = new TReportListView;
    static TReportListView* const WorldView = new TReportListView;
    for (TReportListView* V : {ClassicView, WorldView}) {
        V->resize(665, 473);
        V->show();
    }
    ClassicView->Data().Assign(&Classic());
    WorldView->Data().Assign(&World());
    for (TReportListView* V : {ClassicView, WorldView}) {
        V->SetNrOfColumns(kCustomerColumns);
        V->SetNrOfRows(kRows);
        V->SetColumnWidth(3, 60); // the last names are cut: "..." on many rows
    }
    QApplication::processEvents();
    const double Reference = Frame(*ClassicView, 5);
    TimeAgainst(
        State, Reference, [] {}, [&] { Frame(*WorldView, 1); });
}
BENCHMARK(BM_Utf8Frame_1MRows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Utf8MemoryPerRow_1MRows(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(World().StringTable()->MemoryUsed());
    double TextBytes = 0, ClassicBytes = 0;
    for (const TCustomer& C : WorldCustomers())
        for (const std::string& Cell : C)
            TextBytes += double(Cell.size());
    for (const TCustomer& C : Customers())
        for (const std::string& Cell : C)
            ClassicBytes += double(Cell.size());
    const double Used = double(World().StringTable()->MemoryUsed());
    const double ClassicUsed = double(Classic().StringTable()->MemoryUsed());
    State.counters["bytes_per_row"] = Used / kRows;
    State.counters["text_bytes_per_row"] = TextBytes / kRows;
    State.counters["ratio"] = Used / TextBytes;
    State.counters["classic_ratio"] = ClassicUsed / ClassicBytes;
}
BENCHMARK(BM_Utf8MemoryPerRow_1MRows)->Iterations(1);

} // namespace
} // namespace qvt::bench

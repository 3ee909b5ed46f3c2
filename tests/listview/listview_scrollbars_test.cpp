// The list view's scroll bars: they stand still while PaintLock is set and show the report as it
// is once the lock is cleared, also after the operations that lock and unlock on their own.
#include <QScrollBar>
#include <QSignalSpy>
#include <array>
#include <functional>

#include "listview/listview_fixture.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// Range, page and value of both scroll bars.
using TBars = std::array<int, 8>;

TBars BarsOf(const TReportListView& LV) {
    const QScrollBar* V = LV.verticalScrollBar();
    const QScrollBar* H = LV.horizontalScrollBar();
    return {V->minimum(), V->maximum(), V->pageStep(), V->value(),
            H->minimum(), H->maximum(), H->pageStep(), H->value()};
}

// A shown 400 x 200 view with both scroll bars.
class ListViewScrollBars : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetScrollBars(ssBoth);
        Show();
    }

    // Once the view has laid out the bars it shows, they stay as they are when the grid
    // computes them afresh (a resize there and back does).
    void ExpectBarsUpToDate(const char* What) {
        QApplication::processEvents();
        const TBars Now = BarsOf(LV);
        const QSize Size = LV.size();
        LV.resize(Size.width() + 1, Size.height());
        LV.resize(Size);
        QApplication::processEvents();
        EXPECT_EQ(Now, BarsOf(LV)) << What;
    }
};

TEST_F(ListViewScrollBars, AppendingUnderPaintLockMovesTheBarsOnceWhenTheLockIsCleared) {
    constexpr int kRows = 500;
    // The same report made with one resize, in the same place of the same size.
    TReportListView Reference;
    Reference.setFrameStyle(QFrame::NoFrame);
    Reference.resize(LV.size());
    Reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Reference));
    QApplication::processEvents();
    ASSERT_EQ(BarsOf(Reference), BarsOf(LV));

    QSignalSpy Ranges(LV.verticalScrollBar(), &QScrollBar::rangeChanged);
    const TBars Before = BarsOf(LV);
    LV.SetPaintLock(true);
    LV.SetNrOfRows(0);
    for (int r = 1; r <= kRows; ++r)
        LV.SetCell(1, LV.AppendRow(), "row " + std::to_string(r));
    EXPECT_EQ(BarsOf(LV), Before);
    EXPECT_EQ(Ranges.count(), 0);
    // TopRow follows the rows, not the waiting bars.
    LV.SetTopRow(kRows + 100);
    EXPECT_EQ(LV.TopRow(), kRows);
    LV.SetTopRow(200);
    EXPECT_EQ(LV.TopRow(), 200);

    LV.SetPaintLock(false);
    EXPECT_EQ(Ranges.count(), 1);
    EXPECT_EQ(LV.verticalScrollBar()->value(), LV.TCustomDrawGrid::TopRow());
    Reference.SetNrOfRows(kRows);
    Reference.SetTopRow(200);
    EXPECT_EQ(BarsOf(LV), BarsOf(Reference));
    QApplication::processEvents(); // both lay out the bars they now show
    EXPECT_EQ(BarsOf(LV), BarsOf(Reference));
    ExpectBarsUpToDate("after the appends");
}

TEST_F(ListViewScrollBars, RowsRemovedUnderPaintLockClampTopRowAndTheBarFollows) {
    LV.SetNrOfRows(300);
    LV.SetTopRow(290);
    LV.SetPaintLock(true);
    LV.SetNrOfRows(50);
    EXPECT_EQ(LV.TopRow(), 50);
    LV.SetNrOfRows(0);
    EXPECT_EQ(LV.TopRow(), 1);
    for (int r = 0; r < 40; ++r)
        LV.AppendRow();
    LV.SetTopRow(20);
    LV.SetPaintLock(false);
    EXPECT_EQ(LV.TopRow(), 20);
    EXPECT_EQ(LV.verticalScrollBar()->value(), LV.TCustomDrawGrid::TopRow());
    EXPECT_EQ(LV.verticalScrollBar()->minimum(), 1);
    ExpectBarsUpToDate("after the removal");
}

// Operations that lock painting for themselves leave the bars up to date when they return.
TEST_F(ListViewScrollBars, OperationsThatLockForThemselvesLeaveTheBarsUpToDate) {
    test::TTempDir Dir;
    {
        TReportListView Writer;
        Writer.SetNrOfColumns(12);
        Writer.SetNrOfRows(400);
        Writer.SetCell(1, 400, "last");
        Writer.StoreXMLFile(Dir.File("report.xml"), "Bars");
    }
    struct TCase {
        const char* Name;
        std::function<void()> Run;
    };
    const TCase Cases[] = {
        {"LoadXMLFile", [&] { EXPECT_TRUE(LV.LoadXMLFile(Dir.File("report.xml"), "Bars")); }},
        {"MoveColumn with a wide column",
         [&] {
             LV.SetColumnWidth(1, 300);
             EXPECT_TRUE(LV.MoveColumn(0, LV.ColCount() - 1));
         }},
        {"SetFilter", [&] { LV.SetFilter("last", 1); }},
        {"ClearFilter", [&] { LV.ClearFilter(); }},
        {"SortByColumn under a filter",
         [&] {
             LV.SetFilter("", 0);
             LV.SortByColumn(1, 0, false);
         }},
    };
    for (const TCase& C : Cases) {
        C.Run();
        ExpectBarsUpToDate(C.Name);
    }
}

} // namespace
} // namespace qvt

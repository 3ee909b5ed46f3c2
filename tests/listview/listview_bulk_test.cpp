// Bulk updates: between beginUpdate and endUpdate, or under a PaintLock set by the
// application, the events fire as the changes happen while the Qt signals are held and each
// kind is emitted once at the end, after the one repaint.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"

namespace qvt::test {
namespace {

class ListViewBulk : public TListViewFixture {
protected:
    // Every Qt signal, in one log with the paints done before it: "changed@1", ...
    void Spy() {
        const auto Note = [this](const std::string& Name) {
            Signals.push_back(Name + "@" + std::to_string(Paints()));
        };
        QObject::connect(&LV, &TReportListView::changed, [=] { Note("changed"); });
        QObject::connect(&LV, &TReportListView::setupChanged, [=] { Note("setup"); });
        QObject::connect(&LV, &TReportListView::selectedChanged, [=] { Note("selected"); });
        QObject::connect(&LV, &TReportListView::checkedChanged, [=](bool State, int Col, int Row) {
            Note("checked " + std::to_string(State) + " " + std::to_string(Col) + " " +
                 std::to_string(Row));
        });
    }

    // Appends Rows rows and writes every cell of them: 1 + NrOfColumns changes a row.
    void Fill(int Rows) {
        for (int i = 0; i < Rows; ++i) {
            const int Row = LV.AppendRow();
            for (int c = 1; c <= LV.NrOfColumns(); ++c)
                LV.SetCell(c, Row, "r" + std::to_string(Row) + "c" + std::to_string(c));
        }
    }

    int Count(const std::string& Prefix) const {
        int N = 0;
        for (const std::string& E : Events)
            if (E.rfind(Prefix, 0) == 0) ++N;
        return N;
    }

    std::vector<std::string> Signals;
};

// Each way of holding, over the same fill of 50 rows of 5 cells plus a selection change.
struct THoldCase {
    const char* Name;
    std::function<void(TReportListView&)> Begin;
    std::function<void(TReportListView&)> End;
};

TEST_F(ListViewBulk, AFillUnderAHoldEmitsEachSignalOnceAfterTheOneRepaint) {
    const std::vector<THoldCase> Cases = {
        {"begin/end", [](TReportListView& V) { V.beginUpdate(); },
         [](TReportListView& V) { V.endUpdate(); }},
        {"PaintLock", [](TReportListView& V) { V.SetPaintLock(true); },
         [](TReportListView& V) { V.SetPaintLock(false); }},
        {"nested pairs",
         [](TReportListView& V) {
             V.beginUpdate();
             V.beginUpdate();
             V.SetPaintLock(true);
         },
         [](TReportListView& V) {
             V.endUpdate();
             EXPECT_TRUE(V.PaintLock());
             V.SetPaintLock(false); // paints, but the outer pair still holds the signals
             EXPECT_TRUE(V.signalsHeld());
             V.endUpdate();
         }},
    };
    Show();
    Log();
    Spy();
    for (const THoldCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        LV.SetNrOfRows(0);
        LV.SetRowSelectMode(2);
        Mark();
        Signals.clear();
        Case.Begin(LV);
        Fill(50);
        LV.SetRowSelectMode(1); // clears the flags row by row, then OnSelectedChange
        EXPECT_EQ(Paints(), 0);
        EXPECT_TRUE(Signals.empty()) << Signals.front();
        // The events kept their timing: a change at least for every row and cell written.
        EXPECT_GE(Count("change@0"), 50 * 5 + 50);
        EXPECT_EQ(Count("setup@0"), 50);
        Case.End(LV);
        EXPECT_FALSE(LV.PaintLock());
        EXPECT_FALSE(LV.signalsHeld());
        EXPECT_EQ(Paints(), 1);
        EXPECT_EQ(Signals, (std::vector<std::string>{"changed@1", "selected@1", "setup@1"}));
        EXPECT_EQ(LV.NrOfRows(), 50);
        EXPECT_EQ(LV.GetCell(5, 50), "r50c5");
    }

    // Outside a hold every change signals at once again.
    Signals.clear();
    Mark();
    LV.SetCell(1, 1, "x");
    LV.SetCell(1, 2, "y");
    EXPECT_EQ(Signals, (std::vector<std::string>{"changed@0", "changed@1"}));
    LV.endUpdate(); // no pair open: nothing
    EXPECT_FALSE(LV.PaintLock());
    EXPECT_EQ(Signals.size(), 2u);
}

TEST_F(ListViewBulk, AnUpdateOnAHiddenControlKeepsItLockedAndStillReleasesTheSignals) {
    Spy();
    ASSERT_TRUE(LV.PaintLock()) << "no window yet";
    LV.beginUpdate();
    Fill(3);
    EXPECT_TRUE(Signals.empty());
    LV.endUpdate();
    EXPECT_TRUE(LV.PaintLock()) << "the lock the update found stays";
    EXPECT_EQ(Signals, (std::vector<std::string>{"changed@0", "setup@0"}));
}

TEST_F(ListViewBulk, CheckClicksUnderAHoldSignalOnceWithTheLastClick) {
    Show();
    LV.SetNrOfRows(3);
    LV.SetCheckBoxColumn(1, true);
    Spy();
    Signals.clear();
    LV.beginUpdate();
    LV.SetPaintLock(false); // the application may paint in between; the signals stay held
    QTest::mouseClick(LV.viewport(), Qt::LeftButton, {}, QPoint(5, 30)); // data row 1
    QTest::mouseClick(LV.viewport(), Qt::LeftButton, {}, QPoint(5, 54)); // data row 2
    EXPECT_TRUE(LV.signalsHeld());
    EXPECT_TRUE(LV.Data().IsCellChecked(1, 1));
    EXPECT_TRUE(LV.Data().IsCellChecked(1, 2));
    EXPECT_TRUE(Signals.empty());
    Mark();
    LV.endUpdate();
    ASSERT_FALSE(Signals.empty());
    EXPECT_EQ(std::count(Signals.begin(), Signals.end(), "checked 0 1 2@0"), 1)
        << "the last click's values";
    EXPECT_EQ(std::count(Signals.begin(), Signals.end(), "changed@0"), 1);
}

TEST_F(ListViewBulk, ASlotThatStartsAnotherUpdateHoldsWhatItCauses) {
    Show();
    Spy();
    int Round = 0;
    QObject::connect(&LV, &TReportListView::changed, [&] {
        if (Round++ > 0) return;
        LV.beginUpdate();
        LV.SetCell(1, 1, "from the slot");
        LV.SetColorText(clRed);
        EXPECT_EQ(LV.GetCell(1, 1), "from the slot");
        LV.endUpdate();
    });
    LV.beginUpdate();
    LV.SetCell(2, 2, "x");
    LV.SetColorText(clBlue);
    Mark();
    LV.endUpdate();
    // The outer end: changed (whose slot's own update ends with changed and setup), then the
    // outer setup.
    EXPECT_EQ(Signals, (std::vector<std::string>{"changed@1", "changed@2", "setup@2", "setup@2"}));
}

} // namespace
} // namespace qvt::test

// The selected rows through the Qt-style API: selectedRows and setSelectedRows, and the
// selectionChanged signal with the rows that changed, after clicks, sorts and bulk updates.
#include <QList>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>

#include "listview/listview_fixture.h"

namespace qvt::test {
namespace {

class ListViewSelection : public TListViewFixture {
protected:
    ListViewSelection() {
        LV.SetNrOfColumns(2);
        LV.SetNrOfRows(6);
        for (int r = 1; r <= 6; ++r)
            LV.SetCell(1, r, std::string(1, char('a' + r - 1)));
    }
    void SetUp() override {
        Show();
        QObject::connect(&LV, &TReportListView::selectionChanged,
                         [this](const QList<int>& Selected, const QList<int>& Deselected) {
                             Reports.push_back(Text(Selected) + " / " + Text(Deselected));
                         });
    }
    static std::string Text(const QList<int>& Rows) {
        std::string S;
        for (const int r : Rows)
            S += (S.empty() ? "" : " ") + std::to_string(r);
        return S;
    }
    // A click on data row Row, as a user makes it.
    void Click(int Row, Qt::KeyboardModifiers Keys = {}) {
        QTest::mouseClick(LV.viewport(), Qt::LeftButton, Keys, QPoint(100, 12 + 24 * Row));
    }
    std::vector<std::string> Reports;
};

TEST_F(ListViewSelection, SetSelectedRowsSelectsExactlyThoseAndReportsWhatChanged) {
    LV.SetRowSelectMode(2);
    int Events = 0;
    LV.OnSelectedChange = [&](TObject*) { ++Events; };
    QSignalSpy Selected(&LV, &TReportListView::selectedChanged);
    const int Paints = LV.PaintCount();
    LV.setSelectedRows({4, 2, 9, 0, -3, 2});
    EXPECT_EQ(LV.selectedRows(), QList<int>({2, 4})) << "rows outside the report are ignored";
    EXPECT_EQ(LV.PaintCount() - Paints, 1);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(Selected.count(), 1);
    LV.setSelectedRows({4, 5});
    LV.setSelectedRows({4, 5}); // nothing changes: no report
    LV.setSelectedRows({});
    EXPECT_EQ(Reports, (std::vector<std::string>{"2 4 / ", "5 / 2", " / 4 5"}));
    EXPECT_TRUE(LV.selectedRows().isEmpty());
}

TEST_F(ListViewSelection, ClicksAndSortsReportTheRowsAsShownAtTheTime) {
    LV.SetRowSelectMode(1);
    Click(2);
    Click(5);
    EXPECT_EQ(LV.selectedRows(), QList<int>({5}));
    // Reversed, record 5 shows as row 2; a click on row 6 (record 1) deselects it there.
    LV.SortByColumn(1, -1, false);
    EXPECT_EQ(LV.selectedRows(), QList<int>({2}));
    Click(6);
    EXPECT_EQ(Reports, (std::vector<std::string>{"2 / ", "5 / 2", "6 / 2"}));
}

TEST_F(ListViewSelection, ABulkUpdateReportsTheNetChangeOnce) {
    LV.setSelectedRows({1});
    Reports.clear();
    LV.beginUpdate();
    LV.setSelectedRows({3});
    LV.setSelectedRows({3, 4});
    LV.setSelectedRows({1, 4}); // 1 back as it was
    EXPECT_TRUE(Reports.empty());
    LV.endUpdate();
    EXPECT_EQ(Reports, (std::vector<std::string>{"4 / "}));
    LV.beginUpdate();
    LV.setSelectedRows({2});
    LV.setSelectedRows({1, 4});
    LV.endUpdate();
    EXPECT_EQ(Reports.size(), 1u) << "back where it was: nothing to report";
}

} // namespace
} // namespace qvt::test

// The list view as an accessible table: counts, cells in the order shown, header cells, the
// selection and check states, cell rectangles and hit testing, and the focus notice that lets
// a screen reader follow the current cell.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "listview/listview_fixture.h"

namespace qvt {
namespace {

// Three columns shown in the order 2, 1, 3: a name, a check box column and a password column.
class ListViewAccessible : public test::TListViewFixture {
protected:
    ListViewAccessible() {
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(3);
        LV.SetColumnName(1, "Nr");
        LV.SetColumnName(2, "Name \xE4");
        LV.SetColumnName(3, "Pass");
        LV.SetCommonHeader("Customers");
        LV.SetCommonHeaderVisible(true);
        for (int r = 1; r <= 3; ++r) {
            LV.SetCell(1, r, std::to_string(100 + r));
            LV.SetCell(2, r, "Name " + std::to_string(r));
            LV.SetCell(3, r, "secret");
        }
        LV.SetCheckBoxColumn(1, true);
        LV.Data().SetCellChecked(1, 2, true);
        LV.SetColumnPassword(3, true);
        EXPECT_TRUE(LV.SetColumnOrder({1, 0, 2}));
        Iface = QAccessible::queryAccessibleInterface(&LV);
        Table = Iface ? Iface->tableInterface() : nullptr;
    }

    QString Text(QAccessibleInterface* I) const { return I ? I->text(QAccessible::Name) : "-"; }

    QAccessibleInterface* Iface = nullptr;
    QAccessibleTableInterface* Table = nullptr;
};

TEST_F(ListViewAccessible, TableCellsAndHeadersInTheOrderShown) {
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(Iface->role(), QAccessible::Table);
    EXPECT_EQ(Text(Iface), "Customers");
    EXPECT_EQ(Table->rowCount(), 3);
    EXPECT_EQ(Table->columnCount(), 3);
    EXPECT_EQ(Iface->childCount(), 3 + 9);
    EXPECT_EQ(Table->columnDescription(0), QString::fromUtf8("Name \xC3\xA4"));
    EXPECT_EQ(Table->columnDescription(1), "Nr");

    // Row by row, each grid column showing its data column; the password column masked.
    const std::vector<std::vector<QString>> Expected = {
        {"Name 1", "101", "******"}, {"Name 2", "102", "******"}, {"Name 3", "103", "******"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            QAccessibleInterface* Cell = Table->cellAt(r, c);
            ASSERT_NE(Cell, nullptr);
            EXPECT_EQ(Cell->role(), QAccessible::Cell);
            EXPECT_EQ(Text(Cell), Expected[r][c]) << r << "," << c;
            QAccessibleTableCellInterface* CI = Cell->tableCellInterface();
            ASSERT_NE(CI, nullptr);
            EXPECT_EQ(CI->rowIndex(), r);
            EXPECT_EQ(CI->columnIndex(), c);
            const QList<QAccessibleInterface*> Headers = CI->columnHeaderCells();
            ASSERT_EQ(Headers.size(), 1);
            EXPECT_EQ(Headers[0]->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(Text(Headers[0]), Table->columnDescription(c));
            EXPECT_EQ(Cell->parent(), Iface);
            EXPECT_EQ(Iface->child(3 + r * 3 + c), Cell); // one identity per position
        }
    for (int i = 0; i < Iface->childCount(); ++i)
        EXPECT_EQ(Iface->indexOfChild(Iface->child(i)), i);
    EXPECT_EQ(Text(Iface->child(2)), "Pass");
    EXPECT_EQ(Table->cellAt(3, 0), nullptr);
    EXPECT_EQ(Table->cellAt(0, -1), nullptr);
    EXPECT_EQ(Iface->child(12), nullptr);

    // Texts follow the data; headers hidden leaves the cells alone as children.
    LV.SetCell(2, 1, "Renamed");
    EXPECT_EQ(Text(Table->cellAt(0, 0)), "Renamed");
    QAccessibleInterface* Header = Iface->child(0);
    LV.SetColumnHeadersVisible(false);
    EXPECT_EQ(Iface->childCount(), 9);
    EXPECT_EQ(Iface->child(0), Table->cellAt(0, 0));
    EXPECT_FALSE(Header->isValid());
    EXPECT_TRUE(Table->cellAt(0, 0)->tableCellInterface()->columnHeaderCells().isEmpty());
    LV.SetNrOfRows(1);
    EXPECT_EQ(Table->rowCount(), 1);
    EXPECT_EQ(Iface->childCount(), 3);
}

TEST_F(ListViewAccessible, SelectionCheckAndDisabledStates) {
    ASSERT_NE(Table, nullptr);
    TStringArray& Data = *LV.Data().StringTable();
    Data.SetRowAttrib(2, kRowSelected);
    EXPECT_EQ(Table->selectedRows(), QList<int>{1});
    EXPECT_EQ(Table->selectedRowCount(), 1);
    EXPECT_TRUE(Table->isRowSelected(1));
    EXPECT_FALSE(Table->isRowSelected(0));
    EXPECT_EQ(Table->selectedCellCount(), 3);
    EXPECT_TRUE(Table->cellAt(1, 2)->state().selected);
    EXPECT_FALSE(Table->cellAt(0, 2)->state().selected);

    Data.SetColAttrib(3, kColSelected); // shown in grid column 2
    EXPECT_EQ(Table->selectedColumns(), QList<int>{2});
    EXPECT_TRUE(Table->isColumnSelected(2));
    EXPECT_EQ(Table->selectedCellCount(), 5);
    const QList<QAccessibleInterface*> Cells = Table->selectedCells();
    ASSERT_EQ(Cells.size(), 5);
    EXPECT_EQ(Cells[0], Table->cellAt(0, 2));
    EXPECT_EQ(Cells[1], Table->cellAt(1, 0));
    EXPECT_EQ(Cells[4], Table->cellAt(2, 2));
    EXPECT_TRUE(Cells[0]->tableCellInterface()->isSelected());
    EXPECT_FALSE(Table->selectRow(0)); // selecting belongs to the control's own modes

    // The check box column is grid column 1: row 2 checked, the others unchecked.
    for (int r = 0; r < 3; ++r) {
        const QAccessible::State S = Table->cellAt(r, 1)->state();
        EXPECT_TRUE(S.checkable) << r;
        EXPECT_EQ(bool(S.checked), r == 1) << r;
    }
    EXPECT_FALSE(Table->cellAt(0, 0)->state().checkable);
    LV.SetCell(1, 3, ""); // an empty check cell has no mark to show
    LV.Data().StringTable()->SetCell(1, 3, "");
    EXPECT_FALSE(Table->cellAt(2, 1)->state().checkable);

    Data.SetRowAttrib(1, kRowDisabled);
    EXPECT_TRUE(Table->cellAt(0, 0)->state().disabled);
    EXPECT_FALSE(Table->cellAt(1, 0)->state().disabled);
    LV.SetEnabled(false);
    EXPECT_TRUE(Table->cellAt(1, 0)->state().disabled);
}

TEST_F(ListViewAccessible, RectanglesAndHitTesting) {
    ASSERT_NE(Table, nullptr);
    Show();
    QAccessibleInterface* Cell = Table->cellAt(1, 2);
    const TRect R = LV.CellRect(2, 1 + LV.HeaderRowCount());
    ASSERT_FALSE(R.IsEmpty());
    const QRect Expected(LV.viewport()->mapToGlobal(QPoint(R.Left, R.Top)),
                         QSize(R.Width(), R.Height()));
    EXPECT_EQ(Cell->rect(), Expected);
    EXPECT_EQ(Iface->childAt(Expected.center().x(), Expected.center().y()), Cell);
    const QRect HeaderRect = Iface->child(0)->rect();
    EXPECT_EQ(HeaderRect.top(), LV.viewport()->mapToGlobal(QPoint(0, LV.CellRect(0, 1).Top)).y());
    EXPECT_EQ(Iface->childAt(HeaderRect.center().x(), HeaderRect.center().y()), Iface->child(0));
    // The common header row answers no child; a row scrolled far out of view has no rectangle.
    const QPoint Common = LV.viewport()->mapToGlobal(QPoint(5, 5));
    EXPECT_EQ(Iface->childAt(Common.x(), Common.y()), nullptr);
    LV.SetNrOfRows(500);
    EXPECT_TRUE(Table->cellAt(499, 0)->rect().isEmpty());
    EXPECT_TRUE(Table->cellAt(499, 0)->state().offscreen);
}

// Qt delivers the focus notice only while a screen reader is attached, which the offscreen
// platform never is; what the reader asks next, the focused child, is checked here.
TEST_F(ListViewAccessible, FocusFollowsTheCurrentCell) {
    ASSERT_NE(Table, nullptr);
    Show();
    LV.activateWindow();
    LV.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&LV));
    ASSERT_TRUE(LV.hasFocus());

    LV.SetRow(LV.HeaderRowCount() + 2); // data row 3
    EXPECT_EQ(Iface->focusChild(), Table->cellAt(2, 0));
    LV.SetCol(1);
    LV.SetRow(LV.HeaderRowCount() + 1);
    QAccessibleInterface* Focused = Iface->focusChild();
    EXPECT_EQ(Focused, Table->cellAt(1, 1));
    EXPECT_TRUE(Focused->state().focused);
    EXPECT_FALSE(Table->cellAt(2, 0)->state().focused);

    QTest::keyClick(&LV, Qt::Key_Down); // the keys move it as well
    EXPECT_EQ(Iface->focusChild(), Table->cellAt(2, 1));
    EXPECT_TRUE(Table->cellAt(2, 1)->state().focused);
    EXPECT_FALSE(Focused->state().focused);

    LV.clearFocus();
    EXPECT_FALSE(Table->cellAt(2, 1)->state().focused);
}

TEST(ListViewAccessibleLife, CellsGoWithTheView) {
    QAccessible::Id CellId = 0;
    {
        TReportListView LV;
        LV.SetNrOfRows(2);
        QAccessibleInterface* I = QAccessible::queryAccessibleInterface(&LV);
        ASSERT_NE(I, nullptr);
        QAccessibleInterface* Cell = I->tableInterface()->cellAt(1, 0);
        CellId = QAccessible::uniqueId(Cell);
        EXPECT_EQ(QAccessible::accessibleInterface(CellId), Cell);
    }
    EXPECT_EQ(QAccessible::accessibleInterface(CellId), nullptr);
}

} // namespace
} // namespace qvt

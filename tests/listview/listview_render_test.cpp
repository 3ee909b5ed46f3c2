// A real list view rendered by Qt (offscreen) to listview_render.png in the test's working
// directory: 25 customers, sorted by the last name, one selected row, a check column and a
// disabled row. A few pixels of known colour are checked; the picture is there to look at.
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include "qvt/listview/reportlistview.h"

namespace qvt {
namespace {

const char* const kFirst[] = {"Anna", "Bert", "Carla", "Dirk", "Eva"};
const char* const kLast[] = {"Meier", "Huber", "Schmid", "Keller", "Weber", "Brunner", "Frei"};
const char* const kCity[] = {"Basel", "Bern", "Genf", "Chur", "Zug", "Sion"};
const char* const kCountry[] = {"Schweiz", "Deutschland", "\xD6sterreich"};

QRgb Rgb(TColor Color) {
    const TColor C = ColorToRGB(Color);
    return qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
}

TEST(ListViewRender, TwentyFiveRowsToAPicture) {
    TReportListView LV;
    TFont Font = LV.Font();
    Font.Name = "Liberation Sans";
    Font.Height = -13;
    LV.SetFont(Font);
    LV.resize(665, 473);
    LV.SetNrOfColumns(6);
    LV.SetNrOfRows(25);
    LV.SetCommonHeaderVisible(true);
    LV.SetCommonHeader("Customers");
    const char* const Names[] = {"Sel", "Nr", "First name", "Last name", "City", "Country"};
    for (int c = 1; c <= 6; ++c)
        LV.SetColumnName(c, Names[c - 1]);
    LV.SetColumnWidth(1, 40);
    LV.SetColumnWidth(3, 110);
    LV.SetColumnWidth(4, 110);
    LV.SetColumnAlignment(2, 1);
    for (int r = 1; r <= 25; ++r) {
        LV.SetCell(2, r, std::to_string(1000 + r * 7));
        LV.SetCell(3, r, kFirst[r % 5]);
        LV.SetCell(4, r, kLast[(r * 3) % 7]);
        LV.SetCell(5, r, kCity[r % 6]);
        LV.SetCell(6, r, kCountry[r % 3]);
    }
    LV.SetCheckBoxColumn(1, true);
    for (int r = 1; r <= 25; r += 3)
        LV.Data().SetCellChecked(1, r, true);
    LV.Data().SortColumn = 4;
    LV.Data().SortAscending = true;
    LV.Data().StringTable()->SortByColumn(4, 0, true);
    TStringArray& Table = *LV.Data().StringTable();
    Table.SetRowAttrib(3, kRowSelected);
    Table.SetRowAttrib(5, kRowDisabled);

    LV.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&LV));
    const QImage Image = LV.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Image.size(), QSize(665, 473));
    EXPECT_TRUE(Image.save("listview_render.png"));

    // A point well inside a cell's background (column 2 holds short right-aligned numbers, so
    // its left part is free of text), in widget coordinates.
    const QPoint Origin = LV.viewport()->geometry().topLeft();
    auto CellPixel = [&](int GridCol, int GridRow, int DX, int DY) {
        const TRect R = LV.CellRect(GridCol, GridRow);
        return Image.pixel(Origin.x() + R.Left + DX, Origin.y() + R.Top + DY);
    };
    const int Header = LV.HeaderRowCount(); // data row n is grid row n + 1
    EXPECT_EQ(CellPixel(1, Header + 0, 3, 3), Rgb(LV.ColorBkgdShaded()));   // row 1
    EXPECT_EQ(CellPixel(1, Header + 1, 3, 3), Rgb(LV.ColorBkgdNormal()));   // row 2
    EXPECT_EQ(CellPixel(1, Header + 2, 3, 3), Rgb(LV.ColorSelectedRow()));  // row 3
    EXPECT_EQ(CellPixel(1, Header + 4, 3, 3), Rgb(LV.ColorDisabledBkgd())); // row 5
    EXPECT_EQ(CellPixel(4, 1, 50, 10), Rgb(clBtnFace)); // a column header's face
    EXPECT_EQ(CellPixel(5, 0, 30, 10), Rgb(clBtnFace)); // the common header's face
    // A checked box has its grey frame and the tick inside; an unchecked one is empty inside.
    int Checked = 1, Unchecked = 1;
    while (!LV.Data().IsCellChecked(1, Checked))
        ++Checked;
    while (LV.Data().IsCellChecked(1, Unchecked))
        ++Unchecked;
    ASSERT_LE(Checked, 15);
    ASSERT_LE(Unchecked, 15);
    EXPECT_EQ(CellPixel(0, Header + Checked - 1, 4, 4), Rgb(clBtnShadow));
    EXPECT_EQ(CellPixel(0, Header + Checked - 1, 8, 10), Rgb(LV.ColorText())); // on the tick
    EXPECT_EQ(CellPixel(0, Header + Unchecked - 1, 4, 4), Rgb(clBtnShadow));
    EXPECT_NE(CellPixel(0, Header + Unchecked - 1, 8, 10), Rgb(LV.ColorText()));
    // Right of the last column the grid's own colour.
    const TRect Last = LV.CellRect(5, Header);
    EXPECT_EQ(Image.pixel(Origin.x() + Last.Right + 20, Origin.y() + Last.Top + 3), Rgb(clWindow));
}

} // namespace
} // namespace qvt

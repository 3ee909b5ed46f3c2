// Drawing at a device pixel ratio of 2: the control keeps its logical sizes, lines and fills
// cover whole device pixels with no blending, and glyphs, slanted lines and outlines are drawn
// at the device's resolution instead of being a 1x picture blown up.
#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "qvt/listview/reportlistview.h"

namespace qvt {
namespace {

QRgb Rgb(TColor Color) {
    const TColor C = ColorToRGB(Color);
    return qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
}

// Column 1 check boxes (row 2 checked), column 2 texts, column 3 radio marks (row 3 checked).
class ListViewHiDPI : public ::testing::Test {
protected:
    ListViewHiDPI() {
        TFont Font = LV.Font();
        Font.Name = "Liberation Sans";
        Font.Height = -13;
        LV.SetFont(Font);
        LV.setFrameStyle(QFrame::NoFrame);
        LV.SetScrollBars(ssNone);
        LV.resize(300, 150);
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(4);
        LV.SetCommonHeaderVisible(true);
        for (int r = 1; r <= 4; ++r) {
            LV.SetCell(2, r, "Wimbledon " + std::to_string(r));
            LV.SetCell(3, r, "R");
        }
        LV.SetCheckBoxColumn(1, true);
        LV.Data().SetCheckMode(3, cmRadio);
        LV.Data().SetCellChecked(1, 2, true);
        LV.Data().SetCellChecked(3, 3, true);
        LV.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&LV));
        One = Render(1);
        Two = Render(2);
        Two.save("listview_hidpi.png");
    }

    QImage Render(qreal Ratio) {
        QImage Image(LV.size() * Ratio, QImage::Format_RGB32);
        Image.setDevicePixelRatio(Ratio);
        Image.fill(Qt::magenta);
        LV.render(&Image);
        return Image;
    }

    // Aligned 2 x 2 device blocks inside the logical rectangle R that are not of one colour:
    // none at all for a 1x picture scaled up.
    int MixedBlocks(const TRect& R) const {
        int Count = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) {
                const QRgb P = Two.pixel(2 * x, 2 * y);
                if (Two.pixel(2 * x + 1, 2 * y) != P || Two.pixel(2 * x, 2 * y + 1) != P ||
                    Two.pixel(2 * x + 1, 2 * y + 1) != P)
                    ++Count;
            }
        return Count;
    }

    // The box around the pixels in R (image pixels) that differ from R's top left pixel.
    static QRect Ink(const QImage& Image, const QRect& R) {
        const QRgb Background = Image.pixel(R.topLeft());
        QRect Box;
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x)
                if (Image.pixel(x, y) != Background) Box |= QRect(x, y, 1, 1);
        return Box;
    }

    TRect DataCell(int GridCol, int DataRow) const {
        return LV.CellRect(GridCol, DataRow + LV.HeaderRowCount() - 1);
    }

    TReportListView LV;
    QImage One, Two;
};

TEST_F(ListViewHiDPI, LogicalSizesWithWholeDevicePixels) {
    ASSERT_EQ(One.size(), QSize(300, 150));
    ASSERT_EQ(Two.size(), QSize(600, 300));
    // Above the texts and marks every data row is grid lines and fills only: the 2x picture
    // is the 1x one with each pixel doubled, with no blended edge anywhere across the width.
    int Checked = 0;
    for (int Row = 1; Row <= 4; ++Row) {
        const int Top = DataCell(0, Row).Top;
        for (int y = Top - 1; y <= Top + 1; ++y)
            for (int x = 0; x < 300; ++x) {
                const QRgb P = One.pixel(x, y);
                for (int d = 0; d < 4; ++d)
                    ASSERT_EQ(Two.pixel(2 * x + d % 2, 2 * y + d / 2), P)
                        << "at " << x << "," << y << " row " << Row;
                ++Checked;
            }
    }
    EXPECT_EQ(Checked, 4 * 3 * 300);
    // The column header row above its text: raised edges and grid lines, each one logical
    // pixel that becomes two device pixels, sharp on both sides.
    const TRect Header = LV.CellRect(0, LV.HeaderRowCount() - 1);
    const int y = Header.Top + 1, Line = Header.Right;
    ASSERT_NE(One.pixel(Line - 1, y), One.pixel(Line, y));
    ASSERT_NE(One.pixel(Line + 1, y), One.pixel(Line, y));
    for (int x = 0; x < 300; ++x)
        for (int d = 0; d < 4; ++d)
            ASSERT_EQ(Two.pixel(2 * x + d % 2, 2 * y + d / 2), One.pixel(x, y)) << "at " << x;
}

TEST_F(ListViewHiDPI, TextAtTheDevicesResolutionAndTheLogicalSize) {
    const TRect Cell = DataCell(1, 1);
    const QRect Logical(Cell.Left, Cell.Top, Cell.Width(), Cell.Height());
    const QRect Ink1 = Ink(One, Logical);
    const QRect Ink2 = Ink(Two, QRect(Logical.topLeft() * 2, Logical.size() * 2));
    ASSERT_FALSE(Ink1.isEmpty());
    ASSERT_FALSE(Ink2.isEmpty());
    // The same text at the same logical place and size, within a device pixel or two.
    EXPECT_NEAR(Ink2.left(), 2 * Ink1.left(), 2);
    EXPECT_NEAR(Ink2.top(), 2 * Ink1.top(), 2);
    EXPECT_NEAR(Ink2.width(), 2 * Ink1.width(), 4);
    EXPECT_NEAR(Ink2.height(), 2 * Ink1.height(), 3);
    // Glyph edges fall on single device pixels all over the text.
    EXPECT_GT(MixedBlocks(Cell), Ink1.width() * Ink1.height() / 8);
}

TEST_F(ListViewHiDPI, MarksAtTheDevicesResolution) {
    // The tick of the checked box is slanted: drawn at 2x it steps by device pixels.
    const TRect Box = DataCell(0, 2);
    EXPECT_GT(MixedBlocks({Box.Left + 5, Box.Top + 5, Box.Left + 14, Box.Top + 14}), 6);
    // Unchecked boxes are straight lines and fills only.
    const TRect Empty = DataCell(0, 1);
    EXPECT_EQ(MixedBlocks({Empty.Left, Empty.Top, Empty.Left + 16, Empty.Bottom}), 0);

    // The radio outline is one logical pixel wide: two device pixels where it is upright.
    const TRect Radio = DataCell(2, 1);
    const int y = 2 * (Radio.Top + 9);
    int x = 2 * (Radio.Left + 2);
    while (x < 2 * (Radio.Left + 9) && Two.pixel(x, y) != Rgb(clBtnShadow))
        ++x;
    int Width = 0;
    while (Two.pixel(x + Width, y) == Rgb(clBtnShadow))
        ++Width;
    EXPECT_EQ(Width, 2);
}

} // namespace
} // namespace qvt

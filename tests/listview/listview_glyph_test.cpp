// Glyphs are never clipped: every glyph of a data cell's or a column header's text that fits in
// its cell is drawn whole, pixel for pixel as an unclipped QPainter::drawText draws the same
// text, for several fonts and sizes at device pixel ratios 1 and 2. The text stays where the
// cell's offsets place it, and moves just enough where its glyphs would leave the cell there.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

#include "listview/listview_fixture.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {
namespace {

struct TGlyphFont {
    const char* Name;
    const char* Family; // empty: the application's default family
    double Points;      // 0: Pixels, or the application's default size when Pixels is 0 too
    int Pixels;
    int RowHeight;    // set by the application; 0 when left to the control
    int HeaderHeight; // the same for the column headers
};

void PrintTo(const TGlyphFont& Font, std::ostream* Out) {
    *Out << Font.Name;
}

const TGlyphFont kFonts[] = {
    {"PartsFontInTheDemosRows", "Liberation Sans", 0, 13, 18, 0},
    {"ApplicationDefault", "", 0, 0, 0, 0},
    {"DejaVuSans9pt", "DejaVu Sans", 9, 0, 0, 0},
    {"NotoSans11pt", "Noto Sans", 11, 0, 0, 0},
    {"NotoSans11ptInTheDemosRows", "Noto Sans", 11, 0, 18, 20},
    {"Sans16pt", "", 16, 0, 0, 0},
    {"Sans16ptInTheDemosRows", "", 16, 0, 18, 20},
};

// Accents over capitals (the highest marks of the Latin letters), descenders, both together.
const char* const kTexts[] = {"\xC9mile", "\xD6 \x9F \x8A \x8E", "\xC5\xC7gjpqy"};
const char* const kCommonHeader = "\xC9mile \xD6 \x9F gjpqy";
constexpr int kColumns = 3;
constexpr int kRows = 2; // row 2 is highlighted, in bold

class ListViewGlyphs : public test::TListViewFixture,
                       public ::testing::WithParamInterface<std::tuple<TGlyphFont, qreal>> {
protected:
    ListViewGlyphs() : TListViewFixture(3 * 150 + 20, 160) {
        const TGlyphFont& F = Font();
        QFont Q = *F.Family ? QFont(F.Family) : QApplication::font();
        if (F.Points > 0)
            Q.setPointSizeF(F.Points);
        else if (F.Pixels > 0)
            Q.setPixelSize(F.Pixels);
        LV.setFont(Q);
        if (F.RowHeight) LV.SetDefaultRowHeight(F.RowHeight);
        if (F.HeaderHeight) LV.SetColumnHeadersHeight(F.HeaderHeight);
        LV.SetNrOfColumns(kColumns);
        LV.SetNrOfRows(kRows);
        LV.SetRowColPattern(0);
        LV.SetColorBkgdNormal(clWhite);
        LV.SetColorText(clBlack);
        LV.SetColorHigh(0x00CC9966);
        LV.SetColorHighText(clWhite);
        LV.SetHighLightBold(true);
        LV.SetHighLightRow(2);
        LV.SetFixedFirstColumn(true); // a raised edge around the first column's cells
        LV.SetCommonHeaderVisible(true);
        LV.SetCommonHeader(kCommonHeader);
        for (int c = 1; c <= kColumns; ++c) {
            LV.SetColumnWidth(c, 150);
            LV.SetColumnName(c, kTexts[c - 1]);
            for (int r = 1; r <= kRows; ++r)
                LV.SetCell(c, r, kTexts[c - 1]);
        }
        Show();
        Render();
    }

    void Render() {
        Image = QImage(LV.size() * Ratio(), QImage::Format_RGB32);
        Image.setDevicePixelRatio(Ratio());
        Image.fill(Qt::magenta);
        LV.render(&Image);
    }

    static const TGlyphFont& Font() { return std::get<0>(GetParam()); }
    static qreal Ratio() { return std::get<1>(GetParam()); }
    int Device(int Logical) const { return static_cast<int>(std::lround(Logical * Ratio())); }

    // A text as the cell's offsets place it: at (X, Y) in Style and Color, its glyphs to be
    // whole within Room, the cell less its edges.
    struct TPlacedText {
        TRect Room;
        int X, Y;
        TFontStyles Style;
        TColor Color;
        std::string Text;
    };

    // The rows of device pixels in R that are not Background.
    static std::vector<int> InkRows(const QImage& Picture, const QRect& R, QRgb Background) {
        std::vector<int> Rows;
        for (int y = std::max(R.top(), 0); y <= std::min(R.bottom(), Picture.height() - 1); ++y)
            for (int x = R.left(); x <= R.right(); ++x)
                if (Picture.pixel(x, y) != Background) {
                    Rows.push_back(y);
                    break;
                }
        return Rows;
    }

    // The cell shows the text exactly as an unclipped drawText at its place, moved up or down
    // by the whole pixels that bring its glyphs into the room, and no further. Latin is a text
    // of Latin letters, which the heights the control takes from its font always hold.
    void ExpectWhole(const TPlacedText& Cell, bool Latin = true) {
        const QRect Room(Device(Cell.Room.Left), Device(Cell.Room.Top), Device(Cell.Room.Width()),
                         Device(Cell.Room.Height()));
        const QRgb Background = Image.pixel(Room.right(), Room.bottom());

        TFont Styled = LV.Font();
        Styled.Style = Cell.Style;
        const QFont Q = ToQFont(Styled);
        QImage Reference(Image.size(), QImage::Format_RGB32);
        Reference.setDevicePixelRatio(Ratio());
        Reference.fill(Background);
        {
            QPainter P(&Reference);
            P.setFont(Q);
            P.setPen(ToQColor(Cell.Color));
            P.drawText(QPoint(Cell.X, Cell.Y + QFontMetrics(Q).ascent()),
                       FromStoredText(Cell.Text, LV.TextEncoding()));
        }
        const QRect Columns(Room.left(), 0, Room.width(), Reference.height());
        const std::vector<int> Ink = InkRows(Reference, Columns, Background);
        EXPECT_FALSE(Ink.empty());
        if (Ink.empty()) return;

        // Just enough: first the bottom into the room, then the top, which wins.
        const qreal R = Ratio();
        int Move = 0;
        if (Ink.back() + 1 > Room.bottom() + 1)
            Move = -static_cast<int>(std::ceil((Ink.back() - Room.bottom()) / R));
        if (Ink.front() + Move * R < Room.top())
            Move = static_cast<int>(std::ceil((Room.top() - Ink.front()) / R));
        const int Shift = static_cast<int>(std::lround(Move * R));

        std::vector<int> Expected;
        for (int y : Ink)
            if (Room.contains(Room.left(), y + Shift)) Expected.push_back(y + Shift);
        EXPECT_EQ(InkRows(Image, Room, Background), Expected) << "moved by " << Move;

        int Wrong = 0;
        QPoint First;
        for (int y = Room.top(); y <= Room.bottom(); ++y)
            for (int x = Room.left(); x <= Room.right(); ++x) {
                const int From = y - Shift;
                const QRgb Want =
                    From >= 0 && From < Reference.height() ? Reference.pixel(x, From) : Background;
                if (Image.pixel(x, y) != Want && Wrong++ == 0) First = QPoint(x, y);
            }
        EXPECT_EQ(Wrong, 0) << "pixels differ from the reference moved by " << Move
                            << ", the first at device " << First.x() << "," << First.y();

        // Left to the control, the heights hold every glyph at the cell's own offsets.
        if (Latin && !Font().RowHeight && !Font().HeaderHeight) {
            EXPECT_GE(Ink.front() + Shift, Room.top());
            EXPECT_LE(Ink.back() + Shift, Room.bottom());
        }
    }

    static TRect Inside(const TRect& R) {
        return {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    }

    QImage Image;
};

TEST_P(ListViewGlyphs, DataCellsShowEveryGlyphWhole) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 1; r <= kRows; ++r) {
            SCOPED_TRACE("grid column " + std::to_string(c) + ", data row " + std::to_string(r));
            const TRect Cell = LV.CellRect(c, r + LV.HeaderRowCount() - 1);
            const bool Highlighted = r == 2;
            ExpectWhole({c == 0 ? Inside(Cell) : Cell, Cell.Left + 4, Cell.Top + 1,
                         Highlighted ? TFontStyles(fsBold) : 0,
                         Highlighted ? LV.ColorHighText() : LV.ColorText(), kTexts[c]});
        }
}

TEST_P(ListViewGlyphs, ColumnHeadersShowEveryGlyphWhole) {
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE("grid column " + std::to_string(c));
        const TRect Cell = LV.CellRect(c, LV.HeaderRowCount() - 1);
        ExpectWhole({Inside(Cell), Cell.Left + 4, Cell.Top + 2, LV.Font().Style,
                     LV.ColorColumnHdText(), kTexts[c]});
    }
}

TEST_P(ListViewGlyphs, TheCommonHeaderShowsEveryGlyphWhole) {
    const TRect Band{0, 0, LV.CellRect(kColumns - 1, 0).Right, LV.RowHeights(0)};
    const int W = QFontMetrics(ToQFont(LV.Font()))
                      .horizontalAdvance(FromStoredText(kCommonHeader, LV.TextEncoding()));
    ExpectWhole({Inside(Band), Band.Right / 2 - W / 2, Band.Top + 2, LV.Font().Style,
                 LV.ColorCommonHdText(), kCommonHeader});
}

// The tallest marks of other scripts, in UTF-8: Vietnamese capitals with two marks stacked,
// Thai tone marks over vowel marks, Devanagari vowel signs. Drawn from other faces than the
// control's, they may need more than its font's line: where they fit in the cell they are
// whole, else their tops are.
TEST_P(ListViewGlyphs, TallScriptsShowEveryGlyphWhole) {
    const char* const Tall[] = {"Ấ Ỗ Ự Ở", "ที่สุด ฎู๊", "हिन्दी कृ"};
    LV.SetTextEncoding(teUtf8);
    for (int c = 1; c <= kColumns; ++c) {
        LV.SetColumnName(c, Tall[c - 1]);
        for (int r = 1; r <= kRows; ++r)
            LV.SetCell(c, r, Tall[c - 1]);
    }
    Render();
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE("grid column " + std::to_string(c));
        const TRect Header = LV.CellRect(c, LV.HeaderRowCount() - 1);
        ExpectWhole({Inside(Header), Header.Left + 4, Header.Top + 2, LV.Font().Style,
                     LV.ColorColumnHdText(), Tall[c]},
                    false);
        const TRect Cell = LV.CellRect(c, LV.HeaderRowCount());
        ExpectWhole(
            {c == 0 ? Inside(Cell) : Cell, Cell.Left + 4, Cell.Top + 1, 0, LV.ColorText(), Tall[c]},
            false);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ListViewGlyphs,
                         ::testing::Combine(::testing::ValuesIn(kFonts),
                                            ::testing::Values(1.0, 2.0)),
                         [](const ::testing::TestParamInfo<ListViewGlyphs::ParamType>& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "_Ratio" +
                                    std::to_string(static_cast<int>(std::get<1>(Info.param)));
                         });

// A row cut short by the window's edge shows the top of the same picture it shows uncut: its
// texts keep their place.
class ListViewGlyphRows : public test::TListViewFixture {};

TEST_F(ListViewGlyphRows, ARowCutByTheWindowsEdgeKeepsItsTextInPlace) {
    QFont Part("Liberation Sans");
    Part.setPixelSize(13);
    LV.setFont(Part);
    LV.SetDefaultRowHeight(18);
    LV.SetNrOfColumns(1);
    LV.SetNrOfRows(3);
    LV.SetColumnWidth(1, 150);
    for (int r = 1; r <= 3; ++r)
        LV.SetCell(1, r, "\xC5\xC7gjpqy");
    LV.resize(200, 120);
    Show();
    const TRect Last = LV.CellRect(0, 3);
    ASSERT_EQ(Last.Height(), 18);
    const QImage Whole = LV.grab().toImage();

    LV.resize(200, Last.Top + 12); // the last row cut above its descenders
    ASSERT_EQ(LV.CellRect(0, 3).Height(), 12);
    const QImage Cut = LV.grab().toImage();
    for (int y = Last.Top; y < Last.Top + 12; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_EQ(Cut.pixel(x, y), Whole.pixel(x, y)) << x << "," << y;
}

// Heights the application never set follow the control's font; those it set stay.
TEST(ListViewFontHeights, FollowTheFontUntilTheApplicationSetsThem) {
    TReportListView LV;
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(5);
    LV.SetCommonHeaderVisible(true);
    LV.SetRowHeights(4, 40); // a data row the application sized
    const QFont Normal = LV.font();
    QFont Big = Normal;
    Big.setPointSize(16);

    LV.setFont(Big);
    const int Line = QFontMetrics(ToQFont(LV.Font())).height();
    // A line fits below the text offsets: 1 pixel in data rows, 2 in headers above their edge.
    EXPECT_GE(LV.DefaultRowHeight(), 1 + Line);
    EXPECT_GE(LV.ColumnHeadersHeight(), 2 + Line + 1);
    EXPECT_GE(LV.CommonHeaderHeight(), 2 + Line + 1);
    EXPECT_EQ(LV.RowHeights(0), LV.CommonHeaderHeight());
    EXPECT_EQ(LV.RowHeights(1), LV.ColumnHeadersHeight());
    EXPECT_EQ(LV.RowHeights(2), LV.DefaultRowHeight());
    EXPECT_EQ(LV.RowHeights(4), 40);

    // Back at the small font, the defaults again.
    LV.setFont(Normal);
    EXPECT_EQ(LV.DefaultRowHeight(), 24);
    EXPECT_EQ(LV.ColumnHeadersHeight(), 20);
    EXPECT_EQ(LV.CommonHeaderHeight(), 20);
    EXPECT_EQ(LV.RowHeights(1), 20);
    EXPECT_EQ(LV.RowHeights(4), 40);

    // Set by the application, they stay; the one it left still follows.
    LV.SetDefaultRowHeight(18);
    LV.SetColumnHeadersHeight(22);
    LV.setFont(Big);
    EXPECT_EQ(LV.DefaultRowHeight(), 18);
    EXPECT_EQ(LV.ColumnHeadersHeight(), 22);
    EXPECT_EQ(LV.RowHeights(1), 22);
    EXPECT_GE(LV.CommonHeaderHeight(), 2 + Line + 1);
    EXPECT_EQ(LV.RowHeights(0), LV.CommonHeaderHeight());
}

TEST(ListViewFontHeights, AControlMadeUnderALargeApplicationFontStartsWithItsHeights) {
    struct TAppFont {
        const QFont Normal = QApplication::font();
        ~TAppFont() { QApplication::setFont(Normal); }
    } AppFont;
    QFont Big = AppFont.Normal;
    Big.setPointSize(16);
    QApplication::setFont(Big);
    TReportListView LV;
    ASSERT_EQ(LV.font().pointSize(), 16);
    const int Line = QFontMetrics(ToQFont(LV.Font())).height();
    EXPECT_GE(LV.DefaultRowHeight(), 1 + Line);
    EXPECT_GE(LV.ColumnHeadersHeight(), 2 + Line + 1);
    LV.SetNrOfRows(3);
    EXPECT_EQ(LV.RowHeights(0), LV.ColumnHeadersHeight());
}

} // namespace
} // namespace qvt

// The painter canvas, pixel by pixel: shapes exclusive of their right and bottom edges, lines
// without their end point, text clipped to its rectangle.
#include "qvt/qtplatform/qtcanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qvt {
namespace {

class QtCanvasTest : public ::testing::Test {
protected:
    QtCanvasTest() : Image(40, 40, QImage::Format_RGB32) { Image.fill(Qt::white); }

    // Draws with a fresh canvas over the image.
    template <typename F>
    void Draw(F&& Steps) {
        QPainter P(&Image);
        TQtCanvas C(&P);
        Steps(C);
    }
    QRgb At(int X, int Y) const { return Image.pixel(X, Y) & 0xFFFFFF; }
    static QRgb Rgb(TColor C) { return ToQColor(C).rgb() & 0xFFFFFF; }

    QImage Image;
};

TEST_F(QtCanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Draw([](TCanvas& C) {
        C.Pen().Color = clBlack;
        C.Brush().Color = clRed;
        C.Rectangle(2, 2, 7, 6);
    });
    for (int X = 2; X <= 6; ++X) {
        EXPECT_EQ(At(X, 2), 0u) << X;
        EXPECT_EQ(At(X, 5), 0u) << X;
    }
    EXPECT_EQ(At(2, 3), 0u);
    EXPECT_EQ(At(6, 3), 0u);
    EXPECT_EQ(At(3, 3), Rgb(clRed));
    EXPECT_EQ(At(5, 4), Rgb(clRed));
    EXPECT_EQ(At(7, 3), 0xFFFFFFu); // right edge exclusive
    EXPECT_EQ(At(3, 6), 0xFFFFFFu); // bottom edge exclusive
    EXPECT_EQ(At(1, 1), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, SystemColoursAreResolved) {
    Draw([](TCanvas& C) {
        C.Brush().Color = clBtnFace;
        C.FillRect({0, 0, 3, 3});
        C.Brush().Color = clNone; // nothing at all
        C.FillRect({3, 0, 6, 3});
    });
    EXPECT_EQ(At(1, 1), 0xC0C0C0u);
    EXPECT_EQ(At(4, 1), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, LinesStopBeforeTheirEndPoint) {
    Draw([](TCanvas& C) {
        C.Pen().Color = clBlack;
        C.MoveTo(0, 0);
        C.LineTo(10, 0); // pixels 0 .. 9
        C.MoveTo(20, 9);
        C.LineTo(20, 5); // pixels 9 .. 6, upwards
        C.MoveTo(0, 20);
        C.LineTo(3, 23); // diagonal: (0,20) (1,21) (2,22)
    });
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(9, 0), 0u);
    EXPECT_EQ(At(10, 0), 0xFFFFFFu);
    EXPECT_EQ(At(20, 9), 0u);
    EXPECT_EQ(At(20, 6), 0u);
    EXPECT_EQ(At(20, 5), 0xFFFFFFu);
    EXPECT_EQ(At(0, 20), 0u);
    EXPECT_EQ(At(2, 22), 0u);
    EXPECT_EQ(At(3, 23), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, EllipseStaysInsideItsExclusiveRectangle) {
    // The radio frame of a check column: (4, 4) to (15, 15), eleven pixels across.
    Draw([](TCanvas& C) {
        C.Pen().Color = clBlack;
        C.Brush().Color = clRed;
        C.Ellipse(4, 4, 15, 15);
    });
    EXPECT_EQ(At(9, 4), 0u);  // top
    EXPECT_EQ(At(9, 14), 0u); // bottom
    EXPECT_EQ(At(4, 9), 0u);  // left
    EXPECT_EQ(At(14, 9), 0u); // right
    EXPECT_EQ(At(9, 9), Rgb(clRed));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(At(15, i), 0xFFFFFFu) << i;
        EXPECT_EQ(At(i, 15), 0xFFFFFFu) << i;
        EXPECT_EQ(At(3, i), 0xFFFFFFu) << i;
        EXPECT_EQ(At(i, 3), 0xFFFFFFu) << i;
    }
    EXPECT_EQ(At(4, 4), 0xFFFFFFu); // the corners stay outside
}

TEST_F(QtCanvasTest, TextRectFillsItsRectangleAndClipsTheText) {
    TFont Font;
    Font.Name = "DejaVu Sans";
    Font.Height = -20;
    Font.Color = clBlack;
    int Width = 0;
    Draw([&](TCanvas& C) {
        C.SetFont(Font);
        Width = C.TextWidth("WWWW");
        C.Brush().Color = clYellow;
        // The text starts left of and above the rectangle and runs far beyond it.
        C.TextRect({10, 10, 20, 20}, 5, 5, "WWWW");
    });
    EXPECT_GT(Width, 30);
    int Dark = 0;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 40; ++X) {
            const bool Inside = X >= 10 && X < 20 && Y >= 10 && Y < 20;
            if (!Inside)
                ASSERT_EQ(At(X, Y), 0xFFFFFFu) << X << "," << Y;
            else if (At(X, Y) != Rgb(clYellow))
                ++Dark;
        }
    EXPECT_GT(Dark, 0); // some of the text shows inside
}

TEST_F(QtCanvasTest, TextOutPaintsTheBrushBehindTheText) {
    TFont Font;
    Font.Name = "DejaVu Sans";
    Font.Height = -12;
    int W = 0, H = 0;
    Draw([&](TCanvas& C) {
        C.SetFont(Font);
        C.Brush().Color = clAqua;
        W = C.TextWidth("ab");
        H = C.TextHeight("ab");
        C.TextOut(2, 2, "ab");
    });
    EXPECT_GT(H, 10);
    EXPECT_EQ(At(2, 2), Rgb(clAqua));
    EXPECT_NE(At(2 + W - 1, 2 + H - 1), 0xFFFFFFu);
    EXPECT_EQ(At(2 + W, 2), 0xFFFFFFu);
    EXPECT_EQ(At(2, 2 + H), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, WithoutAPainterTheCanvasOnlyMeasures) {
    TQtCanvas C(nullptr);
    C.Rectangle(0, 0, 10, 10);
    C.TextRect({0, 0, 10, 10}, 0, 0, "x");
    C.MoveTo(0, 0);
    C.LineTo(5, 5);
    EXPECT_GT(C.TextWidth("Hello"), C.TextWidth("H"));
    EXPECT_GT(C.TextHeight(""), 0);
    EXPECT_EQ(C.TextWidth(""), 0);
}

// A text given the room of its cell, at device pixel ratios 1 and 2.
class QtCanvasTextRoom : public ::testing::TestWithParam<qreal> {
protected:
    static constexpr int kWidth = 120, kHeight = 60;

    template <typename F>
    QImage Draw(F&& Steps) const {
        QImage Image(QSize(kWidth, kHeight) * GetParam(), QImage::Format_RGB32);
        Image.setDevicePixelRatio(GetParam());
        Image.fill(Qt::white);
        QPainter P(&Image);
        TQtCanvas C(&P);
        TFont Font;
        Font.Name = "Liberation Sans";
        Font.Height = -13;
        Font.Color = clBlack;
        C.SetFont(Font);
        C.Brush().Color = clWhite;
        Steps(C);
        return Image;
    }
    // The rows of device pixels that are not white.
    static std::vector<int> InkRows(const QImage& Image) {
        std::vector<int> Rows;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if ((Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu) {
                    Rows.push_back(y);
                    break;
                }
        return Rows;
    }
};

TEST_P(QtCanvasTextRoom, ATextWhoseGlyphsStayInItsRectangleDrawsAsWithoutRoom) {
    for (const char* Text : {"Wimbledon", "Emile 1990", "a-z"}) {
        const QImage Plain = Draw([&](TCanvas& C) { C.TextRect({4, 10, 116, 40}, 6, 14, Text); });
        const QImage Room = Draw([&](TCanvas& C) {
            C.TextRect({4, 10, 116, 40}, 6, 14, Text, {0, 0, kWidth, kHeight});
        });
        EXPECT_FALSE(InkRows(Plain).empty()) << Text;
        EXPECT_TRUE(Plain == Room) << Text;
    }
}

// Where each of Texts, drawn at (X, Y) in rectangle R with Room, shows: the device pixels
// of the whole text drawn unclipped inside the columns Left .. Right and rows Top .. Bottom
// (logical, exclusive), and nothing elsewhere.
struct TSpill {
    const char* Text;
    TRect R, Room;
    int X, Y;
    TRect Shown;
};

TEST_P(QtCanvasTextRoom, GlyphsReachIntoTheRoomAboveAndBelowAndToTheSidesWhenTheyFit) {
    const TSpill Cases[] = {
        // The accents rise above the rectangle: shown up to the room's top.
        {"\xC9mile", {10, 20, 80, 40}, {8, 10, 90, 50}, 12, 18, {8, 10, 90, 50}},
        // The descenders reach below the rectangle.
        {"gjpqy", {10, 20, 80, 28}, {8, 10, 90, 50}, 12, 16, {8, 10, 90, 50}},
        // Laid out inside the rectangle, the glyphs may reach over its sides (the first j's
        // hook lies left of where the text starts).
        {"jaj", {13, 10, 26, 40}, {0, 0, kWidth, kHeight}, 13, 14, {0, 0, kWidth, kHeight}},
        // A text that runs out of the rectangle is cut at its sides, not the room's.
        {"\xC9mile \xC9mile", {10, 20, 30, 40}, {8, 10, 40, 50}, 12, 18, {10, 10, 30, 50}},
    };
    const qreal R = GetParam();
    for (const TSpill& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const QImage Image = Draw([&](TCanvas& C) {
            C.Brush().Style = bsClear;
            C.TextRect(Case.R, Case.X, Case.Y, Case.Text, Case.Room);
        });
        const QImage Whole = Draw([&](TCanvas& C) {
            C.Brush().Style = bsClear;
            C.TextOut(Case.X, Case.Y, Case.Text);
        });
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const bool Shown = x >= Case.Shown.Left * R && x < Case.Shown.Right * R &&
                                   y >= Case.Shown.Top * R && y < Case.Shown.Bottom * R;
                ASSERT_EQ(Image.pixel(x, y), Shown ? Whole.pixel(x, y) : qRgb(255, 255, 255))
                    << "at device " << x << "," << y;
            }
    }
}

TEST_P(QtCanvasTextRoom, ATextTallerThanItsRoomKeepsItsTopInside) {
    const char* Text = "\xC5\xC7gjpqy";
    const QImage Whole = Draw([&](TCanvas& C) { C.TextOut(4, 20, Text); });
    const QImage Image = Draw([&](TCanvas& C) {
        C.TextRect({4, 24, 116, 30}, 4, 20, Text, {0, 24, kWidth, 32});
    });
    const std::vector<int> All = InkRows(Whole), Shown = InkRows(Image);
    const qreal R = GetParam();
    ASSERT_GT(All.back() - All.front() + 1, 8 * R); // taller than the room
    ASSERT_FALSE(Shown.empty());
    // Moved down, its top in the room's first pixel row (a 2x device may leave half of it).
    EXPECT_GE(Shown.front(), 24 * R);
    EXPECT_LT(Shown.front(), 25 * R);
    EXPECT_EQ(Shown.back(), 32 * R - 1);
    // Moved by whole pixels: the rows shown are the text's first ones.
    const int Move = Shown.front() - All.front();
    EXPECT_EQ(Move % static_cast<int>(R), 0);
    for (int y = Shown.front(); y <= Shown.back(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            ASSERT_EQ(Image.pixel(x, y), Whole.pixel(x, y - Move)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtCanvasTextRoom, ::testing::Values(1.0, 2.0));

TEST(QtFont, WidgetFontsAndCanvasFontsConvert) {
    TFont Font;
    Font.Name = "DejaVu Sans";
    Font.Height = -13;
    Font.Style = fsBold | fsItalic;
    const QFont Q = ToQFont(Font);
    EXPECT_EQ(Q.pixelSize(), 13);
    EXPECT_TRUE(Q.bold());
    EXPECT_TRUE(Q.italic());
    const TFont Back = FromQFont(Q, clRed);
    EXPECT_EQ(Back.Name, "DejaVu Sans");
    EXPECT_EQ(Back.Height, -13);
    EXPECT_EQ(Back.Style, fsBold | fsItalic);
    EXPECT_EQ(Back.Color, clRed);
}

} // namespace
} // namespace qvt

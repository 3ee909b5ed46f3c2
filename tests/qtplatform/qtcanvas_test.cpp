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

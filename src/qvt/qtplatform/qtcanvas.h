// TQtCanvas: the canvas over a QPainter, drawing pixel for pixel as the canvas conventions say
// (no antialiasing of shapes; lines without their end point). Without a painter it only
// measures text, which is what a control needs outside its paint cycle. On a device with more
// than one device pixel per canvas pixel, text and shapes use the device's own resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "qvt/qtplatform/canvas.h"

class QPainter;

namespace qvt {

// The colour a painter uses for Color: system colours resolved, clNone fully transparent,
// clDefault and other special values by their low 24 bits.
QColor ToQColor(TColor Color);
// The plain colour of a QColor; an invalid or fully transparent one gives clNone.
TColor FromQColor(const QColor& Color);
QFont ToQFont(const TFont& Font);
// The canvas font of a widget font, with Color as its text colour.
TFont FromQFont(const QFont& Font, TColor Color);

class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPainter* Painter);
    ~TQtCanvas() override;

    QPainter* Painter() const { return FPainter; }
    // Device pixels per canvas pixel of the painted device: 2 on a 2x screen. Coordinates stay
    // in canvas pixels; beyond 1, slanted lines and outlines are drawn at the finer resolution.
    qreal DevicePixelRatio() const { return FRatio; }

    void Rectangle(int Left, int Top, int Right, int Bottom) override;
    using TCanvas::Rectangle;
    void Ellipse(int Left, int Top, int Right, int Bottom) override;
    void FillRect(const TRect& R) override;
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override;
    void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                  const TRect& Room) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;

protected:
    void DoLine(TPoint From, TPoint To) override;

private:
    bool HiDPI() const { return FRatio > 1; }
    void UseFont();
    void Fill(int X, int Y, int W, int H, const QColor& Color);
    void DrawText(int X, int Y, const QString& Text);
    // The whole pixels a text drawn at Y moves down (up when negative) to keep its glyphs in
    // the rows of Room; Stored is the text as given, Text as drawn.
    int GlyphShift(const std::string& Stored, const QString& Text, int Y, const TRect& Room);
    // The top and bottom (exclusive) of the box of each Windows-1252 character of the font,
    // in pixels from the baseline.
    struct TGlyphBoxes {
        std::array<std::int16_t, 256> Top{}, Bottom{};
    };
    const TGlyphBoxes& GlyphBoxes();
    // The rows the glyphs of Text cover at the device's resolution, from Top to Bottom
    // (exclusive), in pixels from its baseline; false when it draws no ink.
    bool InkRows(const QString& Text, double& Top, double& Bottom);

    QPainter* FPainter;
    qreal FRatio = 1;
    TFont FCachedFont; // the font FQFont and FMetrics were made from
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    const TGlyphBoxes* FBoxes = nullptr; // the font's, once asked for
    // The last text measured, in this font.
    bool FMeasured = false;
    std::string FMeasuredText;
    TTextEncoding FMeasuredEncoding = teWindows1252;
    int FMeasuredWidth = 0;
};

} // namespace qvt

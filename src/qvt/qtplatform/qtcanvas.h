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

/// \name Conversion between canvas and Qt types
///@{

/// The colour a painter uses for \p Color: system colours resolved, `clNone` fully transparent,
/// `clDefault` and other special values by their low 24 bits.
QColor ToQColor(TColor Color);
/// The plain colour of a `QColor`, its alpha dropped; an invalid or fully transparent one gives
/// `clNone`.
TColor FromQColor(const QColor& Color);
/// The widget font of a canvas font: its name, its pixel size (at least 1) and its style bits.
/// A `QFont` has no colour; `Font.Color` is left out.
QFont ToQFont(const TFont& Font);
/// The canvas font of a widget font, with \p Color as its text colour; a size in points becomes
/// pixels at 96 dots per inch.
TFont FromQFont(const QFont& Font, TColor Color);
///@}

/// The canvas over a `QPainter`, drawing pixel for pixel as the canvas conventions say (no
/// antialiasing of shapes; lines without their end point). Without a painter it only measures
/// text, which is what a control needs outside its paint cycle. On a device with more than one
/// device pixel per canvas pixel, text and shapes use the device's own resolution.
///
/// Texts are measured and drawn in the font of the moment: the `QFont` and its metrics are made
/// again only when name, height or style change, and the width of the last text measured is
/// kept, since a cell measures its text and then draws it.
class TQtCanvas : public TCanvas {
public:
    /// A canvas drawing with \p Painter, which it does not own and which must outlive it;
    /// `nullptr` makes a canvas that only measures. Turns off the painter's antialiasing.
    explicit TQtCanvas(QPainter* Painter);
    ~TQtCanvas() override; ///< Leaves the painter as it is (antialiasing still off).

    /// The painter drawn with; `nullptr` for a measuring canvas.
    QPainter* Painter() const { return FPainter; }
    /// Device pixels per canvas pixel of the painted device: 2 on a 2x screen. Coordinates stay
    /// in canvas pixels; beyond 1, slanted lines and outlines are drawn at the finer resolution.
    /// Taken from the painter's device transform when the canvas is made; 1 without a painter.
    qreal DevicePixelRatio() const { return FRatio; }

    /// The rectangle outlined with the pen and filled with the brush. Reversed edges are
    /// swapped; an empty rectangle draws nothing. A pen wider than 1 is centred on the one-pixel
    /// outline.
    void Rectangle(int Left, int Top, int Right, int Bottom) override;
    using TCanvas::Rectangle;
    /// The ellipse inside the rectangle, outlined with the pen and filled with the brush.
    /// Reversed edges are swapped; an empty rectangle draws nothing. The outline of a one-pixel
    /// pen is one device pixel wide: half a canvas pixel on a 2x screen.
    void Ellipse(int Left, int Top, int Right, int Bottom) override;
    /// \p R filled with the brush; nothing with a `bsClear` brush.
    void FillRect(const TRect& R) override;
    /// \p R filled with the brush (also for an empty text), then \p Text at (\p X, \p Y)
    /// clipped to R.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override;
    /// `TextRect` keeping the glyphs within \p Room, as `TCanvas` describes it. The rows the
    /// glyphs cover come from the font's character boxes and, only when those reach out of
    /// Room, from the text drawn once off screen at the device's resolution; an empty Room
    /// moves nothing.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                  const TRect& Room) override;
    /// \p Text at (\p X, \p Y) on a background of the brush colour (none with a `bsClear`
    /// brush); nothing for an empty text.
    void TextOut(int X, int Y, const std::string& Text) override;
    /// The width (advance) of \p Text in canvas pixels in the current font, read in
    /// `TextEncoding()`.
    int TextWidth(const std::string& Text) override;
    /// The line height (ascent plus descent) of the current font in canvas pixels, whatever
    /// \p Text.
    int TextHeight(const std::string& Text) override;

protected:
    /// The line from \p From to \p To without \p To, with the pen. A one-pixel pen draws
    /// horizontal and vertical lines as whole pixels and slanted ones stepped as Bresenham's
    /// line, or at the device's resolution beyond a ratio of 1; a wider pen has round ends.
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

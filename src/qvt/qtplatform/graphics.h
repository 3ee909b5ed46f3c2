/// \file
/// The plain graphic types of the widget layers: points, rectangles, fonts and alignments. They
/// carry no Qt types, so that recorded drawing can be checked without a painter.
#pragma once

#include <string>

#include "qvt/platform/color.h"

namespace qvt {

/// A point in pixels; on a canvas, X grows to the right and Y downwards.
struct TPoint {
    int X = 0; ///< Horizontal position in pixels.
    int Y = 0; ///< Vertical position in pixels.
    /// Equal when both coordinates are.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle whose right and bottom edges are exclusive: it covers the pixels from `Left` to
/// `Right - 1` and from `Top` to `Bottom - 1`, so `Rect(0, 0, 3, 3)` covers 3 x 3 pixels.
struct TRect {
    int Left = 0;   ///< The first column of pixels covered.
    int Top = 0;    ///< The first row of pixels covered.
    int Right = 0;  ///< One past the last column of pixels covered.
    int Bottom = 0; ///< One past the last row of pixels covered.

    /// `Right - Left`; negative for a rectangle whose edges are reversed.
    int Width() const { return Right - Left; }
    /// `Bottom - Top`; negative for a rectangle whose edges are reversed.
    int Height() const { return Bottom - Top; }
    /// Whether it covers no pixel (no width or no height, reversed edges included).
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// Whether all four edges are 0: the "no rectangle" answer of hit tests.
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    /// Whether the pixel (\p X, \p Y) is one it covers (the right and bottom edges are not).
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    /// Equal when all four edges are.
    friend bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle with these edges, right and bottom exclusive.
inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return {Left, Top, Right, Bottom};
}

/// A style bit of a font; a `TFontStyles` value holds any of them.
enum TFontStyle : unsigned {
    fsBold = 0x1,      ///< Bold weight.
    fsItalic = 0x2,    ///< Italic.
    fsUnderline = 0x4, ///< Underlined.
    fsStrikeOut = 0x8, ///< Struck out.
};
using TFontStyles = unsigned; ///< A set of `TFontStyle` bits; 0 for a plain font.

/// A font as the canvas sees it. `Height` follows the desktop convention: a negative value is the
/// character height in pixels, a positive one the cell height (both become the pixel size).
struct TFont {
    /// The family name, in Windows-1252 whatever the texts' encoding.
    std::string Name = "Sans Serif";
    int Height = -11;            ///< The size in pixels, either convention (see the class).
    TFontStyles Style = 0;       ///< Bold, italic, underline and strike-out bits.
    TColor Color = clWindowText; ///< The text colour.

    /// The size in pixels as Qt takes it: `Height` without its sign.
    int PixelSize() const { return Height < 0 ? -Height : Height; }
    /// Equal when name, height, style and colour are.
    friend bool operator==(const TFont&, const TFont&) = default;
};

/// The pen of lines and outlines.
struct TPen {
    TColor Color = clBlack; ///< The line colour; `clNone` draws no line.
    /// The width in pixels; a width above 1 is centred on the one-pixel line or outline.
    int Width = 1;
    /// Equal when colour and width are.
    friend bool operator==(const TPen&, const TPen&) = default;
};

/// Whether a brush fills.
enum TBrushStyle {
    bsSolid, ///< Fills with the brush colour.
    bsClear  ///< Fills nothing: shapes are outlines only, texts have no background.
};

/// The brush that fills shapes and the background of texts.
struct TBrush {
    TColor Color = clWhite;      ///< The fill colour (used with `bsSolid` only).
    TBrushStyle Style = bsSolid; ///< Whether it fills at all.
    /// Equal when colour and style are.
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

/// The horizontal alignment of a text in its cell.
enum TAlignment {
    taLeftJustify,  ///< At the left edge.
    taRightJustify, ///< At the right edge.
    taCenter        ///< Centred.
};

} // namespace qvt

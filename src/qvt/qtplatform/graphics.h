// The plain graphic types of the widget layers: points, rectangles, fonts and alignments. They
// carry no Qt types, so that recorded drawing can be checked without a painter.
#pragma once

#include <string>

#include "qvt/platform/color.h"

namespace qvt {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle whose right and bottom edges are exclusive: it covers the pixels Left .. Right - 1
// and Top .. Bottom - 1.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return {Left, Top, Right, Bottom};
}

enum TFontStyle : unsigned {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8,
};
using TFontStyles = unsigned; // a set of TFontStyle bits

// A font as the canvas sees it. Height follows the desktop convention: a negative value is the
// character height in pixels, a positive one the cell height (both become the pixel size).
struct TFont {
    std::string Name = "Sans Serif";
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    int PixelSize() const { return Height < 0 ? -Height : Height; }
    friend bool operator==(const TFont&, const TFont&) = default;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    friend bool operator==(const TPen&, const TPen&) = default;
};

enum TBrushStyle {
    bsSolid,
    bsClear
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

enum TAlignment {
    taLeftJustify,
    taRightJustify,
    taCenter
};

} // namespace qvt

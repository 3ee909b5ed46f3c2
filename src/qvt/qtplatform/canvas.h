#pragma once

#include <string>

#include "qvt/qtplatform/graphics.h"
#include "qvt/strings/textcodec.h"

namespace qvt {

/// The drawing surface of the controls, with the desktop canvas's conventions.
///
/// - `Rectangle`, `Ellipse`: outline with the pen, inside filled with the brush; right and
///   bottom coordinates exclusive, so `Rectangle(0, 0, 3, 3)` covers 3 x 3 pixels.
/// - `MoveTo`, `LineTo`: a line from the pen position to the point, the end point not drawn.
/// - `FillRect`: the rectangle filled with the brush, no outline.
/// - `TextRect`: the rectangle filled with the brush, then the text at (X, Y) clipped to it;
///   given a room around the rectangle, the text keeps its glyphs whole within the room (see
///   there).
/// - `TextOut`: the text at (X, Y) on a background of the brush colour.
///
/// Text positions are the top left corner of the text's cell. The font, pen and brush stay as
/// they were last set; every operation uses them as they are at the time of the call. A brush
/// of style `bsClear` fills nothing, a pen or brush of colour `clNone` draws nothing.
///
/// `TQtCanvas` draws with a `QPainter`; `TRecordingCanvas` records the calls for tests.
class TCanvas {
public:
    /// A canvas with the default font, pen and brush, the pen at (0, 0) and Windows-1252 texts.
    TCanvas() = default;
    virtual ~TCanvas() = default;                ///< Destroys the canvas; what it drew stays.
    TCanvas(const TCanvas&) = delete;            ///< Not copyable: a canvas stands for a surface.
    TCanvas& operator=(const TCanvas&) = delete; ///< Not copyable: a canvas stands for a surface.

    /// \name Drawing state
    ///@{

    /// The font of the text operations; its `Color` is the text colour. Change it in place.
    TFont& Font() { return FFont; }
    /// The font of the text operations, to read.
    const TFont& Font() const { return FFont; }
    /// Replaces the font of the text operations.
    void SetFont(const TFont& Value) { FFont = Value; }
    /// The pen of lines and outlines. Change it in place.
    TPen& Pen() { return FPen; }
    /// The pen of lines and outlines, to read.
    const TPen& Pen() const { return FPen; }
    /// The brush that fills shapes and text backgrounds. Change it in place.
    TBrush& Brush() { return FBrush; }
    /// The brush that fills shapes and text backgrounds, to read.
    const TBrush& Brush() const { return FBrush; }
    /// Where the next `LineTo` starts: the point of the last `MoveTo` or `LineTo`.
    TPoint PenPos() const { return FPenPos; }
    /// The encoding of the texts given to `TextRect`, `TextOut` and `TextWidth` (Windows-1252
    /// unless set): the owner of the texts says it.
    TTextEncoding TextEncoding() const { return FTextEncoding; }
    /// Sets the encoding the next texts are read in.
    void SetTextEncoding(TTextEncoding Value) { FTextEncoding = Value; }
    ///@}

    /// \name Drawing
    /// Coordinates in pixels of the surface; right and bottom edges exclusive.
    ///@{

    /// Moves the pen to (\p X, \p Y) without drawing.
    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    /// Draws from the pen position to (\p X, \p Y), without (X, Y) itself, and moves the pen
    /// there.
    void LineTo(int X, int Y) {
        DoLine(FPenPos, {X, Y});
        FPenPos = {X, Y};
    }
    /// The rectangle outlined with the pen and filled with the brush; it covers `Left` to
    /// `Right - 1` and `Top` to `Bottom - 1`.
    virtual void Rectangle(int Left, int Top, int Right, int Bottom) = 0;
    /// `Rectangle` with the edges of \p R.
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    /// The ellipse inside the rectangle, outlined with the pen and filled with the brush.
    virtual void Ellipse(int Left, int Top, int Right, int Bottom) = 0;
    /// \p R filled with the brush, no outline.
    virtual void FillRect(const TRect& R) = 0;
    /// \p R filled with the brush, then \p Text with its cell's top left corner at (\p X,
    /// \p Y), clipped to \p R.
    virtual void TextRect(const TRect& R, int X, int Y, const std::string& Text) = 0;
    /// `TextRect` for a text that belongs to \p Room, the part of a cell its glyphs may cover:
    /// they are clipped to the smallest rectangle holding \p R and \p Room (at R's sides for a
    /// text wider than R, which is cut there as `TextRect` cuts it), and a text whose glyphs
    /// would reach out of Room above or below moves down or up just enough to stay inside (its
    /// top stays inside when it cannot all fit). A text whose glyphs stay inside R draws exactly
    /// as `TextRect` draws it. Only R is filled. The base knows no glyphs and draws as
    /// `TextRect`.
    virtual void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                          const TRect& Room) {
        (void)Room;
        TextRect(R, X, Y, Text);
    }
    /// \p Text with its cell's top left corner at (\p X, \p Y), on a background of the brush
    /// colour as wide as the text and as high as a line.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    ///@}

    /// \name Text metrics
    ///@{

    /// The width in pixels of \p Text in the current font.
    virtual int TextWidth(const std::string& Text) = 0;
    /// The height in pixels of a line of the current font; \p Text does not change it.
    virtual int TextHeight(const std::string& Text) = 0;
    ///@}

protected:
    /// Draws the line from \p From to \p To, without \p To itself, with the pen: the work of
    /// `LineTo`, which moves the pen afterwards.
    virtual void DoLine(TPoint From, TPoint To) = 0;

private:
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    TTextEncoding FTextEncoding = teWindows1252;
};

} // namespace qvt

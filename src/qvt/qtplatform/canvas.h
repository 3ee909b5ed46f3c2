// TCanvas: the drawing surface of the controls, with the desktop canvas's conventions.
//
//   Rectangle, Ellipse  outline with the pen, inside filled with the brush; right and bottom
//                       coordinates exclusive, so Rectangle(0, 0, 3, 3) covers 3 x 3 pixels
//   MoveTo, LineTo      a line from the pen position to the point, the end point not drawn
//   FillRect            the rectangle filled with the brush, no outline
//   TextRect            the rectangle filled with the brush, then the text at (X, Y) clipped to it;
//                       given a room around the rectangle, the text keeps its glyphs whole
//                       within the room (see there)
//   TextOut             the text at (X, Y) on a background of the brush colour
//
// Text positions are the top left corner of the text's cell. The font, pen and brush stay as
// they were last set; every operation uses them as they are at the time of the call.
#pragma once

#include <string>

#include "qvt/qtplatform/graphics.h"
#include "qvt/strings/textcodec.h"

namespace qvt {

class TCanvas {
public:
    TCanvas() = default;
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value) { FFont = Value; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TPoint PenPos() const { return FPenPos; }
    // The encoding of the texts given to TextRect, TextOut and TextWidth (Windows-1252 unless
    // set): the owner of the texts says it.
    TTextEncoding TextEncoding() const { return FTextEncoding; }
    void SetTextEncoding(TTextEncoding Value) { FTextEncoding = Value; }

    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    // Draws from the pen position to (X, Y), without (X, Y) itself, and moves the pen there.
    void LineTo(int X, int Y) {
        DoLine(FPenPos, {X, Y});
        FPenPos = {X, Y};
    }
    virtual void Rectangle(int Left, int Top, int Right, int Bottom) = 0;
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    virtual void Ellipse(int Left, int Top, int Right, int Bottom) = 0;
    virtual void FillRect(const TRect& R) = 0;
    virtual void TextRect(const TRect& R, int X, int Y, const std::string& Text) = 0;
    // TextRect for a text that belongs to Room, the part of a cell its glyphs may cover: they
    // are clipped to the smallest rectangle holding R and Room (at R's sides for a text wider
    // than R, which is cut there as TextRect cuts it), and a text whose glyphs would reach out
    // of Room above or below moves down or up just enough to stay inside (its top stays inside
    // when it cannot all fit). A text whose glyphs stay inside R draws exactly as TextRect
    // draws it. Only R is filled. The base knows no glyphs and draws as TextRect.
    virtual void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                          const TRect& Room) {
        (void)Room;
        TextRect(R, X, Y, Text);
    }
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    // The width in pixels of Text in the current font.
    virtual int TextWidth(const std::string& Text) = 0;
    // The height in pixels of a line of the current font; Text does not change it.
    virtual int TextHeight(const std::string& Text) = 0;

protected:
    virtual void DoLine(TPoint From, TPoint To) = 0;

private:
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    TTextEncoding FTextEncoding = teWindows1252;
};

} // namespace qvt

// TRecordingCanvas: a canvas that draws nothing and records every drawing call with the pen,
// brush and font it was made with, so that tests can check drawing exactly. Its text metrics
// are fixed and simple: every character is CharWidth pixels wide, every line LineHeight high,
// whatever the font.
#pragma once

#include <string>
#include <vector>

#include "qvt/qtplatform/canvas.h"

namespace qvt {

struct TCanvasCall {
    enum TKind {
        ckRectangle,
        ckEllipse,
        ckFillRect,
        ckLine,
        ckTextRect,
        ckTextOut
    };

    TKind Kind = ckRectangle;
    TRect Rect;       // Rectangle, Ellipse, FillRect, TextRect
    TRect Room;       // TextRect given the room its glyphs may cover; else all zero
    TPoint From, To;  // a line; To is also the position of a text
    std::string Text; // TextRect, TextOut
    TColor PenColor = 0;
    int PenWidth = 1;
    TColor BrushColor = 0;
    TColor FontColor = 0;
    TFontStyles FontStyle = 0;

    // A one-line description, e.g. "Line (4,5)-(9,9) pen $00000000/1".
    std::string ToString() const;
};

class TRecordingCanvas : public TCanvas {
public:
    int CharWidth = 7;
    int LineHeight = 13;

    std::vector<TCanvasCall> Calls;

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

    void Clear() { Calls.clear(); }
    // Every recorded call, one per line.
    std::string Dump() const;

protected:
    void DoLine(TPoint From, TPoint To) override;

private:
    TCanvasCall Record(TCanvasCall::TKind Kind) const;
};

} // namespace qvt

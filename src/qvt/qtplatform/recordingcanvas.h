/// \file
/// `TRecordingCanvas`, the canvas of drawing tests, and `TCanvasCall`, one call it recorded.
#pragma once

#include <string>
#include <vector>

#include "qvt/qtplatform/canvas.h"

namespace qvt {

/// One drawing call recorded by `TRecordingCanvas`, with the pen, the brush colour and the font
/// colour and style at the time of the call.
struct TCanvasCall {
    /// Which drawing operation was called.
    enum TKind {
        ckRectangle, ///< `Rectangle`
        ckEllipse,   ///< `Ellipse`
        ckFillRect,  ///< `FillRect`
        ckLine,      ///< `LineTo`
        ckTextRect,  ///< `TextRect`, with or without a room
        ckTextOut    ///< `TextOut`
    };

    TKind Kind = ckRectangle; ///< The operation.
    TRect Rect;               ///< Rectangle, Ellipse, FillRect, TextRect; else all zero.
    TRect Room;               ///< TextRect given the room its glyphs may cover; else all zero.
    /// `From`: the start of a line.
    TPoint From, To;           ///< `To`: the end of a line (not drawn), or the position of a text.
    std::string Text;          ///< TextRect, TextOut: the text as given, in the canvas's encoding.
    TColor PenColor = 0;       ///< `Pen().Color`.
    int PenWidth = 1;          ///< `Pen().Width`.
    TColor BrushColor = 0;     ///< `Brush().Color` (the brush style is not recorded).
    TColor FontColor = 0;      ///< `Font().Color`.
    TFontStyles FontStyle = 0; ///< `Font().Style`.

    /// A one-line description such as "Line (4,5)-(9,9) pen $00000000/1": the operation, its
    /// coordinates and text, and the state that operation uses (colours in hexadecimal).
    std::string ToString() const;
};

/// A canvas that draws nothing and records every drawing call with the pen, the brush colour and
/// the font colour and style it was made with, so that tests can check drawing exactly. Its
/// text metrics are fixed and simple: every byte of a text is `CharWidth` pixels wide (in UTF-8
/// a character of several bytes counts each), every line `LineHeight` high, whatever the font.
class TRecordingCanvas : public TCanvas {
public:
    int CharWidth = 7;   ///< The width in pixels `TextWidth` gives each byte of a text.
    int LineHeight = 13; ///< The height in pixels `TextHeight` gives.

    std::vector<TCanvasCall> Calls; ///< The recorded calls, the first made first.

    /// Records a `ckRectangle` call with the edges as given (reversed ones too).
    void Rectangle(int Left, int Top, int Right, int Bottom) override;
    using TCanvas::Rectangle;
    /// Records a `ckEllipse` call with the edges as given.
    void Ellipse(int Left, int Top, int Right, int Bottom) override;
    /// Records a `ckFillRect` call, also for a `bsClear` brush.
    void FillRect(const TRect& R) override;
    /// Records a `ckTextRect` call with the text's position in `To` and an all-zero `Room`.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override;
    /// Records a `ckTextRect` call with the text's position in `To` and \p Room.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                  const TRect& Room) override;
    /// Records a `ckTextOut` call with the text's position in `To`.
    void TextOut(int X, int Y, const std::string& Text) override;
    /// `CharWidth` times the bytes of \p Text; records nothing.
    int TextWidth(const std::string& Text) override;
    /// `LineHeight`, whatever \p Text; records nothing.
    int TextHeight(const std::string& Text) override;

    /// Forgets the recorded calls; the font, pen, brush and pen position stay.
    void Clear() { Calls.clear(); }
    /// Every recorded call as `TCanvasCall::ToString()` gives it, each ended by a line break.
    std::string Dump() const;

protected:
    /// Records a `ckLine` call from \p From to \p To.
    void DoLine(TPoint From, TPoint To) override;

private:
    TCanvasCall Record(TCanvasCall::TKind Kind) const;
};

} // namespace qvt

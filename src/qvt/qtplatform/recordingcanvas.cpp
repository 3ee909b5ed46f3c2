/*
 * Turns drawing calls into a list of values that can be compared or printed, with no painter
 * involved. Each drawing method takes a snapshot of the current pen, brush and font from `Record`,
 * adds its own coordinates and text, and appends the result to `Calls`. `Dump` later renders that
 * list through `ToString`, in call order. Measuring reads two public fields and leaves the list
 * alone.
 */
#include "qvt/qtplatform/recordingcanvas.h"

#include <cstdio>

namespace qvt {

namespace {

std::string Hex(TColor Color) {
    // Holds the dollar sign, eight digits and the terminator, as in "$00000000" for 0.
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "$%08X", static_cast<unsigned>(Color));
    return Buffer;
}

std::string RectText(const TRect& R) {
    // Four 32-bit numbers of up to 11 characters each, five punctuation marks and the terminator
    // need 50 bytes.
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "(%d,%d,%d,%d)", R.Left, R.Top, R.Right, R.Bottom);
    return Buffer;
}

std::string PointText(TPoint P) {
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "(%d,%d)", P.X, P.Y);
    return Buffer;
}

} // namespace

// `Room` does not appear in the result, so a `TextRect` with a room reads the same as one without;
// compare the field itself to tell them apart. The text goes in unescaped.
std::string TCanvasCall::ToString() const {
    const std::string Pen = " pen " + Hex(PenColor) + "/" + std::to_string(PenWidth);
    const std::string Brush = " brush " + Hex(BrushColor);
    const std::string Font = " font " + Hex(FontColor) + "/" + std::to_string(FontStyle);
    switch (Kind) {
    case ckRectangle:
        return "Rectangle " + RectText(Rect) + Pen + Brush;
    case ckEllipse:
        return "Ellipse " + RectText(Rect) + Pen + Brush;
    case ckFillRect:
        return "FillRect " + RectText(Rect) + Brush;
    case ckLine:
        return "Line " + PointText(From) + "-" + PointText(To) + Pen;
    case ckTextRect:
        return "TextRect " + RectText(Rect) + " at " + PointText(To) + " \"" + Text + "\"" + Brush +
               Font;
    case ckTextOut:
        return "TextOut at " + PointText(To) + " \"" + Text + "\"" + Brush + Font;
    }
    // Reached only when `Kind` holds none of the enumerators.
    return {};
}

// Copies the state by value, so later changes to pen, brush or font leave earlier records
// untouched. Coordinates and text keep their defaults until the caller sets them.
TCanvasCall TRecordingCanvas::Record(TCanvasCall::TKind Kind) const {
    TCanvasCall Call;
    Call.Kind = Kind;
    Call.PenColor = Pen().Color;
    Call.PenWidth = Pen().Width;
    Call.BrushColor = Brush().Color;
    Call.FontColor = Font().Color;
    Call.FontStyle = Font().Style;
    return Call;
}

void TRecordingCanvas::Rectangle(int Left, int Top, int Right, int Bottom) {
    TCanvasCall Call = Record(TCanvasCall::ckRectangle);
    Call.Rect = {Left, Top, Right, Bottom};
    Calls.push_back(std::move(Call));
}

void TRecordingCanvas::Ellipse(int Left, int Top, int Right, int Bottom) {
    TCanvasCall Call = Record(TCanvasCall::ckEllipse);
    Call.Rect = {Left, Top, Right, Bottom};
    Calls.push_back(std::move(Call));
}

void TRecordingCanvas::FillRect(const TRect& R) {
    TCanvasCall Call = Record(TCanvasCall::ckFillRect);
    Call.Rect = R;
    Calls.push_back(std::move(Call));
}

void TRecordingCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    TCanvasCall Call = Record(TCanvasCall::ckTextRect);
    Call.Rect = R;
    Call.To = {X, Y};
    Call.Text = Text;
    Calls.push_back(std::move(Call));
}

void TRecordingCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text,
                                const TRect& Room) {
    TextRect(R, X, Y, Text);
    // The call above has just appended its record, so the last element is the one to complete.
    Calls.back().Room = Room;
}

void TRecordingCanvas::TextOut(int X, int Y, const std::string& Text) {
    TCanvasCall Call = Record(TCanvasCall::ckTextOut);
    Call.To = {X, Y};
    Call.Text = Text;
    Calls.push_back(std::move(Call));
}

int TRecordingCanvas::TextWidth(const std::string& Text) {
    // Counts bytes: with the default width "abc" gives 21, an empty text 0.
    return CharWidth * static_cast<int>(Text.size());
}

int TRecordingCanvas::TextHeight(const std::string&) {
    return LineHeight;
}

void TRecordingCanvas::DoLine(TPoint From, TPoint To) {
    TCanvasCall Call = Record(TCanvasCall::ckLine);
    Call.From = From;
    Call.To = To;
    Calls.push_back(std::move(Call));
}

std::string TRecordingCanvas::Dump() const {
    std::string Result;
    for (const TCanvasCall& Call : Calls)
        Result += Call.ToString() + "\n";
    return Result;
}

} // namespace qvt

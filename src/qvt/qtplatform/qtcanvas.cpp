#include "qvt/qtplatform/qtcanvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "qvt/qtplatform/win1252.h"

namespace qvt {

QColor ToQColor(TColor Color) {
    if (Color == clNone) return QColor(Qt::transparent);
    const TColor RGBValue = ColorToRGB(Color);
    return QColor(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

TColor FromQColor(const QColor& Color) {
    if (!Color.isValid() || Color.alpha() == 0) return clNone;
    const QColor C = Color.toRgb();
    return RGB(C.red(), C.green(), C.blue());
}

QFont ToQFont(const TFont& Font) {
    QFont Result(FromWin1252(Font.Name));
    Result.setPixelSize(std::max(1, Font.PixelSize()));
    Result.setBold((Font.Style & fsBold) != 0);
    Result.setItalic((Font.Style & fsItalic) != 0);
    Result.setUnderline((Font.Style & fsUnderline) != 0);
    Result.setStrikeOut((Font.Style & fsStrikeOut) != 0);
    return Result;
}

TFont FromQFont(const QFont& Font, TColor Color) {
    TFont Result;
    Result.Name = ToWin1252(Font.family());
    const int Pixels =
        Font.pixelSize() > 0 ? Font.pixelSize() : qRound(Font.pointSizeF() * 96.0 / 72.0);
    Result.Height = -std::max(1, Pixels);
    Result.Style = (Font.bold() ? fsBold : 0u) | (Font.italic() ? fsItalic : 0u) |
                   (Font.underline() ? fsUnderline : 0u) | (Font.strikeOut() ? fsStrikeOut : 0u);
    Result.Color = Color;
    return Result;
}

TQtCanvas::TQtCanvas(QPainter* Painter) : FPainter(Painter) {
    if (!FPainter) return;
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    // The painter's device transform carries the ratio also when a widget paints into a
    // picture of another ratio (QWidget::render), where the widget's own ratio would mislead.
    FRatio = std::max<qreal>(1, std::abs(FPainter->deviceTransform().m11()));
}

TQtCanvas::~TQtCanvas() = default;

void TQtCanvas::UseFont() {
    const TFont& F = Font();
    if (FMetrics && F.Name == FCachedFont.Name && F.Height == FCachedFont.Height &&
        F.Style == FCachedFont.Style)
        return;
    FCachedFont = F;
    FQFont = ToQFont(F);
    FMetrics.emplace(FQFont);
    FMeasured = false;
    FBoxes = nullptr;
}

void TQtCanvas::Fill(int X, int Y, int W, int H, const QColor& Color) {
    if (!FPainter || W <= 0 || H <= 0 || Color.alpha() == 0) return;
    FPainter->fillRect(X, Y, W, H, Color);
}

void TQtCanvas::FillRect(const TRect& R) {
    if (Brush().Style == bsClear) return;
    Fill(R.Left, R.Top, R.Width(), R.Height(), ToQColor(Brush().Color));
}

void TQtCanvas::Rectangle(int Left, int Top, int Right, int Bottom) {
    if (Right < Left) std::swap(Left, Right);
    if (Bottom < Top) std::swap(Top, Bottom);
    if (!FPainter || Right == Left || Bottom == Top) return;
    if (Brush().Style == bsSolid)
        Fill(Left, Top, Right - Left, Bottom - Top, ToQColor(Brush().Color));
    const QColor PenColor = ToQColor(Pen().Color);
    if (PenColor.alpha() == 0) return;
    if (Pen().Width <= 1) {
        Fill(Left, Top, Right - Left, 1, PenColor);
        Fill(Left, Bottom - 1, Right - Left, 1, PenColor);
        Fill(Left, Top, 1, Bottom - Top, PenColor);
        Fill(Right - 1, Top, 1, Bottom - Top, PenColor);
        return;
    }
    // A wide pen is centred on the one-pixel outline.
    FPainter->save();
    FPainter->setPen(QPen(PenColor, Pen().Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
    FPainter->restore();
}

void TQtCanvas::Ellipse(int Left, int Top, int Right, int Bottom) {
    if (Right < Left) std::swap(Left, Right);
    if (Bottom < Top) std::swap(Top, Bottom);
    if (!FPainter || Right - Left < 1 || Bottom - Top < 1) return;
    FPainter->save();
    const QColor PenColor = ToQColor(Pen().Color);
    if (PenColor.alpha() == 0)
        FPainter->setPen(Qt::NoPen);
    else if (Pen().Width <= 1)
        // A cosmetic pen is one device pixel wide: half a pixel of outline on a 2x screen.
        FPainter->setPen(QPen(PenColor, HiDPI() ? 1 : 0));
    else
        FPainter->setPen(QPen(PenColor, Pen().Width));
    if (Brush().Style == bsSolid)
        FPainter->setBrush(ToQColor(Brush().Color));
    else
        FPainter->setBrush(Qt::NoBrush);
    FPainter->drawEllipse(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
    FPainter->restore();
}

void TQtCanvas::DoLine(TPoint From, TPoint To) {
    if (!FPainter) return;
    const QColor Color = ToQColor(Pen().Color);
    if (Color.alpha() == 0) return;
    if (Pen().Width > 1) {
        FPainter->save();
        FPainter->setPen(QPen(Color, Pen().Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        FPainter->drawLine(From.X, From.Y, To.X, To.Y);
        FPainter->restore();
        return;
    }
    if (From.Y == To.Y) {
        if (To.X > From.X)
            Fill(From.X, From.Y, To.X - From.X, 1, Color);
        else if (To.X < From.X)
            Fill(To.X + 1, From.Y, From.X - To.X, 1, Color);
        return;
    }
    if (From.X == To.X) {
        if (To.Y > From.Y)
            Fill(From.X, From.Y, 1, To.Y - From.Y, Color);
        else
            Fill(From.X, To.Y + 1, 1, From.Y - To.Y, Color);
        return;
    }
    if (HiDPI()) {
        // A slanted line at the device's resolution, from pixel centre to pixel centre, so that
        // it covers as many logical pixels as the stepped line and does not stair in blocks.
        FPainter->save();
        FPainter->setPen(QPen(Color, 1, Qt::SolidLine, Qt::FlatCap));
        FPainter->drawLine(QPointF(From.X + 0.5, From.Y + 0.5), QPointF(To.X + 0.5, To.Y + 0.5));
        FPainter->restore();
        return;
    }
    // Bresenham's line, stopping before the end point.
    const int DX = std::abs(To.X - From.X), DY = -std::abs(To.Y - From.Y);
    const int SX = From.X < To.X ? 1 : -1, SY = From.Y < To.Y ? 1 : -1;
    int Error = DX + DY;
    int X = From.X, Y = From.Y;
    while (X != To.X || Y != To.Y) {
        Fill(X, Y, 1, 1, Color);
        const int E2 = 2 * Error;
        if (E2 >= DY) {
            Error += DY;
            X += SX;
        }
        if (E2 <= DX) {
            Error += DX;
            Y += SY;
        }
    }
}

void TQtCanvas::DrawText(int X, int Y, const QString& Text) {
    FPainter->setFont(FQFont);
    FPainter->setPen(ToQColor(Font().Color));
    FPainter->drawText(QPoint(X, Y + FMetrics->ascent()), Text);
}

void TQtCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    FillRect(R);
    if (!FPainter || R.IsEmpty() || Text.empty()) return;
    UseFont();
    FPainter->save();
    FPainter->setClipRect(QRect(R.Left, R.Top, R.Width(), R.Height()), Qt::IntersectClip);
    DrawText(X, Y, FromStoredText(Text, TextEncoding()));
    FPainter->restore();
}

void TQtCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text, const TRect& Room) {
    FillRect(R);
    if (!FPainter || R.IsEmpty() || Text.empty()) return;
    UseFont();
    const QString S = FromStoredText(Text, TextEncoding());
    // A text that runs out of R to the side is cut there, as TextRect cuts it; one laid out
    // inside R may show the parts of its glyphs that reach beyond it.
    const bool Inside = X >= R.Left && X + TextWidth(Text) <= R.Right;
    const int Left = Inside ? std::min(R.Left, Room.Left) : R.Left;
    const int Right = Inside ? std::max(R.Right, Room.Right) : R.Right;
    const int Top = std::min(R.Top, Room.Top), Bottom = std::max(R.Bottom, Room.Bottom);
    const int Shift = Room.IsEmpty() ? 0 : GlyphShift(Text, S, Y, Room);
    FPainter->save();
    FPainter->setClipRect(QRect(Left, Top, Right - Left, Bottom - Top), Qt::IntersectClip);
    DrawText(X, Y + Shift, S);
    FPainter->restore();
}

int TQtCanvas::GlyphShift(const std::string& Stored, const QString& Text, int Y,
                          const TRect& Room) {
    // The boxes of the glyphs, one pixel more on each side for a finer device: inside Room,
    // nothing moves. A text of single bytes takes the boxes of its characters from the font's
    // table, any other the box of its layout.
    const int Baseline = Y + FMetrics->ascent();
    int BoxTop = 0, BoxBottom = 0;
    if (TextEncoding() == teWindows1252) {
        const TGlyphBoxes& Boxes = GlyphBoxes();
        BoxTop = BoxBottom = 0;
        for (const char C : Stored) {
            const auto Byte = static_cast<unsigned char>(C);
            BoxTop = std::min<int>(BoxTop, Boxes.Top[Byte]);
            BoxBottom = std::max<int>(BoxBottom, Boxes.Bottom[Byte]);
        }
    } else {
        const QRect Box = FMetrics->boundingRect(Text);
        BoxTop = Box.top();
        BoxBottom = Box.top() + Box.height();
    }
    if (Baseline + BoxTop - 1 >= Room.Top && Baseline + BoxBottom + 1 <= Room.Bottom) return 0;
    double InkTop = 0, InkBottom = 0;
    if (!InkRows(Text, InkTop, InkBottom)) return 0;
    // Whole pixels that bring a fractional edge inside, with room for rounding noise.
    auto Up = [](double Pixels) { return static_cast<int>(std::ceil(Pixels - 1e-6)); };
    const double Top = Baseline + InkTop, Bottom = Baseline + InkBottom;
    int Shift = 0;
    if (Bottom > Room.Bottom) Shift = -Up(Bottom - Room.Bottom);
    if (Top + Shift < Room.Top) Shift = Up(Room.Top - Top);
    return Shift;
}

const TQtCanvas::TGlyphBoxes& TQtCanvas::GlyphBoxes() {
    if (FBoxes) return *FBoxes;
    // One table per face, size and style for the program's life: cells switch between a few
    // fonts all the time. The face is the one the name resolves to.
    static std::map<std::pair<QString, QString>, TGlyphBoxes> Tables;
    auto [Entry, Made] = Tables.try_emplace({FQFont.key(), QFontInfo(FQFont).family()});
    if (Made)
        for (int Byte = 0; Byte < 256; ++Byte) {
            const std::string One(1, static_cast<char>(Byte));
            const QRect Box = FMetrics->boundingRect(FromStoredText(One, teWindows1252));
            const auto Index = static_cast<std::size_t>(Byte);
            Entry->second.Top[Index] =
                static_cast<std::int16_t>(std::clamp(Box.top(), -32767, 32767));
            Entry->second.Bottom[Index] =
                static_cast<std::int16_t>(std::clamp(Box.top() + Box.height(), -32767, 32767));
        }
    FBoxes = &Entry->second;
    return *FBoxes;
}

bool TQtCanvas::InkRows(const QString& Text, double& Top, double& Bottom) {
    // Drawn alone at the device's resolution, with a line's height of margin around the font's
    // box for marks that reach beyond it; the baseline on a whole device row, as in the cell.
    const QRect Box = FMetrics->boundingRect(Text);
    const int Margin = FMetrics->height() + 2;
    const int OriginX = Margin - std::min(Box.left(), 0);
    const int Baseline = Margin - Box.top();
    const int Width =
        OriginX + std::max(Box.right() + 1, FMetrics->horizontalAdvance(Text)) + Margin;
    const int Height = Baseline + Box.bottom() + 1 + Margin;
    QImage Image(static_cast<int>(std::ceil(Width * FRatio)),
                 static_cast<int>(std::ceil(Height * FRatio)), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(FRatio);
    Image.fill(Qt::transparent);
    {
        QPainter Painter(&Image);
        Painter.setFont(FQFont);
        Painter.setPen(Qt::black);
        Painter.drawText(QPoint(OriginX, Baseline), Text);
    }
    int First = -1, Last = -1;
    for (int y = 0; y < Image.height(); ++y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        if (std::any_of(Row, Row + Image.width(), [](QRgb P) { return qAlpha(P) != 0; })) {
            if (First < 0) First = y;
            Last = y;
        }
    }
    if (First < 0) return false;
    Top = First / FRatio - Baseline;
    Bottom = (Last + 1) / FRatio - Baseline;
    return true;
}

void TQtCanvas::TextOut(int X, int Y, const std::string& Text) {
    if (!FPainter || Text.empty()) return;
    UseFont();
    if (Brush().Style == bsSolid)
        Fill(X, Y, TextWidth(Text), FMetrics->height(), ToQColor(Brush().Color));
    FPainter->save();
    DrawText(X, Y, FromStoredText(Text, TextEncoding()));
    FPainter->restore();
}

int TQtCanvas::TextWidth(const std::string& Text) {
    UseFont();
    // A cell measures its text and then draws it: the second ask is answered from here.
    if (FMeasured && Text == FMeasuredText && TextEncoding() == FMeasuredEncoding)
        return FMeasuredWidth;
    FMeasuredWidth = FMetrics->horizontalAdvance(FromStoredText(Text, TextEncoding()));
    FMeasuredText = Text;
    FMeasuredEncoding = TextEncoding();
    FMeasured = true;
    return FMeasuredWidth;
}

int TQtCanvas::TextHeight(const std::string&) {
    UseFont();
    return FMetrics->height();
}

} // namespace qvt

// Drawing of the colour selector: one routine, DrawItem, draws an item both in the drop-down
// list (through the delegate below) and in the closed box (paintEvent).
#include <QAbstractItemDelegate>
#include <QPainter>
#include <QPen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <cstdint>

#include "qvt/colsel/colsel.h"
#include "qvt/colsel/colsel_paint_p.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt {

namespace {

TRect ToTRect(const QRect& R) {
    return Rect(R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
}

// The dotted frame of the focused item, drawn the same in every style (some styles draw none).
void DrawFocusFrame(QPainter& Painter, const QRect& R) {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(R.adjusted(0, 0, -1, -1));
    Painter.restore();
}

class TColSelItemDelegate : public QAbstractItemDelegate {
public:
    explicit TColSelItemDelegate(TColSel* Owner) : QAbstractItemDelegate(Owner), FOwner(Owner) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        Painter->save();
        TQtCanvas Canvas(Painter);
        Canvas.SetFont(FromQFont(FOwner->font(), clBlack));
        FOwner->DrawItem(Canvas, Index.row(), ToTRect(Option.rect));
        // The item under the mouse or keys is marked by the focus frame alone.
        if (Option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
            DrawFocusFrame(*Painter, Option.rect);
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override {
        return {Option.rect.width(), TColSel::kItemHeight};
    }

private:
    TColSel* FOwner;
};

} // namespace

QAbstractItemDelegate* MakeColSelItemDelegate(TColSel* Owner) {
    return new TColSelItemDelegate(Owner);
}

void TColSel::DrawItem(TCanvas& Canvas, int Index, const TRect& Rect) {
    const TColor OldBrush = Canvas.Brush().Color;
    const TColor OldFont = Canvas.Font().Color;
    const int Entry = Index + 1;
    TRect R = Rect;
    if (FColorBarWidth > 0) {
        // 64-bit sums: a width near the integer limit must not wrap.
        const int BarRight =
            static_cast<int>(std::min<long long>(INT32_MAX, 3LL + R.Left + FColorBarWidth));
        if (FEnabled) {
            Canvas.Brush().Color = Colors(Entry);
        } else {
            Canvas.Pen().Color = clSilver;
            Canvas.Brush().Color = clSilver;
            Canvas.Rectangle(R.Left - 1, R.Top - 1, BarRight, R.Bottom + 1);
            Canvas.Pen().Color = clGray;
        }
        Canvas.Rectangle(R.Left + 3, R.Top + 2, BarRight, R.Bottom - 2);
    }
    if (FNativeLook) {
        // The palette's text on its base, in the group the selector is in.
        const QPalette::ColorGroup Group = !FEnabled || !isEnabled() ? QPalette::Disabled
                                           : isActiveWindow()        ? QPalette::Active
                                                                     : QPalette::Inactive;
        Canvas.Font().Color = FromQColor(palette().color(Group, QPalette::Text));
        Canvas.Brush().Color = FromQColor(palette().color(Group, QPalette::Base));
    } else if (FEnabled) {
        Canvas.Font().Color = clBlack;
        Canvas.Brush().Color = FColor;
    } else {
        Canvas.Font().Color = clGray;
        Canvas.Brush().Color = clSilver;
    }
    R.Left = static_cast<int>(std::min<long long>(INT32_MAX - 3, 3LL + R.Left + FColorBarWidth));
    const std::string Name = Names(Entry);
    const int H = Canvas.TextHeight(Name);
    Canvas.TextRect(R, R.Left + 3, R.Top + (R.Bottom - R.Top - H) / 2, Name);
    Canvas.Brush().Color = OldBrush;
    Canvas.Font().Color = OldFont;
}

void TColSel::paintEvent(QPaintEvent*) {
    QStylePainter Painter(this);
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    Option.currentText.clear();
    Option.currentIcon = QIcon();
    Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
    const int Index = currentIndex();
    if (Index < 0) return;
    const QRect Field =
        style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, this);
    Painter.save();
    Painter.setClipRect(Field);
    {
        TQtCanvas Canvas(&Painter);
        Canvas.SetFont(FromQFont(font(), clBlack));
        DrawItem(Canvas, Index, ToTRect(Field));
    }
    Painter.restore();
    if (hasFocus()) DrawFocusFrame(Painter, Field);
}

} // namespace qvt

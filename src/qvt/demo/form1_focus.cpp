// TForm1: a ring in the highlight colour around the controls that show no focus of their own in
// the window's style (the list and the pattern scroll bar), so that every control shows where
// the keyboard is. The window draws it on its own background, in the gap around the control.
#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"

namespace qvt {

namespace {

constexpr int kFocusRingWidth = 2;

} // namespace

bool TForm1::RingsFocus(const QWidget* W) const {
    return W && (W == RL1 || W == SBarRowPat);
}

void TForm1::AttachFocusRing() {
    // Disconnected by the destructor: the controls going with the window move the focus.
    FFocusRing =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
            if (RingsFocus(Old) || RingsFocus(Now)) update();
        });
}

void TForm1::paintEvent(QPaintEvent* Event) {
    QWidget::paintEvent(Event);
    const QWidget* Focus = QApplication::focusWidget();
    if (!RingsFocus(Focus)) return;
    const QRect Inner = Focus->geometry();
    const QRect Outer =
        Inner.adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
    QPainter Painter(this);
    Painter.setClipRegion(QRegion(Outer).subtracted(QRegion(Inner)));
    Painter.fillRect(Outer, palette().color(QPalette::Highlight));
}

} // namespace qvt

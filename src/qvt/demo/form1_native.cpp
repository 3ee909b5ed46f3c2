// The demo window with Qt's look and keys (--native): the list's NativeLook, the palette's
// colours, the wheel left to the list, and a window that may be resized.
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "qvt/colsel/colsel.h"
#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"

namespace qvt {

void TForm1::UseNativeLook() {
    FNativeLook = true;
    // The desktop's palette, instead of the form's fixed button face.
    setPalette(QPalette());
    setAutoFillBackground(false);
    RL1->SetNativeLook(true);
    // The form's colour settings are the classic look's: the palette takes over from them.
    for (int Role = TReportListView::TextColor; Role <= TReportListView::EmptyMsgColor; ++Role)
        RL1->UnsetColor(static_cast<TReportListView::ColorRole>(Role));
    // The application handles no wheel events: the list scrolls by the desktop's setting.
    RL1->OnMouseWheelDown = nullptr;
    RL1->OnMouseWheelUp = nullptr;
    for (TColSel* Sel : {CSText, CSBkg1, CSBkg2})
        Sel->SetNativeLook(true);

    FFormSize = size();
    FListSize = RL1->size();
    FCommands.clear();
    for (QWidget* W : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (W != RL1 && W->x() >= RL1->geometry().right()) FCommands.emplace_back(W, W->geometry());
    setMinimumSize(FFormSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm1::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (!FNativeLook) return;
    const int DX = width() - FFormSize.width(), DY = height() - FFormSize.height();
    RL1->resize(FListSize.width() + DX, FListSize.height() + DY);
    for (const auto& [W, At] : FCommands) {
        // Exit stays at the bottom right, the other commands at the top right.
        const bool Bottom = W == BButExit;
        W->move(At.x() + DX, At.y() + (Bottom ? DY : 0));
    }
}

} // namespace qvt

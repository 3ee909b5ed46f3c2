// The list's wheel, its context menu and the progress dialog of long operations.
#include <QContextMenuEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>

#include "demo/form1.h"
#include "demo/listmenu.h"
#include "demo/progressdisplay.h"
#include "replist/reportlistview.h"

namespace qvt {

void TForm1::AttachListExtras() {
    FProgress = new TProgressDisplay(this);
    FListMenu = new TListMenu(RL1);
    RL1->OnMouseWheelDown = [this](TObject* Sender, TShiftState Shift, TPoint MousePos,
                                   bool& Handled) {
        RL1MouseWheelDown(Sender, Shift, MousePos, Handled);
    };
    RL1->OnMouseWheelUp = [this](TObject* Sender, TShiftState Shift, TPoint MousePos,
                                 bool& Handled) {
        RL1MouseWheelUp(Sender, Shift, MousePos, Handled);
    };
    RL1->OnPercentDone = [this](TObject* Sender, int Percent) { RL1PercentDone(Sender, Percent); };
    RL1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The scroll area reports the request in its viewport's coordinates.
    connect(RL1, &QWidget::customContextMenuRequested, this, &TForm1::RL1ContextPopup);
    connect(FListMenu->ActAddMillion, &QAction::triggered, this, &TForm1::MenuAddMillionClick);
}

// ==== Wheel ====================================================================================

void TForm1::RL1MouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
    // The scroll bar ends where the last row comes fully into view; so does the wheel.
    const int Last = RL1->verticalScrollBar()->maximum() - RL1->HeaderRowCount() + 1;
    if (RL1->TopRow() < Last) RL1->SetTopRow(RL1->TopRow() + 1);
    Handled = true;
}

void TForm1::RL1MouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
    RL1->SetTopRow(RL1->TopRow() - 1); // held at the first row
    Handled = true;
}

// ==== Progress =================================================================================

void TForm1::RL1PercentDone(TObject*, int PercentDone) {
    FProgress->PercentDone(PercentDone);
}

void TForm1::AddCustomers(int Count) {
    if (Count <= 0) return;
    RL1->SetPaintLock(true);
    FProgress->PercentDone(0);
    // Growing the table costs a pass over all its rows, so it grows once, not by row.
    const int First = RL1->AppendRow();
    RL1->SetNrOfRows(First + Count - 1);
    const int Last = RL1->NrOfRows(); // less than asked for when memory ran out
    const std::int64_t Total = Last - First + 1;
    const int Step = static_cast<int>(std::max<std::int64_t>(Total / 100, 1));
    for (int Number = First; Number <= Last; ++Number) {
        FillCustomer(Number, Number);
        const std::int64_t Done = std::int64_t{Number} - First + 1;
        if (Done % Step == 0) FProgress->PercentDone(static_cast<int>(Done * 100 / Total));
    }
    FProgress->PercentDone(100);
    RL1->SetPaintLock(false);
}

// ==== Context menu =============================================================================

void TForm1::RL1ContextPopup(const QPoint& Pos) {
    FListMenu->popup(RL1->viewport()->mapToGlobal(Pos));
}

void TForm1::MenuAddMillionClick() {
    FProgress->SetLabel(QStringLiteral("Adding 1,000,000 customers\u2026"));
    AddCustomers(TListMenu::kMillion);
}

} // namespace qvt

// TReportListView: bulk updates. A fill of a million rows raises OnChange for every cell; the
// events keep that timing, but the Qt signals are held while a bulk update runs and each kind
// is emitted once at its end, so that a connected slot or view runs once instead of millions
// of times.
#include "qvt/listview/reportlistview.h"

namespace qvt {

void TReportListView::beginUpdate() {
    if (FUpdateDepth++ > 0) return;
    FUpdateFoundLocked = FPaintLock;
    FPaintLock = true;
}

void TReportListView::endUpdate() {
    if (FUpdateDepth == 0 || --FUpdateDepth > 0) return;
    if (!FUpdateFoundLocked) ApplyPaintLock(false);
    EmitHeldSignals();
}

void TReportListView::EmitHeldSignals() {
    if (signalsHeld()) return;
    const THeldSignals Due = FHeld;
    FHeld = THeldSignals();
    // A slot may begin another bulk update: what is still due then waits for its end.
    const auto Hand = [this](bool IsDue, bool& Keep) {
        if (!IsDue) return false;
        if (!signalsHeld()) return true;
        Keep = true;
        return false;
    };
    if (Hand(Due.Changed, FHeld.Changed)) emit changed();
    if (Hand(Due.Selected, FHeld.Selected)) {
        emit selectedChanged();
        ReportSelection();
    }
    if (Due.Checked && signalsHeld() && !FHeld.Checked)
        FHeld = {FHeld.Changed,    FHeld.Setup,    FHeld.Selected, true,
                 Due.CheckedState, Due.CheckedCol, Due.CheckedRow};
    else if (Due.Checked && !signalsHeld())
        emit checkedChanged(Due.CheckedState, Due.CheckedCol, Due.CheckedRow);
    if (Hand(Due.Setup, FHeld.Setup)) emit setupChanged();
}

} // namespace qvt

#include "demo/progressdisplay.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace qvt {

TProgressDisplay::TProgressDisplay(QWidget* Window) : QObject(Window), FWindow(Window) {}

TProgressDisplay::~TProgressDisplay() {
    delete FDialog;
}

QProgressDialog* TProgressDisplay::Dialog() const {
    return FDialog;
}

void TProgressDisplay::SetLabel(const QString& Text) {
    FLabel = Text;
    if (FDialog) FDialog->setLabelText(Text);
}

void TProgressDisplay::PercentDone(int Percent) {
    // Only the end reports exactly 100; a sort's passes may add up to more before it.
    if (Percent == 100) {
        if (FDialog) Finish();
        return;
    }
    if (!FDialog) {
        Start();
        if (Percent <= 0) return;
    }
    SetValue(std::max(Percent, 0));
}

void TProgressDisplay::Start() {
    // No cancel button and no close box: the operations cannot be stopped half way.
    FDialog = new QProgressDialog(FLabel, QString(), 0, 100, FWindow,
                                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FDialog->setObjectName(QStringLiteral("ProgressDialog"));
    FDialog->setWindowTitle(FWindow->windowTitle());
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setAutoReset(false);
    FDialog->setAutoClose(false);
    FDialog->setMinimumDuration(kMinimumDuration);
    FShownThisRun = false;
    // The dialog's clock starts with its first value.
    SetValue(0);
    ScheduleEndCheck();
}

void TProgressDisplay::SetValue(int Value) {
    FInSetValue = true;
    FDialog->setValue(std::min(Value, 99));
    FInSetValue = false;
    if (FDialog && FDialog->isVisible() && !FShownThisRun) {
        FShownThisRun = true;
        ++FTimesShown;
    }
    if (FEndCheckDue) {
        FEndCheckDue = false;
        ScheduleEndCheck();
    }
}

void TProgressDisplay::Finish() {
    delete FDialog;
    FLabel = kDefaultLabel;
}

void TProgressDisplay::ScheduleEndCheck() {
    QTimer::singleShot(0, this, [this] { CheckEnded(); });
}

void TProgressDisplay::CheckEnded() {
    // A shown modal dialog runs the event loop inside setValue, while the operation goes on.
    if (FInSetValue) {
        FEndCheckDue = true;
        return;
    }
    if (FDialog) Finish();
}

} // namespace qvt

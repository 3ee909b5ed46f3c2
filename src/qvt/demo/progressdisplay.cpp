#include "qvt/demo/progressdisplay.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace qvt {

namespace {

// Qt's dialog shows itself after its minimum duration, measured on its own clock; here it is
// shown only when this class says so.
class TDialog : public QProgressDialog {
public:
    using QProgressDialog::forceShow;
    using QProgressDialog::QProgressDialog;
};

TProgressDisplay::TClock MonotonicClock() {
    QElapsedTimer Timer;
    Timer.start();
    return [Timer] { return Timer.elapsed(); };
}

} // namespace

TProgressDisplay::TProgressDisplay(QWidget* Window)
    : QObject(Window), FWindow(Window), FClock(MonotonicClock()) {}

TProgressDisplay::~TProgressDisplay() {
    delete FDialog;
}

QProgressDialog* TProgressDisplay::Dialog() const {
    return FDialog;
}

void TProgressDisplay::SetClock(TClock Clock) {
    FClock = Clock ? std::move(Clock) : MonotonicClock();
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
    FDialog = new TDialog(FLabel, QString(), 0, 100, FWindow,
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FDialog->setObjectName(QStringLiteral("ProgressDialog"));
    FDialog->setWindowTitle(FWindow->windowTitle());
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setAutoReset(false);
    FDialog->setAutoClose(false);
    // Stops the timer with which the dialog would show itself.
    FDialog->reset();
    FShownThisRun = false;
    FStartedAt = FClock();
    SetValue(0);
    ScheduleEndCheck();
}

bool TProgressDisplay::ShowDue(qint64 Elapsed, int Value) {
    if (Elapsed >= kMinimumDuration) return true;
    if (Elapsed <= kEstimateAfter) return false;
    const qint64 Done = std::max(Value, 1);
    return Elapsed * (100 - Done) / Done >= kMinimumDuration;
}

void TProgressDisplay::SetValue(int Value) {
    Value = std::min(Value, 99);
    if (!FShownThisRun) {
        if (!ShowDue(FClock() - FStartedAt, Value)) {
            // The dialog's own setValue would decide on showing by its own clock.
            FDialog->findChild<QProgressBar*>()->setValue(Value);
            return;
        }
        FShownThisRun = true;
        ++FTimesShown;
        static_cast<TDialog*>(FDialog.data())->forceShow();
    }
    // A shown modal dialog runs the event loop inside setValue, so that it is drawn.
    FInSetValue = true;
    FDialog->setValue(Value);
    FInSetValue = false;
    if (FDialog && FEndCheckDue) {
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

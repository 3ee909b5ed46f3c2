// TProgressDisplay: the window's progress dialog for long loads, saves, sorts and fills, fed by
// the percentages OnPercentDone reports (0 at the start, 100 at the end, values between that may
// pass 100). The dialog is Qt's own; whether it appears is decided here, from the time the
// operation has run on this object's clock: only when the operation is expected to take longer
// than about half a second, so a quick one shows nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>

class QProgressDialog;
class QWidget;

namespace qvt {

class TProgressDisplay : public QObject {
    Q_OBJECT

public:
    // The dialog of an operation is window-modal over Window.
    explicit TProgressDisplay(QWidget* Window);
    ~TProgressDisplay() override;

    // How long an operation runs before its dialog may appear, in milliseconds.
    static constexpr int kMinimumDuration = 500;
    // From this time on, in milliseconds, the rate so far estimates the rest of the operation,
    // and the dialog appears at once when that rest takes kMinimumDuration or longer.
    static constexpr int kEstimateAfter = 50;
    // A steady clock in milliseconds; only differences between its readings count.
    using TClock = std::function<qint64()>;
    // The text above the bar unless an operation names itself.
    static inline const QString kDefaultLabel = QStringLiteral("Please wait\u2026");

    // 0 starts an operation (any value does when none runs), 100 ends it; other values move
    // the bar, held to 0 .. 99 so that only the end closes the dialog.
    void PercentDone(int Percent);
    // The text above the bar of the operation running or starting next; back to kDefaultLabel
    // when that operation ends.
    void SetLabel(const QString& Text);

    // The clock the decision to show the dialog reads; the machine's monotonic clock unless
    // replaced (an empty one puts that back). Replace it between operations only.
    void SetClock(TClock Clock);

    // The dialog of the running operation, shown or not yet; null between operations.
    QProgressDialog* Dialog() const;
    bool Running() const { return Dialog() != nullptr; }
    // How many operations have shown their dialog since construction.
    int TimesShown() const { return FTimesShown; }

private:
    void Start();
    void Finish();
    void SetValue(int Value);
    // Whether the dialog of an operation that has run Elapsed milliseconds and reached Value
    // of 100 is due: half a second has passed, or the rest is expected to take that long.
    static bool ShowDue(qint64 Elapsed, int Value);
    // Runs when the event loop is reached again: an operation that is still open then has ended
    // without reporting 100 (an error left it), and its dialog goes.
    void CheckEnded();
    void ScheduleEndCheck();

    QWidget* FWindow;
    QPointer<QProgressDialog> FDialog;
    TClock FClock;
    qint64 FStartedAt = 0;
    QString FLabel = kDefaultLabel;
    bool FInSetValue = false; // the shown dialog may run the event loop inside setValue
    bool FEndCheckDue = false;
    bool FShownThisRun = false;
    int FTimesShown = 0;
};

} // namespace qvt

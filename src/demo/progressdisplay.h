// TProgressDisplay: the window's progress dialog for long loads, saves, sorts and fills, fed by
// the percentages OnPercentDone reports (0 at the start, 100 at the end, values between that may
// pass 100). The dialog is Qt's own, with its minimum duration: it appears only when the
// operation is expected to take longer than about half a second, so a quick one shows nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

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
    // The text above the bar unless an operation names itself.
    static inline const QString kDefaultLabel = QStringLiteral("Please wait\u2026");

    // 0 starts an operation (any value does when none runs), 100 ends it; other values move
    // the bar, held to 0 .. 99 so that only the end closes the dialog.
    void PercentDone(int Percent);
    // The text above the bar of the operation running or starting next; back to kDefaultLabel
    // when that operation ends.
    void SetLabel(const QString& Text);

    // The dialog of the running operation, shown or not yet; null between operations.
    QProgressDialog* Dialog() const;
    bool Running() const { return Dialog() != nullptr; }
    // How many operations have shown their dialog since construction.
    int TimesShown() const { return FTimesShown; }

private:
    void Start();
    void Finish();
    void SetValue(int Value);
    // Runs when the event loop is reached again: an operation that is still open then has ended
    // without reporting 100 (an error left it), and its dialog goes.
    void CheckEnded();
    void ScheduleEndCheck();

    QWidget* FWindow;
    QPointer<QProgressDialog> FDialog;
    QString FLabel = kDefaultLabel;
    bool FInSetValue = false; // the shown dialog may run the event loop inside setValue
    bool FEndCheckDue = false;
    bool FShownThisRun = false;
    int FTimesShown = 0;
};

} // namespace qvt

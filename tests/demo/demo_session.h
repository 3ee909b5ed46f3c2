// The real demo program on a real (virtual) X display, driven as a user drives it: mouse clicks
// and typed keys through xdotool, Qt's own file dialogs and message boxes.
//
// Every step waits for what it causes (a window, a file, a changed picture), never for a fixed
// time. A picture of the screen is kept after every step in demo_steps/<run>/ beside the test
// (or under $QVT_DEMO_STEPS), to look at.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "demo/xserver.h"
#include "support/tempdir.h"

namespace qvt::test {

inline constexpr int kWaitMs = 60000; // the longest any step may take, on a loaded machine too

// Polls Condition until it holds or TimeoutMs has passed.
inline bool WaitUntil(const std::function<bool()>& Condition, int TimeoutMs = kWaitMs) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Condition()) {
        if (Clock.elapsed() > TimeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}

// The demo program with its window, on its own display, in an empty working folder that its
// file dialogs start in, and with a home of its own so that no settings come in or stay behind.
class TDemoSession {
public:
    // Steps names the run's own folder of pictures.
    TDemoSession(const TXServer& X, const TTempDir& Dir, const QString& Steps)
        : FX(X), FFolder(QString::fromStdString(Dir.File("files"))) {
        const QString Home = QString::fromStdString(Dir.File("home"));
        QDir().mkpath(FFolder);
        QDir().mkpath(Home);
        QProcessEnvironment Env = X.Environment();
        Env.insert("HOME", Home);
        Env.insert("XDG_CONFIG_HOME", Home + "/.config");
        Env.insert("XDG_RUNTIME_DIR", Home);
        QFile::setPermissions(Home, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        FProgram.setProcessEnvironment(Env);
        FProgram.setWorkingDirectory(FFolder);
        FProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProgram.start(QStringLiteral(QVT_DEMO_PROGRAM), {});
        FProgram.waitForStarted(10000);
        FShots = qEnvironmentVariable("QVT_DEMO_STEPS", QDir::currentPath() + "/demo_steps") +
                 QLatin1Char('/') + Steps;
        QDir(FShots).removeRecursively();
        QDir().mkpath(FShots);
    }
    // A program still running, after a failed step, is ended.
    ~TDemoSession() {
        if (FProgram.state() != QProcess::NotRunning) {
            FProgram.kill();
            FProgram.waitForFinished(10000);
        }
    }

    bool Running() const { return FProgram.state() == QProcess::Running; }
    QProcess& Program() { return FProgram; }
    std::string File(const char* Name) const {
        return (FFolder + QLatin1Char('/') + QLatin1String(Name)).toStdString();
    }

    // The id of the visible window titled exactly Title once it is there; empty after the wait.
    QString WaitForWindow(const QString& Title) const {
        const TClientRun Search = FX.Run(
            "xdotool", {"search", "--sync", "--onlyvisible", "--name", "^" + Title + "$"}, kWaitMs);
        return QString::fromStdString(Search.Out).section('\n', 0, 0);
    }
    bool IsVisible(const QString& Window) const {
        const TClientRun Info = FX.Run("xwininfo", {"-id", Window}, 10000);
        return Info.ExitCode == 0 && Info.Out.find("IsViewable") != std::string::npos;
    }
    // Waits until the keyboard goes to Window, so that no typed key lands elsewhere.
    bool WaitForFocus(const QString& Window) const {
        return WaitUntil([&] {
            return QString::fromStdString(FX.Run("xdotool", {"getwindowfocus"}, 10000).Out) ==
                   Window;
        });
    }
    bool WaitUntilGone(const QString& Window) const {
        return WaitUntil([&] { return !IsVisible(Window); });
    }

    // Window-relative clicks and keys, as the pointer and keyboard give them.
    void Click(const QString& Window, int X, int Y, int Count = 1) const {
        FX.Run("xdotool", {"mousemove", "--window", Window, QString::number(X), QString::number(Y),
                           "click", "--repeat", QString::number(Count), "--delay", "60", "1"});
    }
    void Keys(const QStringList& Keys) const { FX.Run("xdotool", QStringList{"key"} + Keys); }
    void Type(const QString& Text) const { FX.Run("xdotool", {"type", "--delay", "5", Text}); }

    // The window's picture as the screen shows it.
    QImage Picture(const QString& Window) const {
        QProcess Import;
        Import.setProcessEnvironment(FX.Environment());
        Import.start("import", {"-window", Window, "png:-"});
        if (!Import.waitForFinished(10000)) {
            Import.kill();
            Import.waitForFinished(1000);
            return {};
        }
        return QImage::fromData(Import.readAllStandardOutput(), "PNG");
    }
    // Waits until the window's picture differs from Before and then holds still.
    bool WaitForNewPicture(const QString& Window, const QImage& Before) const {
        QImage Last;
        return WaitUntil([&] {
            const QImage Now = Picture(Window);
            if (Now.isNull() || Now == Before) return false;
            const bool Still = Now == Last;
            Last = Now;
            return Still;
        });
    }
    // Keeps a picture of the whole screen as demo_steps/Name.png.
    void Shot(const QString& Name) const {
        FX.Run("import", {"-window", "root", FShots + "/" + Name + ".png"}, 10000);
    }

    // Types Name into the file dialog titled Title and confirms it with Enter.
    bool ChooseFile(const QString& Title, const QString& Name) const {
        const QString Dialog = WaitForWindow(Title);
        if (Dialog.isEmpty() || !WaitForFocus(Dialog)) return false;
        Type(Name);
        Keys({"Return"});
        return WaitUntilGone(Dialog);
    }

private:
    const TXServer& FX;
    QString FFolder;
    QString FShots;
    QProcess FProgram;
};

// The window's controls, in window coordinates, from the form's layout.
struct TPoint2 {
    int X, Y;
};
inline constexpr TPoint2 kAddCustomers{756, 24};
inline constexpr TPoint2 kLoadXML{716, 144};
inline constexpr TPoint2 kSaveXML{796, 144};
inline constexpr TPoint2 kExit{756, 480};

// A test of the demo as a user drives it: the program started on an X server of its own, its
// window shown and painted, its pictures kept in a folder named after the test. Skipped where
// the X tools are not installed.
class TDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString Tool = TXServer::MissingTool({"Xvfb", "xdotool", "import", "xwininfo"});
            !Tool.isEmpty())
            GTEST_SKIP() << Tool.toStdString() << " is not installed";
        X.emplace();
        ASSERT_TRUE(X->Ready()) << "no X server on " << X->Display().toStdString();
        const char* Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Session.emplace(*X, Dir, QString::fromUtf8(Test));
        ASSERT_TRUE(Session->Running()) << "the demo program did not start";
        Main = Session->WaitForWindow("Report List View");
        ASSERT_FALSE(Main.isEmpty()) << "the window did not appear";
        ASSERT_TRUE(WaitUntil([&] { return !(Start = Session->Picture(Main)).isNull(); }));
    }

    TTempDir Dir;
    std::optional<TXServer> X;
    std::optional<TDemoSession> Session;
    QString Main; // the window's id
    QImage Start; // its first picture
};
} // namespace qvt::test

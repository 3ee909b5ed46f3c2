// A private X server for a test, on a display it picks itself, and X clients run on it
// (xdotool, import, xwininfo); the server is stopped when the object goes.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <string>

namespace qvt::test {

struct TClientRun {
    int ExitCode = -1; // -1 when the client did not end in time or crashed
    std::string Out;   // standard output without surrounding white space
};

class TXServer {
public:
    // The longest the server may take to start and answer, on a loaded machine too.
    static constexpr int kStartMs = 30000;

    TXServer() {
        // -displayfd: the server takes a free display and writes its number to our pipe.
        FServer.start(QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        if (!FServer.waitForStarted(kStartMs)) return;
        QElapsedTimer Clock;
        Clock.start();
        while (!FServer.canReadLine() && FServer.state() == QProcess::Running &&
               Clock.elapsed() < kStartMs)
            FServer.waitForReadyRead(100);
        const QByteArray Number = FServer.readLine().trimmed();
        if (!Number.isEmpty()) FDisplay = QStringLiteral(":") + QString::fromLatin1(Number);
        while (!FDisplay.isEmpty() && FServer.state() == QProcess::Running && !Ready() &&
               Clock.elapsed() < kStartMs)
            QThread::msleep(50);
    }
    // Stops the server, by force when it does not end when asked.
    ~TXServer() {
        if (FServer.state() == QProcess::NotRunning) return;
        FServer.terminate();
        if (!FServer.waitForFinished(10000)) {
            FServer.kill();
            FServer.waitForFinished(5000);
        }
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // The tools the X tests need; empty when all are installed, else the first one missing.
    static QString MissingTool(const QStringList& Tools) {
        for (const QString& Tool : Tools)
            if (QStandardPaths::findExecutable(Tool).isEmpty()) return Tool;
        return {};
    }

    const QString& Display() const { return FDisplay; }
    bool Ready() const {
        return !FDisplay.isEmpty() && FServer.state() == QProcess::Running &&
               Run("xdotool", {"getmouselocation"}, 5000).ExitCode == 0;
    }
    // The environment of a program on this display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove("QT_QPA_PLATFORM");
        Env.remove("WAYLAND_DISPLAY");
        Env.insert("DISPLAY", FDisplay);
        return Env;
    }
    // Runs an X client on this display; one that has not ended after TimeoutMs is killed.
    TClientRun Run(const QString& Program, const QStringList& Arguments,
                   int TimeoutMs = 30000) const {
        QProcess Client;
        Client.setProcessEnvironment(Environment());
        Client.start(Program, Arguments);
        TClientRun Result;
        if (!Client.waitForFinished(TimeoutMs)) {
            Client.kill();
            Client.waitForFinished(1000);
            return Result;
        }
        if (Client.exitStatus() != QProcess::NormalExit) return Result;
        Result.ExitCode = Client.exitCode();
        Result.Out = Client.readAllStandardOutput().trimmed().toStdString();
        return Result;
    }

private:
    QString FDisplay;
    QProcess FServer;
};

} // namespace qvt::test

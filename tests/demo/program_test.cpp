// The demo program itself, started as a user starts it, without a screen: its screenshot
// option, the message when there is no display, and a bad option.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "demo/form_fixture.h"
#include "demo/xserver.h"
#include "qvt/demo/program.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

struct TRun {
    int ExitCode = -1;
    std::string Out, Err;
};

// Runs the demo program with Arguments in an environment without any display, plus Extra.
TRun RunProgram(const QStringList& Arguments, const QStringList& Extra = {}) {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Env.remove(QString::fromLatin1(Name));
    for (const QString& Pair : Extra)
        Env.insert(Pair.section('=', 0, 0), Pair.section('=', 1));
    QProcess Program;
    Program.setProcessEnvironment(Env);
    Program.start(QStringLiteral(QVT_DEMO_PROGRAM), Arguments);
    TRun Run;
    if (!Program.waitForFinished(60000)) return Run;
    Run.ExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    Run.Out = Program.readAllStandardOutput().toStdString();
    Run.Err = Program.readAllStandardError().toStdString();
    return Run;
}

using DemoProgram = test::TFormFixture;

// The program's picture of its window against this process's own window of the same start:
// row 1 of the list must be the same pixels, and this window draws row 1's customer there.
TEST_F(DemoProgram, ScreenshotShowsTheWindowWithRow1sCustomer) {
    test::TTempDir Dir;
    const std::string File = Dir.File("window.png");
    const TRun Run = RunProgram({"--screenshot", QString::fromStdString(File)});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "\"Report List View\" 838 x 503 written to " + File + "\n");
    const QImage Shot(QString::fromStdString(File));
    ASSERT_FALSE(Shot.isNull());
    EXPECT_EQ(Shot.size(), QSize(838, 503));

    const auto Customer = ExpectedCustomers(1)[0];
    ASSERT_EQ(TextsInGridRow(1), std::vector<std::string>(Customer.begin(), Customer.end()));
    const TRect Cell = Form->RL1->CellRect(0, 1);
    QWidget* Viewport = Form->RL1->viewport();
    const QRect Strip(Viewport->mapTo(Form.get(), QPoint(0, Cell.Top)),
                      QSize(Viewport->width(), Cell.Height()));
    const QImage Mine = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage Theirs = Shot.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Theirs.copy(Strip), Mine.copy(Strip));
    int Dark = 0;
    for (int X = Strip.left(); X <= Strip.right(); ++X)
        for (int Y = Strip.top(); Y <= Strip.bottom(); ++Y)
            if (qGray(Theirs.pixel(X, Y)) < 100) ++Dark;
    EXPECT_GT(Dark, 100) << "text is drawn in row 1";
}

// The real window on a real (virtual) X display: its title and client size as the window
// system reports them.
TEST(DemoProgramStart, ShowsItsWindowOnAnXDisplay) {
    if (const QString Tool = test::TXServer::MissingTool({"Xvfb", "xdotool"}); !Tool.isEmpty())
        GTEST_SKIP() << Tool.toStdString() << " is not installed";
    test::TXServer X;
    ASSERT_TRUE(X.Ready()) << "no X server on " << X.Display().toStdString();
    QProcess Program;
    Program.setProcessEnvironment(X.Environment());
    Program.start(QStringLiteral(QVT_DEMO_PROGRAM), {});
    ASSERT_TRUE(Program.waitForStarted(10000));
    const test::TClientRun Search = X.Run(
        "xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Report List View$"}, 60000);
    ASSERT_EQ(Search.ExitCode, 0) << "no window with the title appeared";
    const QString Window = QString::fromStdString(Search.Out).section('\n', 0, 0);
    EXPECT_EQ(X.Run("xdotool", {"getwindowname", Window}).Out, "Report List View");
    EXPECT_NE(X.Run("xdotool", {"getwindowgeometry", Window}).Out.find("Geometry: 838x503"),
              std::string::npos);
    Program.terminate();
    EXPECT_TRUE(Program.waitForFinished(10000));
}

TEST(DemoProgramStart, SaysSoInOneLineWithoutADisplay) {
    const TRun Run = RunProgram({});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, std::string(kNoDisplayMessage) + "\n");
    EXPECT_EQ(Run.Out, "");
}

TEST(DemoProgramStart, RejectsAnUnknownOptionWithItsUsage) {
    for (const QStringList& Arguments : {QStringList{"--bogus"}, QStringList{"--screenshot"},
                                         QStringList{"--screenshot", "a.png", "--startup-time"}}) {
        const TRun Run = RunProgram(Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << Arguments.join(' ').toStdString();
        EXPECT_EQ(Run.Err.rfind("usage: qvtdemo", 0), 0u) << Run.Err;
    }
}

TEST(DemoProgramStart, ReportsAScreenshotItCannotWrite) {
    const TRun Run = RunProgram({"--screenshot", "/nonexistent-folder/window.png"});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_NE(Run.Err.find("cannot write /nonexistent-folder/window.png"), std::string::npos)
        << Run.Err;
}

} // namespace
} // namespace qvt

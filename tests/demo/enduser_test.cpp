// The real demo program on a real (virtual) X display, driven as a user drives it: mouse clicks
// and typed keys through xdotool, Qt's own file dialogs and message boxes. Then the files it
// saved are read back with the report data object and compared with what the clicks asked for.
//
// Every step waits for what it causes (a window, a file, a changed picture), never for a fixed
// time. A picture of the screen is kept after every step in demo_steps/ beside the test (or in
// $QVT_DEMO_STEPS), to look at.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "demo/xserver.h"
#include "qvt/demo/customers.h"
#include "qvt/platform/random.h"
#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

constexpr int kWaitMs = 60000; // the longest any step may take, on a loaded machine too

// Polls Condition until it holds or TimeoutMs has passed.
bool WaitUntil(const std::function<bool()>& Condition, int TimeoutMs = kWaitMs) {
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
    explicit TDemoSession(const test::TXServer& X, const test::TTempDir& Dir)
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
        FShots = qEnvironmentVariable("QVT_DEMO_STEPS", QDir::currentPath() + "/demo_steps");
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
        const test::TClientRun Search = FX.Run(
            "xdotool", {"search", "--sync", "--onlyvisible", "--name", "^" + Title + "$"}, kWaitMs);
        return QString::fromStdString(Search.Out).section('\n', 0, 0);
    }
    bool IsVisible(const QString& Window) const {
        const test::TClientRun Info = FX.Run("xwininfo", {"-id", Window}, 10000);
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
    const test::TXServer& FX;
    QString FFolder;
    QString FShots;
    QProcess FProgram;
};

// The window's controls, in window coordinates, from the form's layout.
struct TPoint2 {
    int X, Y;
};
constexpr TPoint2 kAddCustomers{756, 24};
constexpr TPoint2 kLoadXML{716, 144};
constexpr TPoint2 kSaveXML{796, 144};
constexpr TPoint2 kExit{756, 480};
// The list starts at (8, 24): a 20-pixel header row, then rows of 18 pixels; column 3 (Last
// Name) starts 56 + 94 pixels in.
constexpr TPoint2 kLastNameHeader{8 + 56 + 94 + 40, 24 + 10};
constexpr int kEditedRow = 3;
constexpr TPoint2 kEditedRowFirstName{8 + 56 + 40, 24 + 20 + (kEditedRow - 1) * 18 + 9};

std::vector<std::vector<std::string>> RowsOf(const TRLData& Data) {
    std::vector<std::vector<std::string>> Rows;
    for (int R = 1; R <= Data.NrOfRows(); ++R) {
        std::vector<std::string> Row;
        for (int C = 1; C <= Data.NrOfColumns(); ++C)
            Row.push_back(Data.GetCell(C, R));
        Rows.push_back(Row);
    }
    return Rows;
}

// The customers a fresh run shows after start and one click on "Add 100 customers".
std::multiset<std::vector<std::string>> Customers(int Count) {
    TRandom Random(kProgramSeed);
    std::multiset<std::vector<std::string>> Result;
    for (int N = 1; N <= Count; ++N) {
        const TCustomerCells Cells = DrawCustomer(N, Random);
        Result.insert(std::vector<std::string>(Cells.begin(), Cells.end()));
    }
    return Result;
}

TEST(DemoAsAUserDrivesIt, SortsSavesLoadsEditsAndReportsAFailedSave) {
    if (const QString Tool = test::TXServer::MissingTool({"Xvfb", "xdotool", "import", "xwininfo"});
        !Tool.isEmpty())
        GTEST_SKIP() << Tool.toStdString() << " is not installed";
    test::TXServer X;
    ASSERT_TRUE(X.Ready()) << "no X server on " << X.Display().toStdString();
    test::TTempDir Dir;
    TDemoSession Demo(X, Dir);
    ASSERT_TRUE(Demo.Running()) << "the demo program did not start";

    const QString Main = Demo.WaitForWindow("Report List View");
    ASSERT_FALSE(Main.isEmpty()) << "the window did not appear";
    QImage Before;
    ASSERT_TRUE(WaitUntil([&] { return !(Before = Demo.Picture(Main)).isNull(); }));
    Demo.Shot("01-start");

    // 125 customers, then sorted by a click on the "Last Name" header.
    Demo.Click(Main, kAddCustomers.X, kAddCustomers.Y);
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before)) << "no new rows shown";
    Demo.Shot("02-added-100");
    Before = Demo.Picture(Main);
    Demo.Click(Main, kLastNameHeader.X, kLastNameHeader.Y);
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before)) << "the header click changed nothing";
    Demo.Shot("03-sorted-by-last-name");

    // Saved as "first": the extension ".xml" is added.
    Demo.Click(Main, kSaveXML.X, kSaveXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Save As", "first"));
    ASSERT_TRUE(
        WaitUntil([&] { return QFile::exists(QString::fromStdString(Demo.File("first.xml"))); }));
    Demo.Shot("04-saved-first");

    // 100 more, then the saved file loaded back through the open dialog: 125 rows again.
    Before = Demo.Picture(Main);
    Demo.Click(Main, kAddCustomers.X, kAddCustomers.Y);
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before));
    Demo.Shot("05-added-another-100");
    Before = Demo.Picture(Main);
    Demo.Click(Main, kLoadXML.X, kLoadXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Open", "first.xml"));
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before)) << "loading changed nothing";
    Demo.Shot("06-loaded-first");

    // The row editor on a double click: the first name changed, confirmed with Enter.
    Demo.Click(Main, kEditedRowFirstName.X, kEditedRowFirstName.Y, 2);
    const QString Editor = Demo.WaitForWindow("Editing Row " + QString::number(kEditedRow));
    ASSERT_FALSE(Editor.isEmpty()) << "no row editor";
    ASSERT_TRUE(Demo.WaitForFocus(Editor));
    Demo.Shot("07-row-editor");
    Before = Demo.Picture(Main);
    Demo.Keys({"Tab", "ctrl+a"}); // from the number field to the first name
    Demo.Type("Zebediah");
    Demo.Shot("08-row-editor-changed");
    Demo.Keys({"Return"});
    ASSERT_TRUE(Demo.WaitUntilGone(Editor));
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before)) << "the edit is not shown";
    Demo.Shot("09-edited");

    // Saved again, as "second.txt": written as "second.xml".
    Demo.Click(Main, kSaveXML.X, kSaveXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Save As", "second.txt"));
    ASSERT_TRUE(
        WaitUntil([&] { return QFile::exists(QString::fromStdString(Demo.File("second.xml"))); }));

    // A save into a folder that does not exist: an error box with the file and the reason.
    Demo.Click(Main, kSaveXML.X, kSaveXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Save As", "missing-folder/third.xml"));
    const QString ErrorBox = Demo.WaitForWindow("Save XML");
    ASSERT_FALSE(ErrorBox.isEmpty()) << "no error box";
    ASSERT_TRUE(Demo.WaitForFocus(ErrorBox));
    Demo.Shot("10-failed-save");
    Demo.Keys({"Return"});
    ASSERT_TRUE(Demo.WaitUntilGone(ErrorBox));
    EXPECT_TRUE(Demo.Running()) << "the failed save ended the program";
    EXPECT_TRUE(Demo.IsVisible(Main));
    Demo.Shot("11-after-failed-save");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Demo.File("missing-folder"))));

    // The program still answers: Exit ends it normally.
    Demo.Click(Main, kExit.X, kExit.Y);
    EXPECT_TRUE(Demo.Program().waitForFinished(kWaitMs));
    EXPECT_EQ(Demo.Program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Demo.Program().exitCode(), 0);

    // The first file: the report's lines, 125 customers sorted by last name, as the first click
    // sorts (descending), letters folded A to Z.
    const std::string First = test::ReadWholeFile(Demo.File("first.xml"));
    EXPECT_EQ(First.rfind("<?xml version=\"1.0\"?>\r\n\r\n<!-- TRLData / QvtWidget -->\r\n"
                          "<replist sig=\"QvtWidget\" vers=\"1060\" id=\"TestRepList\">\r\n",
                          0),
              0u)
        << First.substr(0, 200);
    for (const char* Line : {"<numcols>6</numcols>\r\n", "<numrows>125</numrows>\r\n",
                             "<colname ix=\"3\">Last Name</colname>\r\n",
                             "<columnformat ix=\"6\">[dyyyy-MM-dd][120]</columnformat>\r\n"})
        EXPECT_NE(First.find(Line), std::string::npos) << Line;
    EXPECT_EQ(First.substr(First.size() - 12), "</replist>\r\n");
    TRLData Saved, Resaved;
    ASSERT_TRUE(Saved.LoadXMLFile(Demo.File("first.xml"), "TestRepList"));
    ASSERT_EQ(Saved.NrOfRows(), 125);
    const auto FirstRows = RowsOf(Saved);
    EXPECT_EQ(std::multiset(FirstRows.begin(), FirstRows.end()), Customers(125));
    for (std::size_t R = 1; R < FirstRows.size(); ++R)
        EXPECT_GE(LowerCaseAZ(FirstRows[R - 1][2]), LowerCaseAZ(FirstRows[R][2])) << "row " << R;

    // The second file: the loaded 125 rows in the same order, one first name changed.
    ASSERT_TRUE(Resaved.LoadXMLFile(Demo.File("second.xml"), "TestRepList"));
    ASSERT_EQ(Resaved.NrOfRows(), 125);
    auto Expected = FirstRows;
    Expected[kEditedRow - 1][1] = "Zebediah";
    EXPECT_EQ(RowsOf(Resaved), Expected);
    // Nothing else was written: no "second.txt", no temporary file left by the failed save.
    EXPECT_EQ(QDir(QString::fromStdString(Demo.File("")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"first.xml", "second.xml"}));
}

} // namespace
} // namespace qvt

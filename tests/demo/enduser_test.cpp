// The real demo program on a real (virtual) X display, driven as a user drives it: mouse clicks
// and typed keys through xdotool, Qt's own file dialogs and message boxes. Then the files it
// saved are read back with the report data object and compared with what the clicks asked for.
//
// The session and its helpers: demo_session.h.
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

#include "demo/demo_session.h"
#include "demo/xserver.h"
#include "qvt/demo/customers.h"
#include "qvt/platform/random.h"
#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::kAddCustomers;
using test::kExit;
using test::kLoadXML;
using test::kSaveXML;
using test::kWaitMs;
using test::TDemoSession;
using test::TPoint2;
using test::WaitUntil;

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

class DemoAsAUserDrivesIt : public test::TDemoTest {};

TEST_F(DemoAsAUserDrivesIt, SortsSavesLoadsEditsAndReportsAFailedSave) {
    TDemoSession& Demo = *Session;
    QImage Before = Start;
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

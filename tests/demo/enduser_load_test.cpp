// The real demo program on an X display loads a report file cut in half, as a user picks it in
// the open dialog: the error box comes, and once it is closed the list still shows what it
// showed, and saving it writes the same file as before the load. The session: demo_session.h.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <string>

#include "demo/demo_session.h"
#include "demo/xserver.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::kAddCustomers;
using test::kExit;
using test::kLoadXML;
using test::kSaveXML;
using test::kWaitMs;
using test::TDemoSession;
using test::WaitUntil;

// The list's place in the window, from the form's layout.
const QRect kList(8, 24, 665, 473);

class DemoAsAUserLoadsACutFile : public test::TDemoTest {};

TEST_F(DemoAsAUserLoadsACutFile, SeesTheErrorBoxAndKeepsTheList) {
    TDemoSession& Demo = *Session;
    const QImage Before = Start;

    // 125 customers, saved; then the file's first half, cut inside a cell, as another file.
    Demo.Click(Main, kAddCustomers.X, kAddCustomers.Y);
    ASSERT_TRUE(Demo.WaitForNewPicture(Main, Before)) << "no new rows shown";
    Demo.Click(Main, kSaveXML.X, kSaveXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Save As", "before"));
    const QString Saved = QString::fromStdString(Demo.File("before.xml"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Saved); }));
    std::string Whole;
    ASSERT_TRUE(WaitUntil([&] {
        Whole = test::ReadWholeFile(Demo.File("before.xml"));
        return Whole.size() > 1000 && Whole.find("</replist>") != std::string::npos;
    }));
    test::WriteWholeFile(Demo.File("cut.xml"),
                         Whole.substr(0, Whole.find("</cell>", Whole.size() / 2) + 3));
    Demo.Shot("01-saved");
    const QImage ListBefore = Demo.Picture(Main).copy(kList);
    ASSERT_FALSE(ListBefore.isNull());

    // The cut file through the open dialog: the error box, answered with Enter.
    Demo.Click(Main, kLoadXML.X, kLoadXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Open", "cut.xml"));
    const QString ErrorBox = Demo.WaitForWindow("Error");
    ASSERT_FALSE(ErrorBox.isEmpty()) << "no error box";
    ASSERT_TRUE(Demo.WaitForFocus(ErrorBox));
    Demo.Shot("02-error-box");
    Demo.Keys({"Return"});
    ASSERT_TRUE(Demo.WaitUntilGone(ErrorBox));
    Demo.Shot("03-after-the-error-box");

    // The list shows what it showed, and saving it writes the same file.
    EXPECT_TRUE(WaitUntil([&] { return Demo.Picture(Main).copy(kList) == ListBefore; }, 10000))
        << "the list changed";
    Demo.Click(Main, kSaveXML.X, kSaveXML.Y);
    ASSERT_TRUE(Demo.ChooseFile("Save As", "after"));
    ASSERT_TRUE(WaitUntil([&] {
        return test::ReadWholeFile(Demo.File("after.xml")).find("</replist>") != std::string::npos;
    }));
    EXPECT_EQ(test::ReadWholeFile(Demo.File("after.xml")), Whole);

    Demo.Click(Main, kExit.X, kExit.Y);
    EXPECT_TRUE(Demo.Program().waitForFinished(kWaitMs));
    EXPECT_EQ(Demo.Program().exitCode(), 0);
}

} // namespace
} // namespace qvt

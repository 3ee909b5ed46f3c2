// The demo's progress dialog: shown for a load, save or sort that runs longer than about half a
// second, never for a quick one, and gone once the operation ends. The display reads a clock
// the test advances itself, so that how long an operation takes does not depend on the load of
// the machine.
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <chrono>
#include <functional>

#include "demo/form_fixture.h"
#include "qvt/demo/progressdisplay.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

class DemoProgress : public test::TFormFixture {
protected:
    void SetUp() override {
        TFormFixture::SetUp();
        Form->Progress()->SetClock([this] { return Now; });
    }

    // What the dialog did during one operation, watched from the list's progress event.
    struct TWatch {
        int Calls = 0;
        bool SeenVisible = false;
        bool SeenModal = false;
        bool SeenCancelButton = false;
        QString Label;
    };

    // Runs Operation with the demo's own progress handler in place, observing the dialog after
    // every report; the clock moves on by StepDelay after each report, as a slow disk or a big
    // report would make it.
    TWatch Run(const std::function<void()>& Operation, std::chrono::milliseconds StepDelay) {
        TWatch Watch;
        const TOnPercentDoneEvent Demo = Form->RL1->OnPercentDone;
        Form->RL1->OnPercentDone = [&](TObject* Sender, int Percent) {
            Demo(Sender, Percent);
            ++Watch.Calls;
            if (QProgressDialog* Dialog = Form->Progress()->Dialog();
                Dialog && Dialog->isVisible()) {
                Watch.SeenVisible = true;
                Watch.SeenModal |= Dialog->windowModality() == Qt::WindowModal;
                Watch.SeenCancelButton |= Dialog->findChild<QPushButton*>() != nullptr;
                Watch.Label = Dialog->findChild<QLabel*>()->text();
            }
            Now += StepDelay.count();
        };
        Operation();
        Form->RL1->OnPercentDone = Demo;
        return Watch;
    }

    // The list with Count customers, saved to File.
    void SaveCustomers(int Count, const std::string& File) {
        Form->AddCustomers(Count - Form->RL1->NrOfRows());
        Form->RL1->StoreXMLFile(File, "TestRepList");
    }

    test::TTempDir Dir;
    qint64 Now = 1000; // the display's clock, in milliseconds
};

TEST_F(DemoProgress, ShowsTheDialogForALongLoadSaveAndSort) {
    const std::string File = Dir.File("big.xml");
    SaveCustomers(2000, File);
    using std::chrono::milliseconds;
    // Each step's delay makes the operation take more than twice the dialog's minimum duration.
    const struct {
        const char* Name;
        milliseconds StepDelay;
        std::function<void()> Operation;
    } Cases[] = {
        {"load", milliseconds(15), [&] { ASSERT_TRUE(Form->RL1->LoadXMLFile(File, "")); }},
        {"save", milliseconds(15),
         [&] { Form->RL1->StoreXMLFile(Dir.File("copy.xml"), "TestRepList"); }},
        {"sort", milliseconds(50), [&] { Form->RL1->SortByColumn(3, 0, true); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const int Shown = Form->Progress()->TimesShown();
        const TWatch Watch = Run(C.Operation, C.StepDelay);
        ASSERT_GT(Watch.Calls * C.StepDelay.count(), 2 * TProgressDisplay::kMinimumDuration)
            << "the operation reports often enough to run long";
        EXPECT_TRUE(Watch.SeenVisible);
        EXPECT_TRUE(Watch.SeenModal) << "the window waits for the operation";
        EXPECT_FALSE(Watch.SeenCancelButton) << "nothing can stop the operation half way";
        EXPECT_EQ(Watch.Label, TProgressDisplay::kDefaultLabel);
        EXPECT_EQ(Form->Progress()->TimesShown(), Shown + 1);
        EXPECT_EQ(Form->Progress()->Dialog(), nullptr) << "the dialog goes with the operation";
    }
    EXPECT_EQ(Form->RL1->NrOfRows(), 2000);
}

TEST_F(DemoProgress, ShowsNothingForAQuickLoadSaveOrSort) {
    const std::string File = Dir.File("small.xml");
    Form->RL1->StoreXMLFile(File, "TestRepList");
    const struct {
        const char* Name;
        std::function<void()> Operation;
    } Cases[] = {
        {"load", [&] { ASSERT_TRUE(Form->RL1->LoadXMLFile(File, "")); }},
        {"save", [&] { Form->RL1->StoreXMLFile(Dir.File("copy.xml"), "TestRepList"); }},
        {"sort", [&] { Form->RL1->SortByColumn(3, 0, true); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A millisecond between reports: each operation takes about a tenth of a second.
        const TWatch Watch = Run(C.Operation, std::chrono::milliseconds(1));
        EXPECT_LT(Watch.Calls, 2 * TProgressDisplay::kMinimumDuration / 10);
        EXPECT_GE(Watch.Calls, 2) << "the operation reports its start and its end";
        EXPECT_FALSE(Watch.SeenVisible);
        EXPECT_EQ(Form->Progress()->Dialog(), nullptr);
    }
    EXPECT_EQ(Form->Progress()->TimesShown(), 0);
    EXPECT_EQ(Form->RL1->NrOfRows(), 25);
}

// The decision at one report of an operation started at the clock's time 0.
TEST_F(DemoProgress, ShowsOnceHalfASecondHasPassedOrTheRestIsExpectedToTakeThatLong) {
    const struct {
        qint64 Elapsed;
        int Percent;
        bool Shown;
    } Cases[] = {
        {50, 1, false},    // too early to tell, however slow so far
        {51, 0, true},     // nothing done yet
        {60, 10, true},    // the rest: 540 ms
        {60, 20, false},   // the rest: 240 ms
        {250, 33, true},   // the rest: 508 ms
        {250, 34, false},  // the rest: 485 ms
        {499, 99, false},  //
        {500, 99, true},   // half a second has passed
        {400, 130, false}, // a sort's passes beyond 100 count as 99
    };
    TProgressDisplay& Progress = *Form->Progress();
    int Shown = 0;
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Elapsed << " ms, " << C.Percent << " %");
        const qint64 Start = Now;
        Progress.PercentDone(0);
        ASSERT_TRUE(Progress.Running());
        EXPECT_FALSE(Progress.Dialog()->isVisible()) << "not at the start";
        Now = Start + C.Elapsed;
        Progress.PercentDone(C.Percent);
        EXPECT_EQ(Progress.Dialog()->isVisible(), C.Shown);
        EXPECT_EQ(Progress.Dialog()->value(), std::min(C.Percent, 99));
        Shown += C.Shown;
        EXPECT_EQ(Progress.TimesShown(), Shown);
        Progress.PercentDone(100);
        EXPECT_FALSE(Progress.Running());
    }
    // A dialog that has appeared stays until the end, though the rest is then quick.
    Progress.PercentDone(0);
    Now += 60;
    Progress.PercentDone(10);
    Now += 1;
    Progress.PercentDone(98);
    EXPECT_TRUE(Progress.Dialog()->isVisible());
    Progress.PercentDone(100);
}

TEST_F(DemoProgress, KeepsTheDialogUntilTheEndThoughTheValuesPass100) {
    TProgressDisplay& Progress = *Form->Progress();
    Progress.PercentDone(0);
    ASSERT_TRUE(Progress.Running());
    // A sort reports passes over the rows, which may add up to more than 100 before its end.
    Progress.PercentDone(130);
    ASSERT_TRUE(Progress.Running());
    EXPECT_EQ(Progress.Dialog()->value(), 99);
    EXPECT_EQ(Progress.Dialog()->maximum(), 100);
    Progress.PercentDone(100);
    EXPECT_FALSE(Progress.Running());
}

TEST_F(DemoProgress, DropsTheDialogOfAnOperationThatEndedWithoutReporting100) {
    TProgressDisplay& Progress = *Form->Progress();
    // An error raised half way leaves the operation without its end.
    Progress.PercentDone(0);
    Progress.PercentDone(40);
    ASSERT_TRUE(Progress.Running());
    QApplication::processEvents();
    EXPECT_FALSE(Progress.Running()) << "the window is back in its event loop";
    // The next operation starts a dialog of its own, with its own label.
    Progress.SetLabel("Counting");
    Progress.PercentDone(0);
    ASSERT_TRUE(Progress.Running());
    EXPECT_EQ(Progress.Dialog()->labelText(), "Counting");
    Progress.PercentDone(100);
    Progress.PercentDone(0);
    EXPECT_EQ(Progress.Dialog()->labelText(), TProgressDisplay::kDefaultLabel);
    Progress.PercentDone(100);
}

} // namespace
} // namespace qvt

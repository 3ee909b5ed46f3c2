// The real demo program on a virtual X display, driven by the Tab key through xdotool: the
// keyboard goes through the window from top left to bottom right and back to the list, and at
// each step exactly the control that has the focus shows it.
//
// The session and its helpers: demo_session.h.
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <string>

#include "demo/demo_session.h"
#include "demo/xserver.h"

namespace qvt {
namespace {

using test::TDemoTest;

struct TStop {
    const char* Name;
    QRect Bounds; // in the window, from the form
};

// The Tab order, the list (focused at start) last.
const TStop kStops[] = {
    {"Add 100 customers", {680, 8, 153, 33}},
    {"Unsort", {680, 48, 153, 33}},
    {"Checked Column 1", {680, 88, 153, 33}},
    {"Load XML", {680, 128, 73, 33}},
    {"Save XML", {760, 128, 73, 33}},
    {"Text Color", {680, 192, 153, 22}},
    {"Background Color 1", {680, 240, 129, 22}},
    {"first ...", {812, 240, 21, 22}},
    {"Background Color 2", {680, 288, 129, 22}},
    {"second ...", {812, 288, 21, 22}},
    {"Background Pattern", {680, 338, 153, 17}},
    {"Vertical Lines", {680, 368, 128, 17}},
    {"Horizontal Lines", {680, 384, 128, 17}},
    {"Exit", {680, 464, 153, 33}},
    {"the list", {8, 24, 665, 473}},
};

class DemoAsAUserTabsThroughTheWindow : public TDemoTest {};

TEST_F(DemoAsAUserTabsThroughTheWindow, FromTopLeftToBottomRightAndEachControlShowsFocus) {
    X->Run("xdotool", {"windowfocus", Main});
    ASSERT_TRUE(Session->WaitForFocus(Main));
    // The window as it starts, once its first paints are done (the ring around the focused
    // list comes with the focus, which a slow build may paint after the rest).
    QImage Before;
    ASSERT_TRUE(test::WaitUntil([&] {
        const QImage Now = Session->Picture(Main);
        const bool Still = !Now.isNull() && Now == Before;
        Before = Now;
        return Still;
    }));
    const QImage Start = Before;
    for (const TStop& Stop : kStops) {
        SCOPED_TRACE(Stop.Name);
        Session->Keys({"Tab"});
        ASSERT_TRUE(Session->WaitForNewPicture(Main, Before)) << "nothing shows the focus";
        const QImage Now = Session->Picture(Main);
        // The control that has it shows it, in or just around its bounds...
        const QRect Around = Stop.Bounds.adjusted(-3, -3, 3, 3);
        EXPECT_NE(Now.copy(Around), Before.copy(Around));
        // ...and the others look as at start (inside their bounds: the two check boxes
        // overlap by a pixel).
        for (const TStop& Other : kStops) {
            if (&Other == &Stop) continue;
            const QRect Inside = Other.Bounds.adjusted(1, 1, -1, -1);
            EXPECT_EQ(Now.copy(Inside), Start.copy(Inside)) << Other.Name;
        }
        Before = Now;
    }
    // Round once, the window comes back to how it started, the focus in the list. The last Tab
    // repaints two controls, which a slow build may show one after the other.
    EXPECT_TRUE(test::WaitUntil([&] { return Session->Picture(Main) == Start; }))
        << "the window does not come back to how it started";
}

} // namespace
} // namespace qvt

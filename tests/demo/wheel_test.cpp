// The wheel over the demo's list: one row per notch, held between the first row and the row
// where the last one comes fully into view, without moving the current row.
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "demo/form_fixture.h"

namespace qvt {
namespace {

using DemoWheel = test::TFormFixture;

// Turns the wheel over the list by Notches (positive away from the user, which scrolls up).
void Turn(TReportListView* List, int Notches) {
    QWidget* Viewport = List->viewport();
    const QPointF At(Viewport->width() / 2.0, Viewport->height() / 2.0);
    QWheelEvent Event(At, Viewport->mapToGlobal(At), QPoint(), QPoint(0, 120 * Notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport, &Event);
}

TEST_F(DemoWheel, ScrollsTheListOneRowPerNotch) {
    QTest::mouseClick(Form->BButAddRow, Qt::LeftButton);
    TReportListView* List = Form->RL1;
    ASSERT_EQ(List->NrOfRows(), 125);
    // The row a user has fully in view at the bottom when the list is scrolled to its end.
    const int Last = List->verticalScrollBar()->maximum() - List->HeaderRowCount() + 1;
    ASSERT_GT(Last, 90) << "125 rows do not fit the list";
    ASSERT_LT(Last, 125);

    struct TCase {
        int Start;
        int Notches; // negative: towards the user, down the list
        int Expected;
    };
    const TCase Cases[] = {
        {1, -1, 2}, {1, -3, 4},       {10, 1, 9},           {10, 4, 6},          {1, 1, 1},
        {3, 5, 1},  {Last, -1, Last}, {Last - 2, -5, Last}, {Last, 1, Last - 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "from " << C.Start << ", " << C.Notches << " notches");
        List->SetTopRow(C.Start);
        ASSERT_EQ(List->TopRow(), C.Start);
        const TGridRect Current = List->Selection();
        Turn(List, C.Notches);
        EXPECT_EQ(List->TopRow(), C.Expected);
        EXPECT_EQ(List->verticalScrollBar()->value(), C.Expected + List->HeaderRowCount() - 1)
            << "the scroll bar follows";
        EXPECT_EQ(List->Selection(), Current) << "the current row stays where it was";
    }
}

} // namespace
} // namespace qvt

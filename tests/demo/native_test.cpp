// The demo window with Qt's look and keys, as --native makes it: the list's and selectors'
// NativeLook on, the palette's colours in the selectors, the wheel left to the list, and a
// window that may be made larger (never smaller than its form), the list growing with it.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "qvt/colsel/colsel.h"
#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/random.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt {
namespace {

void Show(TForm1& Form) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QApplication::processEvents();
}

void WheelDown(TReportListView& List) {
    const QPointF P(100, 100);
    QWheelEvent E(P, List.viewport()->mapToGlobal(P), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(List.viewport(), &E);
}

TEST(DemoNative, TakesThePalettesColoursAndLeavesTheWheelToTheList) {
    ProgramRandom().SetSeed(kProgramSeed);
    TForm1 Form;
    Form.UseNativeLook();
    Show(Form);
    TReportListView& List = *Form.RL1;
    EXPECT_TRUE(List.NativeLook());
    EXPECT_TRUE(Form.CSText->NativeLook());
    for (int Role = TReportListView::TextColor; Role <= TReportListView::EmptyMsgColor; ++Role)
        EXPECT_FALSE(List.IsColorSet(TReportListView::ColorRole(Role))) << Role;
    EXPECT_EQ(Form.CSBkg1->SelColor(),
              FromQColor(List.EffectiveColor(TReportListView::BkgdNormalColor)));
    EXPECT_EQ(List.EffectiveColor(TReportListView::BkgdNormalColor),
              List.palette().color(QPalette::Inactive, QPalette::Base));
    // A colour the user picks wins over the palette.
    emit Form.CSText->activated(9); // as the mouse or keys pick entry 10, clRed
    EXPECT_TRUE(List.IsColorSet(TReportListView::TextColor));
    EXPECT_EQ(List.ColorText(), clRed);

    Form.BButAddRow->click(); // 125 customers: more than fit
    EXPECT_EQ(List.TopRow(), 1);
    WheelDown(List);
    EXPECT_EQ(List.TopRow(), 1 + QApplication::wheelScrollLines());
}

TEST(DemoNative, TheWindowGrowsAndTheListWithItButNeverBelowTheFormSize) {
    ProgramRandom().SetSeed(kProgramSeed);
    TForm1 Form;
    Form.UseNativeLook();
    Show(Form);
    const QSize List = Form.RL1->size();
    const QPoint Add = Form.BButAddRow->pos(), Exit = Form.BButExit->pos();
    Form.resize(Form.width() + 160, Form.height() + 90);
    QApplication::processEvents();
    EXPECT_EQ(Form.RL1->size(), List + QSize(160, 90));
    EXPECT_EQ(Form.RL1->pos(), QPoint(8, 24));
    EXPECT_EQ(Form.BButAddRow->pos(), Add + QPoint(160, 0)); // the commands stay at the right
    EXPECT_EQ(Form.BButExit->pos(), Exit + QPoint(160, 90)); // Exit at the bottom right
    Form.resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(Form.size(), QSize(838, 503));
    EXPECT_EQ(Form.RL1->size(), List);
}

TEST(DemoNative, WithoutItTheWindowKeepsItsFixedSize) {
    ProgramRandom().SetSeed(kProgramSeed);
    TForm1 Form;
    Show(Form);
    EXPECT_FALSE(Form.RL1->NativeLook());
    Form.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(Form.size(), QSize(838, 503));
    EXPECT_EQ(Form.RL1->size(), QSize(665, 473));
}

} // namespace
} // namespace qvt

// The colour selector's Qt surface: changed() right after OnChange, with the selection the
// event saw, and the QColor and QString conveniences.
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/colsel/colsel.h"

namespace qvt {
namespace {

TEST(ColSelSignals, ChangedFollowsOnChangeOnlyWhenTheSelectionMoves) {
    TColSel Sel;
    Sel.SetNumColors(20);
    Sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sel));
    Sel.setFocus();
    std::vector<std::string> Log;
    Sel.OnChange = [&](TObject*) { Log.push_back("E " + std::to_string(Sel.SelIndex())); };
    QObject::connect(&Sel, &TColSel::changed,
                     [&] { Log.push_back("S " + std::to_string(Sel.SelIndex())); });
    QTest::keyClick(&Sel, Qt::Key_Down);
    emit Sel.activated(1); // the same item again: no change
    QTest::keyClick(&Sel, Qt::Key_Down);
    EXPECT_EQ(Log, (std::vector<std::string>{"E 2", "S 2", "E 3", "S 3"}));
}

TEST(ColSelSignals, ConveniencesConvertColoursAndNames) {
    TColSel Sel;
    Sel.SetNumColors(20);
    Sel.setSelColor(QColor(Qt::green));
    EXPECT_EQ(Sel.SelColor(), clLime);
    EXPECT_EQ(Sel.selColor(), QColor(0, 255, 0));
    EXPECT_EQ(Sel.name(Sel.SelIndex()), QString::fromStdString(Sel.Names(Sel.SelIndex())));
    Sel.setSelColor(QColor(0x12, 0x34, 0x56)); // no entry has it: the selected one takes it
    EXPECT_EQ(Sel.SelColor(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(Sel.selColor(), QColor(0x12, 0x34, 0x56));
}

} // namespace
} // namespace qvt

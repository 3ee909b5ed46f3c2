// The context menu of the demo's list: where it opens, its entries and what they do.
#include <QAction>
#include <QContextMenuEvent>
#include <QProgressDialog>

#include "demo/listmenu.h"
#include "demo/progressdisplay.h"
#include "form_fixture.h"

namespace qvt {
namespace {

class DemoListMenu : public test::TFormFixture {
protected:
    // A right click at Pos in the list's viewport; answers the menu it opened.
    TListMenu* RightClick(QPoint Pos) {
        QWidget* Viewport = Form->RL1->viewport();
        QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Viewport->mapToGlobal(Pos));
        QApplication::sendEvent(Viewport, &Event);
        QApplication::processEvents();
        return Form->ListMenu();
    }

    // The entries of the menu as it shows them, separators as "-".
    static std::vector<std::string> Entries(const QMenu* Menu) {
        std::vector<std::string> Result;
        for (const QAction* A : Menu->actions())
            Result.push_back(A->isSeparator() ? "-" : A->text().toStdString());
        return Result;
    }
};

TEST_F(DemoListMenu, OpensAtTheRightClickWithItsEntries) {
    const QPoint At(120, 60);
    TListMenu* Menu = RightClick(At);
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->isVisible());
    EXPECT_EQ(Menu->pos(), Form->RL1->viewport()->mapToGlobal(At));
    EXPECT_EQ(Entries(Menu),
              (std::vector<std::string>{"&Copy\tCtrl+C", "-", "Export &HTML\u2026",
                                        "Export C&SV\u2026", "-", "&Filter\u2026", "C&lear Filter",
                                        "-", "Add 1,000,000 customers"}));
    QTest::keyClick(Menu, Qt::Key_Escape);
    EXPECT_FALSE(Menu->isVisible());
    EXPECT_EQ(Form->RL1->NrOfRows(), 25) << "closing the menu does nothing";
}

// Customers First, Middle and Last as the program's generator draws them after the 25 of the
// start, without keeping the million in between.
std::vector<TCustomerCells> CustomersAt(const std::vector<int>& Numbers) {
    TRandom Random(kProgramSeed);
    std::vector<TCustomerCells> Result;
    for (int N = 1; N <= Numbers.back(); ++N) {
        TCustomerCells Cells = DrawCustomer(N, Random);
        if (std::find(Numbers.begin(), Numbers.end(), N) != Numbers.end())
            Result.push_back(std::move(Cells));
    }
    return Result;
}

TEST_F(DemoListMenu, AddsAMillionCustomersNumberedOnInOnePaint) {
    TListMenu* Menu = RightClick({40, 40});
    const int Paints = Form->RL1->PaintCount();
    Menu->ActAddMillion->trigger();
    ASSERT_EQ(Form->RL1->NrOfRows(), 25 + TListMenu::kMillion);
    EXPECT_EQ(Form->RL1->PaintCount() - Paints, 1);
    const std::vector<int> Numbers = {1, 25, 26, 500000, 25 + TListMenu::kMillion};
    const std::vector<TCustomerCells> Expected = CustomersAt(Numbers);
    for (std::size_t I = 0; I < Numbers.size(); ++I)
        EXPECT_EQ(Row(Numbers[I]), Expected[I]) << "row " << Numbers[I];
    EXPECT_FALSE(Form->Progress()->Running());
    EXPECT_EQ(Form->Progress()->Dialog(), nullptr);
}

} // namespace
} // namespace qvt

// The demo window: its controls as the form places them, the list view's stored settings, the
// filling at start and the commands that act on the list.
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "demo/form_fixture.h"
#include "qvt/colsel/colsel.h"
#include "qvt/demo/formload.h"

namespace qvt {
namespace {

using DemoWindow = test::TFormFixture;

// SetUp of the fixture seeds the generator, builds a form and shows it before each test, so
// changes to the form do not carry over from one test to the next. The window counts as fixed
// because its size, minimum and maximum agree and both resize buttons are off.
TEST_F(DemoWindow, IsAFixedWindowWithTheFormsTitleSizeAndFont) {
    EXPECT_EQ(Form->objectName(), "Form1");
    EXPECT_EQ(Form->windowTitle(), "Report List View");
    EXPECT_EQ(Form->size(), QSize(838, 503));
    EXPECT_EQ(Form->minimumSize(), QSize(838, 503));
    EXPECT_EQ(Form->maximumSize(), QSize(838, 503));
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Form->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    for (QWidget* W : {static_cast<QWidget*>(Form.get()), static_cast<QWidget*>(Form->RL1),
                       static_cast<QWidget*>(Form->BButAddRow)}) {
        // QFontInfo gives the face and size the platform really resolved the font to, while
        // font().family() below gives the name that was asked for. That is why one widget can pass
        // with two different family names.
        const QFontInfo Info(W->font());
        EXPECT_EQ(Info.pixelSize(), 13) << W->objectName().toStdString();
        EXPECT_EQ(Info.family(), kSansSerifFace) << W->objectName().toStdString();
    }
    EXPECT_EQ(Form->font().family(), "MS Sans Serif");
    EXPECT_EQ(Form->RL1->font().family(), "Microsoft Sans Serif");
    EXPECT_TRUE(Form->SpeedButton1->font().bold());
    EXPECT_TRUE(Form->SpeedButton2->font().bold());
}

// One expected child of the form. Name is the key for the lookup, Class is compared as text with
// the meta-object's name and so carries the namespace where there is one, and Bounds is relative
// to the form.
struct TControl {
    const char* Name;
    const char* Class;
    QRect Bounds;
    const char* Caption; // nullptr: no caption
};

TEST_F(DemoWindow, PlacesEveryControlWithItsCaption) {
    // The order of the entries does not matter, since each is looked up by name, but their number
    // does: it is compared with the count of the form's direct child controls.
    const TControl Table[] = {
        {"Label5", "QLabel", {8, 8, 163, 16}, "Double click to edit an entry"},
        {"RL1", "qvt::TReportListView", {8, 24, 665, 473}, nullptr},
        {"BButAddRow", "QPushButton", {680, 8, 153, 33}, "Add 100 customers"},
        {"BButUnsort", "QPushButton", {680, 48, 153, 33}, "Unsort"},
        {"SBCheckedCol1", "QToolButton", {680, 88, 153, 33}, "Checked Column 1"},
        {"BButLoadXML", "QPushButton", {680, 128, 73, 33}, "Load XML"},
        {"ButStoreXML", "QPushButton", {760, 128, 73, 33}, "Save XML"},
        {"Label1", "QLabel", {680, 176, 145, 16}, "Text Color"},
        {"CSText", "qvt::TColSel", {680, 192, 153, 22}, nullptr},
        {"Label2", "QLabel", {680, 224, 145, 16}, "Background Color 1"},
        {"CSBkg1", "qvt::TColSel", {680, 240, 129, 22}, nullptr},
        {"SpeedButton1", "QToolButton", {812, 240, 21, 22}, "..."},
        {"Label3", "QLabel", {680, 272, 145, 16}, "Background Color 2"},
        {"CSBkg2", "qvt::TColSel", {680, 288, 129, 22}, nullptr},
        {"SpeedButton2", "QToolButton", {812, 288, 21, 22}, "..."},
        {"Label4", "QLabel", {680, 320, 118, 16}, "Background Pattern"},
        {"SBarRowPat", "QScrollBar", {680, 338, 153, 17}, nullptr},
        {"CBVertLines", "QCheckBox", {680, 368, 128, 17}, "Vertical Lines"},
        {"CBHorzLines", "QCheckBox", {680, 384, 128, 17}, "Horizontal Lines"},
        {"BButExit", "QPushButton", {680, 464, 153, 33}, "Exit"},
    };
    // Placed in the window: the controls; beside them the form's three dialogs, windows of
    // their own.
    int Direct = 0;
    // Compared as an ordered list below, so the dialogs must also come in this order among the
    // form's children.
    QStringList Dialogs;
    // A dialog has the form as its parent and is still a window, which is what isWindow()
    // separates here. Both arms are cast to void because the conditional operator needs one common
    // type.
    for (QObject* Child : Form->children())
        if (Child->isWidgetType())
            static_cast<QWidget*>(Child)->isWindow() ? void(Dialogs << Child->objectName())
                                                     : void(++Direct);
    // Catches a control on the form that the table does not list; the loop below catches the
    // opposite case, an entry without its control.
    EXPECT_EQ(Direct, static_cast<int>(std::size(Table)));
    EXPECT_EQ(Dialogs, QStringList({"ColorDialog1", "OpenDialog1", "SaveDialog1"}));
    for (const TControl& C : Table) {
        SCOPED_TRACE(C.Name);
        // Direct children only, so that a widget of the same name nested inside another control
        // cannot satisfy the lookup.
        auto* W = Form->findChild<QWidget*>(C.Name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(W, nullptr);
        EXPECT_STREQ(W->metaObject()->className(), C.Class);
        EXPECT_EQ(W->geometry(), C.Bounds);
        // Holds only once the form itself is shown, since a child of a hidden window reports
        // itself as not visible.
        EXPECT_TRUE(W->isVisible());
        if (C.Caption) {
            // Read as a property because labels and buttons each declare "text" but share no base
            // class that offers it.
            EXPECT_EQ(W->property("text").toString().toStdString(), C.Caption);
        }
    }
    EXPECT_TRUE(Form->SBCheckedCol1->isCheckable()) << "a toggle: each click puts it down or up";
    EXPECT_EQ(Form->SBarRowPat->orientation(), Qt::Horizontal);
    EXPECT_EQ(Form->SBarRowPat->minimum(), 0);
    EXPECT_EQ(Form->SBarRowPat->maximum(), 10);
    EXPECT_EQ(Form->SBarRowPat->value(), 1);
    EXPECT_FALSE(Form->CBVertLines->isChecked());
    EXPECT_FALSE(Form->CBHorzLines->isChecked());
}

// Tab goes through the window from top left to bottom right, the list first and then the
// column of controls row by row, reaching every control, the speed buttons too; every control
// shows that it has the focus (in the list and the scroll bar's case, by the window's ring
// around them).
TEST_F(DemoWindow, TabsThroughEveryControlFromTopLeftToBottomRightAndEachShowsFocus) {
    // Fifteen of the twenty controls in the table above; the five left out are the labels.
    const std::vector<std::string> Expected = {
        "RL1",          "BButAddRow", "BButUnsort",  "SBCheckedCol1", "BButLoadXML",
        "ButStoreXML",  "CSText",     "CSBkg1",      "SpeedButton1",  "CSBkg2",
        "SpeedButton2", "SBarRowPat", "CBVertLines", "CBHorzLines",   "BButExit"};
    Form->activateWindow();
    // The application has no focus widget until one of its windows is active, so the focus steps
    // below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // The control of the window that holds the focus (a selector's own part counts as it).
    auto Focused = [this]() -> QWidget* {
        QWidget* W = QApplication::focusWidget();
        // Climbs to the ancestor that is a direct child of the form. Without any focus, or with
        // the focus on the form itself, the climb ends in nullptr.
        while (W && W->parentWidget() != Form.get())
            W = W->parentWidget();
        return W;
    };
    Form->RL1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(Focused(), Form->RL1);
    // The reference picture for the loop, so it has to be taken while the list still holds the
    // focus.
    const QImage ListFocused = Form->grab().toImage();

    std::vector<std::string> Order = {"RL1"};
    QImage Last;
    // Fourteen Tabs reach the other controls and the fifteenth should return to the list. The
    // bound also ends the test if the focus goes round without coming back there.
    for (std::size_t i = 1; i <= Expected.size(); ++i) {
        // Sent to the widget that really has the focus, which may be an inner part of a control
        // and not the control that Focused() returns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* W = Focused();
        ASSERT_NE(W, nullptr);
        // Leaves before the grab, so RL1 is not entered twice and Last keeps the picture with the
        // focus on the final control, which the check after the loop needs.
        if (W == Form->RL1) break;
        Order.push_back(W->objectName().toStdString());
        // Around the control, the picture differs from the one with the focus in the list.
        Last = Form->grab().toImage();
        // Three pixels wider on each side, so that a focus ring drawn by the window outside the
        // control's own bounds is compared too.
        const QRect Around = W->geometry().adjusted(-3, -3, 3, 3);
        EXPECT_NE(Last.copy(Around), ListFocused.copy(Around))
            << W->objectName().toStdString() << " shows no focus";
    }
    EXPECT_EQ(Order, Expected);
    EXPECT_EQ(Focused(), Form->RL1) << "Tab after the last control goes back to the list";
    // The list shows its focus too: against the picture with the focus on Exit.
    const QRect Around = Form->RL1->geometry().adjusted(-3, -3, 3, 3);
    EXPECT_NE(ListFocused.copy(Around), Last.copy(Around)) << "the list shows no focus";
}

TEST_F(DemoWindow, ListViewHasTheFormsSettings) {
    const std::pair<const char*, int> Settings[] = {
        {"NrOfColumns", 6},
        {"NrOfRows", 25},
        {"AutoAdvance", 1},
        {"SortEnabled", 1},
        {"Color", clWhite},
        {"ColorText", clBlack},
        {"ColorBkgdNormal", clWhite},
        {"ColorBkgdShaded", 0x00EAECE3},
        {"ColorHigh", 0x00CC9966},
        {"ColorHighText", clWhite},
        {"ColorSelectedRow", 0x0094BAED},
        {"ColorSelectedRowText", clNavy},
        {"ColorSelectedCol", 0x00D1DDF1},
        {"ColorSelectedColText", clMaroon},
        {"ColorSelectedBoth", 0x009AB5E0},
        {"ColorSelectedBothText", clPurple},
        {"HighLightBold", 1},
        {"HighLightRow", 0},
        {"HighLightColumn", 0},
        {"InterRowIndicatorColor", clRed},
        {"InterRowIndicatorWidth", 3},
        {"RowSelectMode", 2},
        {"RowColPattern", 1},
        {"DefaultColWidth", 64},
        {"DefaultRowHeight", 18},
        {"TopRow", 1},
        {"Options", goFixedVertLine | goFixedHorzLine | goDrawFocusSelected | goColSizing |
                        goRowSelect | goThumbTracking},
        {"ShowHint", 1},
    };
    // toInt() turns a boolean property into 0 or 1, which lets switches, colours and sizes share
    // one table.
    for (const auto& [Name, Value] : Settings)
        EXPECT_EQ(Form->RL1->property(Name).toInt(), Value) << Name;
    const int Widths[] = {56, 94, 95, 194, 100, 100};
    // Grid columns count from 0 here, while GetCell and GetColumnName count from 1: width 194 at
    // index 3 belongs to data column 4, City.
    for (int Col = 0; Col < 6; ++Col)
        EXPECT_EQ(Form->RL1->ColWidths(Col), Widths[Col]) << "column " << Col;
    // Row 0 is the header with a height of its own; the data rows below keep the default of 18.
    EXPECT_EQ(Form->RL1->RowHeights(0), 20);
    for (int Row = 1; Row <= 25; ++Row)
        EXPECT_EQ(Form->RL1->RowHeights(Row), 18) << "row " << Row;
    for (TColSel* Sel : {Form->CSText, Form->CSBkg1, Form->CSBkg2}) {
        SCOPED_TRACE(Sel->objectName().toStdString());
        EXPECT_EQ(Sel->ColorBarWidth(), 30);
        EXPECT_EQ(Sel->NumColors(), 20);
        EXPECT_EQ(Sel->count(), 20);
        EXPECT_TRUE(Sel->Enabled());
        EXPECT_TRUE(Sel->property("ShowHint").toBool());
    }
}

TEST_F(DemoWindow, StartsWith25NumberedCustomersTheSameInEveryRun) {
    ASSERT_EQ(Form->RL1->NrOfRows(), 25);
    // Drawn from a separate generator with the same seed, so the program's own generator does not
    // advance. The rows match only if the form draws its customers first and in the same order.
    const auto Expected = ExpectedCustomers(25);
    for (int R = 1; R <= 25; ++R)
        EXPECT_EQ(Row(R), Expected[R - 1]) << "row " << R;
    const char* Names[] = {"Cust.No.", "First Name", "Last Name",
                           "City",     "Country",    "Expiration Date"};
    for (int Col = 1; Col <= 6; ++Col)
        EXPECT_EQ(Form->RL1->GetColumnName(Col), Names[Col - 1]);
    EXPECT_EQ(Form->RL1->GetColumnFormat(1), "[i][60]0001");
    EXPECT_EQ(Form->RL1->GetColumnFormat(2), "");
    EXPECT_EQ(Form->RL1->GetColumnFormat(5), "[l][200]$request$");
    EXPECT_EQ(Form->RL1->GetColumnFormat(6), "[dyyyy-MM-dd][120]");

    // A second start of the program shows the same customers.
    const TCustomerCells First = Row(1);
    // SetUp seeds the generator again before it builds the second window. Without that, the new
    // window would draw on from where the first one stopped and row 1 would differ.
    Form.reset();
    SetUp();
    EXPECT_EQ(Row(1), First);
}

TEST_F(DemoWindow, ListShowsRow1sCustomerUnderTheHeaders) {
    const auto Customer = ExpectedCustomers(1)[0];
    // Equality also means that exactly six non-empty texts are drawn in the row. The columns take
    // 56 + 94 + 95 + 194 + 100 + 100 = 639 pixels of the list's 665.
    EXPECT_EQ(TextsInGridRow(1), std::vector<std::string>(Customer.begin(), Customer.end()));
    const std::vector<std::string> Headers = TextsInGridRow(0);
    ASSERT_EQ(Headers.size(), 6u);
    EXPECT_EQ(Headers[1], "First Name");
}

TEST_F(DemoWindow, SelectorsStartFromTheListsColours) {
    EXPECT_EQ(Form->CSText->currentText(), "clBlack") << "the list's text colour, not clNavy";
    EXPECT_EQ(Form->CSText->SelColor(), clBlack);
    EXPECT_EQ(Form->CSBkg1->currentText(), "clWhite");
    EXPECT_EQ(Form->CSBkg1->SelIndex(), 16);
    // SelIndex counts from 1 and itemText from 0: index 1 is item 0, which now holds the list's
    // shaded colour, and item 1 is still clMaroon.
    EXPECT_EQ(Form->CSBkg2->SelIndex(), 1);
    EXPECT_EQ(Form->CSBkg2->itemText(0), "$00EAECE3") << "in place of black";
    EXPECT_EQ(Form->CSBkg2->SelColor(), 0x00EAECE3);
    EXPECT_EQ(Form->CSBkg2->itemText(1), "clMaroon");
}

TEST_F(DemoWindow, AddCustomersAppendsAHundredNumberedOnInOnePaint) {
    // 25 from the start and two clicks of 100, all from one run of the generator. Each click
    // therefore has to continue both the numbering and the random sequence; customer 126 is
    // Expected[125].
    const auto Expected = ExpectedCustomers(225);
    // The click moves the focus to the button, which repaints the list on its own.
    Form->BButAddRow->setFocus();
    // Lets the repaint caused by the focus change happen before the count is read, or it could be
    // added to the paint of the click.
    QApplication::processEvents();
    const int Paints = Form->RL1->PaintCount();
    QTest::mouseClick(Form->BButAddRow, Qt::LeftButton);
    ASSERT_EQ(Form->RL1->NrOfRows(), 125);
    EXPECT_EQ(Form->RL1->PaintCount() - Paints, 1);
    for (int R = 1; R <= 125; ++R)
        ASSERT_EQ(Row(R), Expected[R - 1]) << "row " << R;
    QTest::mouseClick(Form->BButAddRow, Qt::LeftButton);
    ASSERT_EQ(Form->RL1->NrOfRows(), 225);
    EXPECT_EQ(Row(126), Expected[125]);
    EXPECT_EQ(Row(225), Expected[224]);
}

TEST_F(DemoWindow, CheckedColumn1TogglesBoxesAndKeepsTheNumbers) {
    // The stored text beneath the list, needed because the list's GetCell leaves the box out: for
    // an unchecked row 7 the list answers "7" and the table " 7".
    TStringArray& Table = *Form->RL1->Data().StringTable();
    QTest::mouseClick(Form->SBCheckedCol1, Qt::LeftButton);
    EXPECT_TRUE(Form->SBCheckedCol1->isChecked());
    EXPECT_TRUE(Form->RL1->IsCheckBoxColumn(1));
    for (int R = 1; R <= 25; ++R) {
        EXPECT_EQ(Form->RL1->GetCell(1, R), std::to_string(R));
        EXPECT_EQ(Table.GetCell(1, R), " " + std::to_string(R)) << "an unchecked box in front";
    }
    QTest::mouseClick(Form->SBCheckedCol1, Qt::LeftButton);
    EXPECT_FALSE(Form->SBCheckedCol1->isChecked());
    EXPECT_FALSE(Form->RL1->IsCheckBoxColumn(1));
    // Read from the table and not the list, since a leftover box character would show only here.
    for (int R = 1; R <= 25; ++R)
        EXPECT_EQ(Table.GetCell(1, R), std::to_string(R)) << "the numbers as they were";
}

TEST_F(DemoWindow, PatternScrollBarSetsTheBands) {
    // Each call paints the list afresh into a recording canvas, so the count reflects the present
    // pattern without waiting for the screen.
    auto ShadedTexts = [this] {
        int Count = 0;
        for (const TCanvasCall& C : PaintCalls())
            if (C.Kind == TCanvasCall::ckTextRect && C.BrushColor == 0x00EAECE3) ++Count;
        return Count;
    };
    EXPECT_GT(ShadedTexts(), 0) << "pattern 1 shades every other row";
    // Starting from 0 also leaves room for the arrow click below to go one step up, to 1.
    Form->SBarRowPat->setValue(0);
    EXPECT_EQ(Form->RL1->RowColPattern(), 0);
    EXPECT_EQ(ShadedTexts(), 0) << "pattern 0: no bands";
    // The scroll bar's right arrow, as the user clicks it.
    const QRect Bar = Form->SBarRowPat->rect();
    // The bar is 153 by 17, so the click lands at x = 152 - 4 = 148 and y = 8, inside the arrow at
    // the right end.
    QTest::mouseClick(Form->SBarRowPat, Qt::LeftButton, {},
                      QPoint(Bar.right() - 4, Bar.center().y()));
    EXPECT_EQ(Form->SBarRowPat->value(), 1);
    EXPECT_EQ(Form->RL1->RowColPattern(), 1);
}

TEST_F(DemoWindow, LineCheckBoxesSwitchOnlyTheirGridLines) {
    const std::pair<QCheckBox*, unsigned> Cases[] = {{Form->CBVertLines, goVertLine},
                                                     {Form->CBHorzLines, goHorzLine}};
    for (const auto& [Box, Option] : Cases) {
        SCOPED_TRACE(Box->objectName().toStdString());
        const TGridOptions Before = Form->RL1->Options();
        // If the option were already set, Before | Option would equal Before and the next check
        // would prove nothing.
        ASSERT_FALSE(Before & Option);
        QTest::mouseClick(Box, Qt::LeftButton);
        // Compares the whole set and not just the one bit, so a box that also changed another
        // option would fail.
        EXPECT_EQ(Form->RL1->Options(), Before | Option);
        QTest::mouseClick(Box, Qt::LeftButton);
        EXPECT_EQ(Form->RL1->Options(), Before);
    }
}

TEST_F(DemoWindow, UnsortShowsTheRowsInTheirStoredOrder) {
    // Sorts the table directly, without a header click. Column 1 then reveals the order, because
    // the customer stored at position R has the number R.
    Form->RL1->Data().StringTable()->SortByColumn(3, -1, true);
    bool Moved = false;
    for (int R = 1; R <= 25; ++R)
        Moved |= Form->RL1->GetCell(1, R) != std::to_string(R);
    // Had no row moved, the check after Unsort would pass even if the button did nothing.
    ASSERT_TRUE(Moved) << "sorting by last name moves some rows";
    QTest::mouseClick(Form->BButUnsort, Qt::LeftButton);
    for (int R = 1; R <= 25; ++R)
        EXPECT_EQ(Form->RL1->GetCell(1, R), std::to_string(R));
}

TEST_F(DemoWindow, AddingCustomersToASortedListTakesTheSortMarkAway) {
    // The lines of the column-header row: cell edges, and three more for a sort mark.
    auto HeaderLines = [this] {
        // The header is 20 high, so a line counts only if both ends have y below 20; a line that
        // runs down into the data rows is left out.
        const int Bottom = Form->RL1->RowHeights(0);
        std::vector<std::string> Lines;
        for (const TCanvasCall& C : PaintCalls())
            if (C.Kind == TCanvasCall::ckLine && C.From.Y < Bottom && C.To.Y < Bottom)
                Lines.push_back(C.ToString());
        return Lines;
    };
    const std::vector<std::string> Unsorted = HeaderLines();
    // Grid column 3 counted from 0 is City, the same column that SortColumn below reports as 4.
    const TRect City = Form->RL1->CellRect(3, 0);
    const QPoint OnCity((City.Left + City.Right) / 2, (City.Top + City.Bottom) / 2);
    // Sent to the viewport, the child of the scroll area that receives the mouse and whose
    // coordinates CellRect uses.
    QTest::mouseClick(Form->RL1->viewport(), Qt::LeftButton, {}, OnCity);
    ASSERT_EQ(Form->RL1->Data().SortColumn, 4);
    ASSERT_EQ(HeaderLines().size(), Unsorted.size() + 3);

    QTest::mouseClick(Form->BButAddRow, Qt::LeftButton);
    ASSERT_EQ(Form->RL1->NrOfRows(), 125);
    for (int R = 1; R <= 125; ++R)
        ASSERT_EQ(Form->RL1->GetCell(1, R), std::to_string(R)) << "the stored order";
    // -1 stands for no sorted column. The rows being back in stored order is not enough, as the
    // header draws its mark separately.
    EXPECT_EQ(Form->RL1->Data().SortColumn, -1);
    // Compares the lines themselves and not their number, so the header must look exactly as it
    // did before the first sort.
    EXPECT_EQ(HeaderLines(), Unsorted);

    // The next click on City sorts again, ascending now, and shows the mark.
    QTest::mouseClick(Form->RL1->viewport(), Qt::LeftButton, {}, OnCity);
    EXPECT_EQ(Form->RL1->Data().SortColumn, 4);
    EXPECT_TRUE(Form->RL1->Data().SortAscending);
    EXPECT_EQ(HeaderLines().size(), Unsorted.size() + 3);
}

TEST_F(DemoWindow, ExitClosesTheWindow) {
    QTest::mouseClick(Form->BButExit, Qt::LeftButton);
    // Closing hides the window but leaves the object, which the fixture's unique_ptr still owns,
    // so it can be asked here.
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
} // namespace qvt

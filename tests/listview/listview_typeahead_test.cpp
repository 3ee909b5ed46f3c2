// Type-ahead find: printable keys move the current row to the next row whose shown text in the
// sorted column (the first column when unsorted) starts with the keys typed, letters folded;
// the typed text starts afresh after the keyboard input interval.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "listview/listview_filter_fixture.h"

namespace qvt {
namespace {

constexpr int kLongInterval = 10000; // milliseconds: no test types this slowly

// Anna, bert, Carl, dora, Emil in column 1.
class ListViewTypeAhead : public test::TFilterFixture {
protected:
    ListViewTypeAhead() : Interval(QApplication::keyboardInputInterval()) {}
    ~ListViewTypeAhead() override { QApplication::setKeyboardInputInterval(Interval); }

    // One key as the window system delivers a typed character, also one above 127.
    void Press(char Key) {
        const QString Text(QChar(static_cast<unsigned char>(Key)));
        QKeyEvent Down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Text);
        QApplication::sendEvent(&LV, &Down);
    }
    // Types Keys as one text: the first key starts a new one, the others follow within the
    // interval.
    void Type(const std::string& Keys) {
        QApplication::setKeyboardInputInterval(0);
        Press(Keys[0]);
        QApplication::setKeyboardInputInterval(kLongInterval);
        for (std::size_t i = 1; i < Keys.size(); ++i)
            Press(Keys[i]);
    }

    const int Interval;
};

TEST_F(ListViewTypeAhead, TypedKeysMoveToTheNextRowStartingWithThem) {
    struct TCase {
        int From;         // shown row current before typing
        const char* Keys; // typed as one text
        const char* To;   // first position of the row current afterwards
        int Finds;        // keys that found a row, each raising OnSelectedChange
    };
    const TCase Cases[] = {
        {1, "c", "3", 1},    {1, "C", "3", 1},   // letters are folded
        {1, "bert", "2", 4}, {1, "car", "3", 3}, // the whole text typed so far
        {3, "a", "1", 1},                        // wraps round past the last row
        {1, "a", "1", 1},                        // the current row itself comes last
        {1, "z", "1", 0},                        // no row: the current row stays
        {1, "bx", "2", 1},                       // "b" moves; "bx" finds nothing and stays
        {2, "e", "5", 1},                        //
        {4, "rl", "4", 0},                       // a text inside a name is no match
        {3, "cc", "3", 2},                       // a repeated letter steps on, here to itself
    };
    for (const TCase& C : Cases) {
        Click(InShownRow(C.From));
        int Changes = 0;
        LV.OnSelectedChange = [&](TObject*) { ++Changes; };
        Type(C.Keys);
        LV.OnSelectedChange = nullptr;
        const std::string Case = std::to_string(C.From) + " \"" + C.Keys + '"';
        EXPECT_EQ(Current(), C.To) << Case;
        EXPECT_EQ(Selected(), C.To) << Case << ": selected as an arrow key selects";
        EXPECT_EQ(Changes, C.Finds) << Case;
        EXPECT_FALSE(LV.EditorMode());
    }
}

TEST_F(ListViewTypeAhead, RepeatingALetterStepsThroughTheRowsStartingWithIt) {
    LV.SetCell(1, 4, "Bea"); // Anna bert Carl Bea Emil
    Type("bbb");
    EXPECT_EQ(Current(), "2"); // bert, Bea, and bert again
    Type("b");
    EXPECT_EQ(Current(), "4");
    QApplication::setKeyboardInputInterval(kLongInterval);
    Press('e'); // "be": Bea still starts with it
    EXPECT_EQ(Current(), "4");
    Press('r'); // "ber": on to bert
    EXPECT_EQ(Current(), "2");
}

TEST_F(ListViewTypeAhead, ThePauseAfterTheIntervalStartsANewText) {
    QApplication::setKeyboardInputInterval(100);
    Press('b');
    EXPECT_EQ(Current(), "2");
    QTest::qWait(300);
    Press('e'); // "e", not "be"
    EXPECT_EQ(Current(), "5");
    // Within the interval the keys make one text.
    Type("be");
    EXPECT_EQ(Current(), "2");
}

TEST_F(ListViewTypeAhead, TheSortedColumnIsSearchedInTheOrderShown) {
    LV.SortByColumn(2, -1, false); // cities descending: Köln Hamburg Bern, then the two Berlins
    Click(InShownRow(1));
    ASSERT_EQ(Current(), "4");
    Type("h");
    EXPECT_EQ(Current(), "2") << "bert lives in Hamburg";
    Type("bern");
    EXPECT_EQ(Current(), "3");
    Type("berl");
    const std::string Berlin = Current();
    EXPECT_TRUE(Berlin == "1" || Berlin == "5") << Berlin;
    Type("k\xF6");
    EXPECT_EQ(Current(), "4");
    // A password column is searched by what it shows.
    LV.SetColumnPassword(2, true);
    Type("h");
    EXPECT_EQ(Current(), "4");
    Type("*");
    EXPECT_EQ(Current(), "2"); // the next row down
}

TEST_F(ListViewTypeAhead, OnAFilteredViewOnlyTheRowsShownAreFound) {
    LV.SetFilter("ber"); // Anna bert Carl Emil
    Type("d");
    EXPECT_EQ(Current(), "1");
    Type("e");
    EXPECT_EQ(Current(), "5");
    EXPECT_EQ(LV.Row(), 4); // the fourth row shown
}

TEST_F(ListViewTypeAhead, ItCollapsesASelectionAndLeavesKeysWithCtrlAndOpeningEditorsAlone) {
    LV.SetRowSelectMode(2);
    Click(InShownRow(1));
    Click(InShownRow(3), Qt::ShiftModifier);
    ASSERT_EQ(Selected(), "1 2 3");
    Type("d");
    EXPECT_EQ(Selected(), "4");

    QTest::keyClick(&LV, Qt::Key_B, Qt::ControlModifier); // a command, not a letter
    EXPECT_EQ(Current(), "4");

    // A key that opens the in-place editor goes to the editor.
    LV.SetColumnEditable(1, true);
    LV.SetOptions((LV.Options() & ~goRowSelect) | goEditing);
    LV.SetCol(0);
    Type("a");
    EXPECT_EQ(Current(), "4");
    ASSERT_TRUE(LV.EditorMode());
    EXPECT_EQ(LV.InplaceEditor()->text(), "a");
}

} // namespace
} // namespace qvt

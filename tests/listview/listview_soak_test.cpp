// Random input on a list view with check-box, radio, password and disabled rows: thousands of
// clicks, drags, double clicks, keys and wheel notches from a fixed seed. After every step the
// string table, the data object and the grid must still agree, the rows must be a permutation
// of the records, each record must keep its texts, and its attribute byte may differ from the
// start only in the selected bit.
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

#include "listview/listview_fixture.h"

namespace qvt {
namespace {

constexpr int kRows = 40;
constexpr int kColumns = 6;
constexpr int kSteps = 4000;

class ListViewSoak : public test::TListViewFixture {
protected:
    ListViewSoak() : TListViewFixture(420, 300) {}

    void SetUp() override {
        LV.SetNrOfColumns(kColumns);
        LV.SetNrOfRows(kRows);
        LV.SetCheckBoxColumn(1, true);
        LV.Data().SetCheckMode(2, cmRadio);
        LV.SetColumnPassword(4, true);
        TStringArray& Table = *LV.Data().StringTable();
        LV.SetPaintLock(true);
        for (int r = 1; r <= kRows; ++r) {
            LV.SetCell(0, r, std::to_string(r)); // the record's number travels with it
            for (int c = 1; c <= kColumns; ++c)
                LV.SetCell(
                    c, r,
                    r % 7 == 0 ? "" : "r" + std::to_string(r * 31 % 97) + "c" + std::to_string(c));
            if (r % 5 == 0) Table.SetRowAttrib(r, kRowDisabled);
            if (r % 9 == 0) Table.SetRowAttrib(r, kRowSelected);
        }
        LV.SetPaintLock(false);
        for (int r = 1; r <= kRows; ++r) {
            FAttribs.push_back(Table.GetRowAttrib(r));
            std::vector<std::string> Texts;
            for (int c = 1; c <= kColumns; ++c)
                Texts.push_back(LV.Data().GetCell(c, r));
            FTexts.push_back(Texts);
        }
        Show();
        LV.setFocus();
    }

    // Everything that must hold whatever the input was; the step names the failure.
    void Check(int Step) {
        SCOPED_TRACE("step " + std::to_string(Step));
        TStringArray& Table = *LV.Data().StringTable();
        ASSERT_EQ(Table.CheckConsistency(), "");
        ASSERT_EQ(Table.NrOfRows(), kRows);
        ASSERT_EQ(LV.Data().NrOfRows(), kRows);
        ASSERT_EQ(Table.NrOfColumns(), kColumns);
        ASSERT_EQ(LV.ColCount(), kColumns);
        ASSERT_EQ(LV.RowCount(), LV.HeaderRowCount() + kRows);
        ASSERT_EQ(LV.FixedRows(), LV.HeaderRowCount());
        std::set<int> Records;
        int RadioChecked = 0;
        for (int r = 1; r <= kRows; ++r) {
            const int Record = std::stoi(Table.GetCell(0, r));
            ASSERT_EQ(Table.GetRowIndex(r), Record) << "row " << r;
            Records.insert(Record);
            const auto Index = static_cast<std::size_t>(Record - 1);
            ASSERT_EQ(Table.GetRowAttrib(r) & ~kRowSelected, FAttribs[Index] & ~kRowSelected)
                << "record " << Record;
            for (int c = 1; c <= kColumns; ++c) {
                ASSERT_EQ(LV.Data().GetCell(c, r), FTexts[Index][static_cast<std::size_t>(c - 1)])
                    << "record " << Record << " column " << c;
                const std::string Stored = Table.GetCell(c, r);
                if (c <= 2) { // check columns: the mark, then the text
                    ASSERT_TRUE(!Stored.empty() && (Stored[0] == 'X' || Stored[0] == ' '));
                }
            }
            if (LV.Data().IsCellChecked(2, r)) ++RadioChecked;
        }
        ASSERT_EQ(static_cast<int>(Records.size()), kRows);
        ASSERT_LE(RadioChecked, 1);
    }

    void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
              Qt::KeyboardModifiers Mods) {
        QMouseEvent E(Type, QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), Button, Buttons,
                      Mods);
        QApplication::sendEvent(LV.viewport(), &E);
    }

    std::vector<std::uint8_t> FAttribs;           // [record - 1]
    std::vector<std::vector<std::string>> FTexts; // [record - 1][column - 1]
};

TEST_F(ListViewSoak, RandomInputKeepsTheTableAndTheDataObjectInAgreement) {
    std::mt19937 Random(20261222);
    auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    const int W = LV.ClientWidth(), H = LV.ClientHeight();
    // Points favour the header row, its column borders and the box area of the check columns,
    // where most happens.
    // Every draw is its own statement or an element of a braced list, so the sequence does not
    // depend on the compiler's order of evaluating operands.
    auto AnyPoint = [&]() -> QPoint {
        switch (Below(5)) {
        case 4: { // beside a column border in the header row, where sizing and fitting happen
            const TRect R = LV.CellRect(Below(LV.ColCount()), std::max(LV.FixedRows() - 1, 0));
            const int X = R.Right + Below(7) - 3;
            return {X, R.Top + Below(std::max(R.Height(), 1))};
        }
        case 0:
            return {Below(W), Below(LV.RowHeights(0) + 4)};
        case 1: {
            const int X = Below(40);
            const int Column = Below(2);
            return {X + (Column ? 65 : 0), Below(H)};
        }
        default:
            return {Below(W + 20) - 10, Below(H + 20) - 10};
        }
    };
    const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    const Qt::KeyboardModifiers Mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                          Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
    const Qt::Key Keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                            Qt::Key_Return, Qt::Key_Tab,      Qt::Key_F2,   Qt::Key_Escape,
                            Qt::Key_A,      Qt::Key_Space};

    bool VetoChecks = false;
    LV.OnBeforeCheckedChange = [&](TObject*, bool& State, int, int) {
        if (VetoChecks) State = !State;
    };
    // What the input reached, so that the run is known to have exercised it.
    int Toggles = 0, Sorts = 0, SelectionChanges = 0, DblClicks = 0, Fits = 0;
    LV.OnCheckedChange = [&](TObject*, bool&, int, int) { ++Toggles; };
    LV.OnPercentDone = [&](TObject*, int Percent) { Sorts += Percent == 0; };
    LV.OnSelectedChange = [&](TObject*) { ++SelectionChanges; };
    LV.OnDblClick = [&](TObject*) { ++DblClicks; };
    LV.OnChangeSetup = [&](TObject*) { ++Fits; };
    LV.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        if (!(Random() % 3)) LV.SetTopRow(LV.TopRow() + 1);
        Handled = Random() % 2;
    };
    LV.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) {
        LV.SetTopRow(LV.TopRow() - 1);
    };

    for (int Step = 0; Step < kSteps; ++Step) {
        const Qt::KeyboardModifiers Mod = Mods[Below(std::size(Mods))];
        const Qt::MouseButton Button = Buttons[Below(std::size(Buttons))];
        switch (Below(12)) {
        case 0:
        case 1:
        case 2:
        case 3: { // click
            const QPoint P = AnyPoint();
            Send(QEvent::MouseButtonPress, P, Button, Button, Mod);
            Send(QEvent::MouseButtonRelease, P, Button, Qt::NoButton, Mod);
            break;
        }
        case 4: { // drag
            QPoint P = AnyPoint();
            Send(QEvent::MouseButtonPress, P, Button, Button, Mod);
            for (int i = Below(5); i >= 0; --i) {
                const int DX = Below(41) - 20;
                const int DY = Below(21) - 10;
                P += QPoint(DX, DY);
                Send(QEvent::MouseMove, P, Qt::NoButton, Button, Mod);
            }
            Send(QEvent::MouseButtonRelease, P, Button, Qt::NoButton, Mod);
            break;
        }
        case 5: { // double click
            const QPoint P = AnyPoint();
            Send(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton, Mod);
            Send(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Mod);
            Send(QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton, Mod);
            Send(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Mod);
            break;
        }
        case 6:
        case 7:
        case 8: // a key
            QTest::keyClick(&LV, Keys[Below(std::size(Keys))], Mod);
            break;
        case 9: { // wheel notches
            const QPoint P = AnyPoint();
            QWheelEvent E(QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), QPoint(),
                          QPoint(0, (Below(5) - 2) * 120), Qt::NoButton, Mod, Qt::NoScrollPhase,
                          false);
            QApplication::sendEvent(LV.viewport(), &E);
            break;
        }
        case 10: // a setting that input depends on
            switch (Below(6)) {
            case 0:
                LV.SetRowSelectMode(Below(4));
                break;
            case 1:
                LV.SetAutoAdvance(!LV.AutoAdvance());
                break;
            case 2:
                LV.SetCommonHeaderVisible(!LV.CommonHeaderVisible());
                break;
            case 3:
                LV.SetShowEmptyCheckBoxes(!LV.ShowEmptyCheckBoxes());
                break;
            case 4:
                VetoChecks = !VetoChecks;
                break;
            default:
                LV.SetUseCtrlForMultiSel(!LV.UseCtrlForMultiSel());
                break;
            }
            break;
        default: // let queued paints and timers run
            QApplication::processEvents();
            break;
        }
        Check(Step);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(Toggles, 50);
    EXPECT_GT(Sorts, 50);
    EXPECT_GT(SelectionChanges, 500);
    EXPECT_GT(DblClicks, 20);
    EXPECT_GT(Fits, 5);
    std::printf("%d toggles, %d sorts, %d selection changes, %d double clicks, %d fits\n", Toggles,
                Sorts, SelectionChanges, DblClicks, Fits);
}

} // namespace
} // namespace qvt

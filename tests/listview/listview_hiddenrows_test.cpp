// Input never reaches a row that is not shown: with a filter that hides every row, or on the
// blank grid row of an empty report, clicks, check-box clicks, double clicks, keys, Enter,
// type-ahead and the in-place editor change no cell and no row attribute, the spare row of the
// table included. A filter that hides every row says so over the empty list.
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "listview/listview_filter_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

class ListViewHiddenRows : public test::TFilterFixture {
protected:
    // Every stored cell and row attribute of the table, its spare row under an empty report
    // included, one line a row.
    std::vector<std::string> Everything() const {
        std::vector<std::string> Rows;
        for (int r = 1; r <= Table().NrOfRows(); ++r) {
            std::string Line = std::to_string(Table().GetRowAttrib(r));
            for (int c = 0; c <= Table().NrOfColumns(); ++c)
                Line += "|" + Table().GetCell(c, r);
            Rows.push_back(Line);
        }
        return Rows;
    }
    void Press(QEvent::Type Type, QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        const bool Down = Type != QEvent::MouseButtonRelease;
        QMouseEvent E(Type, QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), Qt::LeftButton,
                      Down ? Qt::LeftButton : Qt::NoButton, Mods);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    void DoubleClick(QPoint P) {
        Click(P);
        Press(QEvent::MouseButtonDblClick, P);
        Press(QEvent::MouseButtonRelease, P);
    }
    // The texts the last paint wrote outside the cells (the empty message).
    std::vector<std::string> Message() {
        TRecordingCanvas Canvas;
        LV.PaintTo(Canvas);
        std::vector<std::string> Texts;
        for (const TCanvasCall& C : Canvas.Calls)
            if (C.Kind == TCanvasCall::ckTextOut) Texts.push_back(C.Text);
        return Texts;
    }
    // Runs Input and expects it to have changed no cell and no attribute, and to have raised no
    // OnChange.
    void ExpectNoEffect(const std::function<void()>& Input) {
        const std::vector<std::string> Before = Everything();
        int Changes = 0;
        LV.OnChange = [&](TObject*) { ++Changes; };
        Input();
        EXPECT_EQ(Everything(), Before);
        EXPECT_EQ(Changes, 0);
        LV.OnChange = nullptr;
    }
    // Puts back the settings the inputs change (a selection mode other than 2 clears the
    // selected rows).
    void RestoreSettings() {
        LV.SetOptions(LV.Options() | goRowSelect);
        LV.SetRowSelectMode(1);
        LV.SetAutoAdvance(false);
    }
    // Each way of input, on the first grid row below the header.
    struct TInput {
        const char* Name;
        std::function<void()> Do;
    };
    std::vector<TInput> Inputs() {
        const QPoint Blank = InShownRow(1);
        const QPoint Box = InCell(2, LV.FixedRows(), 5); // the check box area of column 3
        auto Key = [this](Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
            return [this, K, Mods] { QTest::keyClick(&LV, K, Mods); };
        };
        return {
            {"click, one row", [=, this] { Click(Blank); }},
            {"click, several rows",
             [=, this] {
                 LV.SetRowSelectMode(2);
                 Click(Blank);
             }},
            {"ctrl-click", [=, this] { Click(Blank, Qt::ControlModifier); }},
            {"shift-click", [=, this] { Click(Blank, Qt::ShiftModifier); }},
            {"check box click", [=, this] { Click(Box); }},
            {"double click", [=, this] { DoubleClick(Blank); }},
            {"release beside the cells",
             [this] {
                 LV.SetRowSelectMode(2);
                 Click(QPoint(LV.GridWidth() + 10, 30));
             }},
            {"down", Key(Qt::Key_Down)},
            {"up", Key(Qt::Key_Up)},
            {"home", Key(Qt::Key_Home)},
            {"end", Key(Qt::Key_End)},
            {"page down", Key(Qt::Key_PageDown)},
            {"left", Key(Qt::Key_Left)},
            {"enter with auto advance",
             [this] {
                 LV.SetAutoAdvance(true);
                 QTest::keyClick(&LV, Qt::Key_Return);
             }},
            {"type-ahead", [this] { QTest::keyClicks(&LV, "be"); }},
            {"in-place editor",
             [this] {
                 // Editing allowed in column 1, cells rather than rows current.
                 LV.SetOptions((LV.Options() | goEditing) & ~goRowSelect);
                 LV.SetColumnEditable(1, true);
                 QTest::keyClick(&LV, Qt::Key_F2);
                 QTest::keyClicks(&LV, "typed");
                 QTest::keyClick(&LV, Qt::Key_Return);
                 EXPECT_FALSE(LV.EditorMode()) << "no editor opens on a row that is not shown";
             }},
        };
    }
};

TEST_F(ListViewHiddenRows, AFilterThatShowsNothingTakesNoInputAndSaysSo) {
    Table().SetRowAttrib(2, kRowSelected);
    Table().SetRowAttrib(4, kRowSelected);
    for (const TInput& Input : Inputs()) {
        SCOPED_TRACE(Input.Name);
        LV.SetFilter("nobody");
        ASSERT_EQ(LV.ShownRowCount(), 0);
        ExpectNoEffect(Input.Do);
        EXPECT_EQ(Selected(), "2 4") << "hidden rows keep their selection";
        EXPECT_EQ(Message(), std::vector<std::string>{"No row matches the filter"});
        RestoreSettings();
        Table().SetRowAttrib(2, kRowSelected);
        Table().SetRowAttrib(4, kRowSelected);
    }
    // The filter's message gives way to the control's own when the filter message is empty,
    // and an empty report always shows the control's own.
    LV.SetEmptyMessage("Nothing here|at all");
    EXPECT_EQ(Message(), std::vector<std::string>{"No row matches the filter"});
    LV.SetFilterEmptyMessage("");
    EXPECT_EQ(Message(), (std::vector<std::string>{"Nothing here", "at all"}));
    LV.SetFilterEmptyMessage("None of|them");
    EXPECT_EQ(Message(), (std::vector<std::string>{"None of", "them"}));
    LV.SetNrOfRows(0);
    EXPECT_EQ(Message(), (std::vector<std::string>{"Nothing here", "at all"}));
    LV.ClearFilter();
    LV.SetEmptyMessage("");
    EXPECT_EQ(Message(), std::vector<std::string>{});
}

TEST_F(ListViewHiddenRows, TheBlankRowOfAnEmptyReportTakesNoInput) {
    LV.SetNrOfRows(0);
    ASSERT_EQ(Table().NrOfRows(), 1) << "the table's spare row lies outside the report";
    for (const TInput& Input : Inputs()) {
        SCOPED_TRACE(Input.Name);
        ExpectNoEffect(Input.Do);
        RestoreSettings();
    }
    LV.SetNrOfRows(1);
    EXPECT_EQ(LV.GetCell(1, 1), "");
    EXPECT_EQ(Table().GetRowAttrib(1), 0);
}

// Qt's keys and drag under NativeLook: the same inputs and those of its own.
TEST_F(ListViewHiddenRows, UnderNativeLookNoInputReachesARowThatIsNotShown) {
    LV.SetNativeLook(true);
    auto Key = [this](Qt::Key K, Qt::KeyboardModifiers Mods) {
        return [this, K, Mods] {
            LV.SetRowSelectMode(2);
            QTest::keyClick(&LV, K, Mods);
        };
    };
    std::vector<TInput> All = Inputs();
    const QPoint Blank = InShownRow(1);
    All.insert(All.end(), {
                              {"space", Key(Qt::Key_Space, Qt::NoModifier)},
                              {"ctrl-space", Key(Qt::Key_Space, Qt::ControlModifier)},
                              {"ctrl-a", Key(Qt::Key_A, Qt::ControlModifier)},
                              {"shift-down", Key(Qt::Key_Down, Qt::ShiftModifier)},
                              {"shift-end", Key(Qt::Key_End, Qt::ShiftModifier)},
                              {"ctrl-down", Key(Qt::Key_Down, Qt::ControlModifier)},
                              {"drag",
                               [=, this] {
                                   LV.SetRowSelectMode(2);
                                   Press(QEvent::MouseButtonPress, Blank);
                                   QMouseEvent Move(QEvent::MouseMove,
                                                    QPointF(Blank + QPoint(0, 40)),
                                                    LV.viewport()->mapToGlobal(QPointF(Blank)),
                                                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                                   QApplication::sendEvent(LV.viewport(), &Move);
                                   Press(QEvent::MouseButtonRelease, Blank + QPoint(0, 40));
                               }},
                          });
    for (const TInput& Input : All) {
        SCOPED_TRACE(Input.Name);
        Table().SetRowAttrib(2, kRowSelected);
        Table().SetRowAttrib(4, kRowSelected);
        LV.SetFilter("nobody");
        ASSERT_EQ(LV.ShownRowCount(), 0);
        ExpectNoEffect(Input.Do);
        EXPECT_EQ(Selected(), "2 4") << "hidden rows keep their selection";
        RestoreSettings();
    }
    LV.ClearFilter();
    LV.SetNrOfRows(0);
    for (const TInput& Input : All) {
        SCOPED_TRACE(std::string("empty report: ") + Input.Name);
        ExpectNoEffect(Input.Do);
        RestoreSettings();
    }
}

TEST_F(ListViewHiddenRows, ReleasingBesideTheCellsClearsOnlyTheRowsShown) {
    LV.SetRowSelectMode(2);
    for (int r = 1; r <= 5; ++r)
        Table().SetRowAttrib(r, kRowSelected);
    LV.SetFilter("ber"); // bert, Berlin, Bern, BERLIN: rows 1, 2, 3 and 5
    ASSERT_EQ(Shown(), "1 2 3 5");
    Click(QPoint(LV.GridWidth() + 10, 30));
    EXPECT_EQ(Selected(), "4");
    LV.ClearFilter();
    Click(QPoint(LV.GridWidth() + 10, 30));
    EXPECT_EQ(Selected(), "");
}

} // namespace
} // namespace qvt

// The Qt signals of the list view: each fires right after the event of the same meaning, in the
// same order and with the values the event's handler left; and the QString and QColor
// conveniences, which go through the same setters.
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "support/tempdir.h"

namespace qvt::test {
namespace {

class ListViewSignals : public TListViewFixture {
protected:
    // Every event and every signal, in one log: "E change", "S change", "E percent 40", ...
    void Record() {
        LV.OnChange = [this](TObject*) { Both.push_back("E change"); };
        LV.OnChangeSetup = [this](TObject*) { Both.push_back("E setup"); };
        LV.OnSelectedChange = [this](TObject*) { Both.push_back("E selected"); };
        LV.OnPercentDone = [this](TObject*, int P) {
            Both.push_back("E percent " + std::to_string(P));
        };
        LV.OnDblClick = [this](TObject*) { Both.push_back("E dblclick"); };
        QObject::connect(&LV, &TReportListView::changed, [this] { Both.push_back("S change"); });
        QObject::connect(&LV, &TReportListView::setupChanged,
                         [this] { Both.push_back("S setup"); });
        QObject::connect(&LV, &TReportListView::selectedChanged,
                         [this] { Both.push_back("S selected"); });
        QObject::connect(&LV, &TReportListView::percentDone,
                         [this](int P) { Both.push_back("S percent " + std::to_string(P)); });
        QObject::connect(&LV, &TReportListView::doubleClicked,
                         [this] { Both.push_back("S dblclick"); });
        QObject::connect(&LV, &TReportListView::checkedChanged, [this](bool C, int Col, int Row) {
            Both.push_back("S checked " + std::to_string(C) + " " + std::to_string(Col) + " " +
                           std::to_string(Row));
        });
    }

    // Asserts that the log is pairs of an event and its signal, and returns the events.
    std::vector<std::string> Pairs() {
        std::vector<std::string> Events;
        EXPECT_EQ(Both.size() % 2, 0u);
        for (std::size_t i = 0; i + 1 < Both.size(); i += 2) {
            EXPECT_EQ(Both[i].substr(0, 2), "E ") << i;
            EXPECT_EQ(Both[i + 1], "S " + Both[i].substr(2)) << i;
            Events.push_back(Both[i].substr(2));
        }
        Both.clear();
        return Events;
    }

    std::vector<std::string> Both;
};

TEST_F(ListViewSignals, EachSignalFollowsItsEventWithTheSameValues) {
    Show();
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(3);
    Record();

    LV.SetCell(1, 1, "b");
    LV.SetColorText(clRed);
    LV.SetRowSelectMode(1);
    LV.Data().StringTable()->SortByColumn(1, -1, true);
    // The selection mode clears the flag of each of the three rows, a change each; the sort
    // reports its progress around its one change.
    const std::vector<std::string> Events = Pairs();
    ASSERT_GE(Events.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(Events.begin(), Events.begin() + 7),
              (std::vector<std::string>{"change", "setup", "change", "change", "change", "selected",
                                        "percent 0"}));
    EXPECT_EQ(Events[Events.size() - 2], "change");
    EXPECT_EQ(Events.back(), "percent 100");

    QTest::mouseDClick(LV.viewport(), Qt::LeftButton, {}, QPoint(100, 30)); // data row 1
    const std::vector<std::string> Click = Pairs();
    EXPECT_NE(std::find(Click.begin(), Click.end(), "dblclick"), Click.end());

    // A click on the box of an unchecked check-box cell: the event and the signal both receive
    // false (the negation of the state applied), and the handler's write to State changes
    // nothing.
    LV.SetCheckBoxColumn(1, true);
    LV.OnCheckedChange = [this](TObject*, bool& State, int Col, int Row) {
        Both.push_back("E checked " + std::to_string(State) + " " + std::to_string(Col) + " " +
                       std::to_string(Row));
        State = !State;
    };
    Both.clear();
    QTest::mouseClick(LV.viewport(), Qt::LeftButton, {}, QPoint(5, 30));
    const std::vector<std::string> Check = Pairs();
    EXPECT_NE(std::find(Check.begin(), Check.end(), "checked 0 1 1"), Check.end());
    EXPECT_TRUE(LV.Data().IsCellChecked(1, 1));

    TTempDir Dir;
    for (int r = 1; r <= 3; ++r)
        LV.SetCell(2, r, std::string(r, 'x'));
    LV.StoreXMLFile(Dir.File("r.xml"), "");
    Both.clear();
    ASSERT_TRUE(LV.LoadXMLFile(Dir.File("r.xml"), ""));
    const std::vector<std::string> Load = Pairs();
    EXPECT_GE(std::count_if(Load.begin(), Load.end(),
                            [](const std::string& E) { return E.rfind("percent", 0) == 0; }),
              2);
}

TEST_F(ListViewSignals, KeysThatMoveTheSelectionSignalIt) {
    Show();
    LV.SetNrOfRows(3);
    for (int r = 1; r <= 3; ++r)
        LV.SetCell(1, r, std::string(1, char('a' + r - 1)));
    LV.setFocus();
    Record();
    QTest::keyClick(&LV, Qt::Key_Down); // a navigation key
    QKeyEvent Typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(&LV, &Typed); // type-ahead finds row 3
    const std::vector<std::string> Events = Pairs();
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "selected"), 2);
}

TEST_F(ListViewSignals, ConveniencesConvertTextsAndColoursAndGoThroughTheSetters) {
    Record();
    LV.setCellText(1, 1,
                   QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                     "e \xE2\x82\xAC \xCE\xA9"));
    EXPECT_EQ(LV.GetCell(1, 1), "Gr\xFC\xDF"
                                "e \x80 ?")
        << "what Windows-1252 lacks becomes ?";
    EXPECT_EQ(LV.cellText(1, 1), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                   "e \xE2\x82\xAC ?"));
    LV.setColumnName(2, QString::fromUtf8("Stra\xC3\x9F"
                                          "e"));
    EXPECT_EQ(LV.GetColumnName(2), "Stra\xDF"
                                   "e");
    EXPECT_EQ(LV.columnName(2), QString::fromUtf8("Stra\xC3\x9F"
                                                  "e"));

    LV.setColor(TReportListView::BkgdShadedColor, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(LV.ColorBkgdShaded(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(LV.color(TReportListView::BkgdShadedColor), QColor(0x12, 0x34, 0x56));
    LV.SetColorColumnHd(clBtnFace);
    EXPECT_EQ(LV.color(TReportListView::ColumnHdColor), ToQColor(clBtnFace))
        << "a system colour reads as its current RGB value";
    LV.setColor(TReportListView::EmptyMsgColor, QColor());
    EXPECT_EQ(LV.ColorEmptyMsg(), clNone);
    EXPECT_EQ(Pairs(), (std::vector<std::string>{"change", "change", "setup", "setup", "setup"}));
}

} // namespace
} // namespace qvt::test

// TReportViewModel under QML: a TableView with a HorizontalHeaderView over the model, drawn
// offscreen by the software scene graph, shows the list view's rows in its order and its
// column names; a tap on a header sorts and typing into a text field filters, both through the
// model's QML API, and a sort or filter made on the list view itself reaches the QML bindings.
#include <QAbstractItemModelTester>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reportviewmodel.h"

namespace qvt {
namespace {

// The header shows the sort mark of its column; a tap sorts ascending, a second one descending.
// The field shows the model's filter and writes what the user types into it.
const char* const Qml = R"(
import QtQuick
import QtQuick.Controls.Basic

Window {
    id: root
    required property var report
    width: 300; height: 320
    color: "white"
    function mark(column) {
        if (column !== report.sortColumn) return ""
        return report.sortOrder === Qt.AscendingOrder ? " ▲" : " ▼"
    }
    TextField {
        id: filter
        objectName: "filter"
        width: parent.width
        text: root.report.filterText
        onTextEdited: root.report.filterText = text
    }
    HorizontalHeaderView {
        id: header
        objectName: "header"
        anchors.top: filter.bottom
        syncView: table
        delegate: Label {
            required property int column
            required property string display
            text: display + root.mark(column)
            padding: 4
            background: Rectangle { color: "#3060a0" }
            color: "white"
            TapHandler {
                onTapped: root.report.sort(column, column === root.report.sortColumn
                    && root.report.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder
                                                                  : Qt.AscendingOrder)
            }
        }
    }
    TableView {
        id: table
        objectName: "table"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        model: root.report
        columnWidthProvider: function () { return 120 }
        rowHeightProvider: function () { return 24 }
        clip: true
        delegate: Label {
            required property string display
            text: display
            padding: 4
        }
    }
}
)";

const QColor HeaderColor(0x30, 0x60, 0xA0);

// Rows "r1" .. "rN" in column "Name", one of five cities in column "City".
void Fill(TReportListView& LV, int Rows) {
    static const char* const Cities[] = {"Oslo", "Lund", "Bern", "Graz", "Turku"};
    LV.SetNrOfColumns(2);
    LV.setColumnName(1, "Name");
    LV.setColumnName(2, "City");
    LV.SetNrOfRows(Rows);
    for (int r = 1; r <= Rows; ++r) {
        LV.SetCell(1, r, "r" + std::to_string(r));
        LV.SetCell(2, r, Cities[(r * 3) % 5]);
    }
}

// The text of shown row Row in grid column Column, as the list view shows it.
std::string Shown(const TReportListView& LV, int Row, int Column) {
    return LV.cellText(LV.ColumnOrder(Column) + 1, LV.DataRowOf(Row + LV.HeaderRowCount()))
        .toStdString();
}

// The QML window over a model, shown offscreen.
class TQmlView {
public:
    explicit TQmlView(TReportViewModel& Model) {
        // Before the first window: the software scene graph draws offscreen without a GPU.
        if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQmlComponent Component(&FEngine);
        Component.setData(Qml, QUrl(QStringLiteral("reportviewmodel_qml_test.qml")));
        if (Component.isError()) { // a QML module missing, say; creating it would crash
            ADD_FAILURE() << Component.errorString().toStdString();
            return;
        }
        FWindow.reset(qobject_cast<QQuickWindow*>(
            Component.createWithInitialProperties({{"report", QVariant::fromValue(&Model)}})));
        if (!FWindow) ADD_FAILURE() << Component.errorString().toStdString();
    }
    QQuickWindow* Window() const { return FWindow.get(); }
    bool Show() {
        FWindow->show();
        return QTest::qWaitForWindowExposed(FWindow.get());
    }
    // The window as it shows now: the model's queued reports are delivered and two frames are
    // rendered after them, the first of which lays the table out again.
    QImage Frame() {
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            bool Swapped = false;
            const auto Connection = QObject::connect(FWindow.get(), &QQuickWindow::frameSwapped,
                                                     [&Swapped] { Swapped = true; });
            FWindow->update();
            EXPECT_TRUE(QTest::qWaitFor([&Swapped] { return Swapped; }, 5000));
            QObject::disconnect(Connection);
        }
        return FWindow->grabWindow();
    }
    // The visible item named Name, and the delegate of a table's (or header's) cell, or nullptr.
    QQuickItem* Item(const QString& Name) const { return Find(FWindow->contentItem(), Name); }
    QQuickItem* Cell(const char* Table, int Row, int Column) const {
        QQuickItem* View = Item(Table);
        QQuickItem* Found = nullptr;
        // itemAtCell takes a cell outside the table for another one: only inside it is asked.
        if (View && Row < View->property("rows").toInt() &&
            Column < View->property("columns").toInt())
            QMetaObject::invokeMethod(View, "itemAtCell", Q_RETURN_ARG(QQuickItem*, Found),
                                      Q_ARG(QPoint, QPoint(Column, Row)));
        return Found;
    }
    static std::string Text(const QQuickItem* Item) {
        return Item ? Item->property("text").toString().toStdString() : "<none>";
    }
    std::string Header(int Column) const { return Text(Cell("header", 0, Column)); }
    std::string Cell(int Row, int Column) const { return Text(Cell("table", Row, Column)); }
    // The item's rectangle in the window.
    static QRect Rect(const QQuickItem* Item) {
        return Item ? Item->mapRectToScene(QRectF(0, 0, Item->width(), Item->height()))
                          .toAlignedRect()
                    : QRect();
    }
    void Tap(const QQuickItem* Item) {
        ASSERT_NE(Item, nullptr);
        QTest::mouseClick(FWindow.get(), Qt::LeftButton, {}, Rect(Item).center());
    }
    void Type(const char* Text) {
        for (const char* C = Text; *C; ++C)
            QTest::keyClick(FWindow.get(), *C);
    }

private:
    static QQuickItem* Find(QQuickItem* Parent, const QString& Name) {
        for (QQuickItem* Child : Parent->childItems()) {
            if (!Child->isVisible()) continue;
            if (Child->objectName() == Name) return Child;
            if (QQuickItem* Found = Find(Child, Name)) return Found;
        }
        return nullptr;
    }
    QQmlEngine FEngine;
    std::unique_ptr<QQuickWindow> FWindow;
};

// Pixels darker than mid grey (text) in Rect of Frame.
int Ink(const QImage& Frame, const QRect& Rect) {
    int Count = 0;
    const QRect Inside = Rect.intersected(Frame.rect());
    for (int y = Inside.top(); y <= Inside.bottom(); ++y)
        for (int x = Inside.left(); x <= Inside.right(); ++x)
            if (qGray(Frame.pixel(x, y)) < 128) ++Count;
    return Count;
}

// The first Rows rows of the table are the list view's, and the frame shows text in each cell.
void ExpectRows(TQmlView& View, const TReportListView& LV, int Rows) {
    const QImage Frame = View.Frame();
    ASSERT_GE(LV.ShownRowCount(), Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < LV.NrOfColumns(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(View.Cell(r, c), Shown(LV, r, c));
            EXPECT_GT(Ink(Frame, View.Rect(View.Cell("table", r, c))), 10);
        }
}

TEST(ReportViewModelQml, ShowsTheListViewsRowsAndSortsByAHeaderTap) {
    TReportListView LV;
    Fill(LV, 25);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TQmlView View(Model);
    ASSERT_TRUE(View.Window());
    ASSERT_TRUE(View.Show());
    const QImage Frame = View.Frame();
    EXPECT_EQ(View.Header(0), "Name");
    EXPECT_EQ(View.Header(1), "City");
    // The header's own colour where the header is, the window's white below it.
    const QRect Header = View.Rect(View.Cell("header", 0, 0));
    ASSERT_FALSE(Header.isEmpty());
    EXPECT_EQ(Frame.pixelColor(Header.topLeft() + QPoint(1, 1)), HeaderColor);
    EXPECT_EQ(Frame.pixelColor(Header.bottomLeft() + QPoint(1, 4)), QColor(Qt::white));
    ExpectRows(View, LV, 5);

    struct TStep {
        int Tapped;     // the header's column
        int SortColumn; // data column
        bool Ascending;
        const char* Header0;
        const char* Header1;
    } const Steps[] = {
        {0, 1, true, "Name ▲", "City"}, {0, 1, false, "Name ▼", "City"},
        {1, 2, true, "Name", "City ▲"}, {1, 2, false, "Name", "City ▼"},
        {0, 1, true, "Name ▲", "City"},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Header0 + std::string(" | ") + Step.Header1);
        View.Tap(View.Cell("header", 0, Step.Tapped));

        EXPECT_EQ(LV.Data().SortColumn, Step.SortColumn);
        EXPECT_EQ(LV.Data().SortAscending, Step.Ascending);
        View.Frame();
        EXPECT_EQ(View.Header(0), Step.Header0);
        EXPECT_EQ(View.Header(1), Step.Header1);
        ExpectRows(View, LV, 5);
    }

    // The list view sorts and moves a column itself: the mark and the rows follow.
    LV.SortByColumn(2, 0, false);
    View.Frame();
    EXPECT_EQ(View.Header(1), "City ▼");
    ExpectRows(View, LV, 5);
    LV.MoveColumn(0, 1);
    View.Frame();
    EXPECT_EQ(View.Header(0), "City ▼");
    EXPECT_EQ(View.Header(1), "Name");
    ExpectRows(View, LV, 5);
    LV.Unsort();
    View.Frame();
    EXPECT_EQ(View.Header(0), "City");
    ExpectRows(View, LV, 5);
}

TEST(ReportViewModelQml, TypingFiltersThroughTheModelAndTheFieldShowsTheListViewsFilter) {
    TReportListView LV;
    Fill(LV, 25);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TQmlView View(Model);
    ASSERT_TRUE(View.Window());
    ASSERT_TRUE(View.Show());
    View.Frame();
    ASSERT_NE(View.Cell("table", 7, 0), nullptr); // rows below the seventh show

    View.Tap(View.Item("filter"));
    View.Type("r2");
    EXPECT_EQ(LV.filterText(), "r2");
    EXPECT_EQ(LV.FilterColumn(), 0);
    ASSERT_EQ(LV.ShownRowCount(), 7); // r2, r20 .. r25
    ExpectRows(View, LV, 7);
    // Nothing below the last row: no cell, and nothing drawn where the next one would be.
    EXPECT_EQ(View.Cell("table", 7, 0), nullptr);
    const QRect Last = View.Rect(View.Cell("table", 6, 0));
    EXPECT_EQ(Ink(View.Frame(), Last.translated(0, Last.height())), 0);

    QTest::keyClick(View.Window(), Qt::Key_Backspace);
    QTest::keyClick(View.Window(), Qt::Key_Backspace);
    EXPECT_FALSE(LV.IsFiltered());
    ExpectRows(View, LV, 9);

    // A filter set on the list view shows in the field, and the rows follow.
    LV.setFilter("Lund");
    View.Frame();
    EXPECT_EQ(View.Text(View.Item("filter")), "Lund");
    ASSERT_EQ(LV.ShownRowCount(), 5);
    ExpectRows(View, LV, 5);
    EXPECT_EQ(View.Cell("table", 5, 0), nullptr);
    LV.ClearFilter();
    View.Frame();
    EXPECT_EQ(View.Text(View.Item("filter")), "");
    ExpectRows(View, LV, 9);
}

} // namespace
} // namespace qvt

// A report in a QML window (report_table.qml): a TableView with a HorizontalHeaderView over
// TReportViewModel, the model of a list view that holds 300 records and is never shown. A tap
// on a header sorts and the text field filters, both through the model, so the list view's own
// sort and search apply. Run with --check to render it offscreen (QT_QPA_PLATFORM=offscreen),
// tap a header and type a filter as a user does, and check the frames: it prints a line for
// every check that fails and exits with 1 then.
#include <QApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reportviewmodel.h"

namespace {

const QString ColumnNames[] = {"No.", "Name", "City"};
using TRecord = std::vector<QString>; // a text for each column

std::vector<TRecord> SampleRecords() {
    const QString First[] = {"Ada",  "Adam",  "Anna",  "Ben",  "Clara", "David", "Elin", "Emil",
                             "Eva",  "Felix", "Hanna", "Ida",  "Jonas", "Lea",   "Leo",  "Mia",
                             "Nils", "Noah",  "Olga",  "Paul", "Sara",  "Theo",  "Vera", "Zoë"};
    const QString Last[] = {"Berg",   "Dahl",   "Ek",   "Falk",   "Holm", "Lind", "Lund",
                            "Moberg", "Nyberg", "Sand", "Strand", "Vik",  "Wall"};
    const QString Cities[] = {"Aarhus", "Bergen", "Bern",   "Bonn", "Brno",  "Cork", "Delft",
                              "Dijon",  "Gent",   "Graz",   "Kiel", "Köln",  "Linz", "Lund",
                              "Lyon",   "Malmö",  "Nantes", "Oslo", "Porto", "Riga", "Tartu",
                              "Turku",  "Umeå",   "Växjö",  "York"};
    std::vector<TRecord> Records;
    for (int i = 0; i < 300; ++i)
        Records.push_back({QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                           First[i % 24] + ' ' + Last[i % 13], Cities[i * 7 % 25]});
    return Records;
}

// ---- The check -----------------------------------------------------------------------------

class TCheck {
public:
    explicit TCheck(QQuickWindow& Window) : FWindow(Window) {}
    int Failures() const { return FFailures; }

    void Expect(bool Ok, const QString& What) {
        if (Ok) return;
        ++FFailures;
        QTextStream(stderr) << "report_table_qml: " << What << '\n';
    }
    void ExpectText(const QString& What, const QQuickItem* Item, const QString& Expected) {
        const QString Shown = Item ? Item->property("text").toString() : "(nothing)";
        Expect(Shown == Expected, What + " shows \"" + Shown + "\", not \"" + Expected + '"');
    }
    void ExpectHeader(int Column, const QString& Expected) {
        ExpectText(QStringLiteral("header %1").arg(Column), Cell("header", 0, Column), Expected);
    }
    // Rows From .. To - 1 of the table show those records, with text drawn in each cell; with
    // Last the table ends there: no cell below, nothing drawn where the next row would be.
    void ExpectRows(const std::vector<TRecord>& Records, int From, int To, bool Last) {
        const QImage Shot = Frame();
        for (int r = From; r < To; ++r)
            for (int c = 0; c < 3; ++c) {
                const QString What = QStringLiteral("row %1 column %2").arg(r).arg(c);
                ExpectText(What, Cell("table", r, c), Records[std::size_t(r)][std::size_t(c)]);
                Expect(Ink(Shot, Rect(Cell("table", r, c))) > 10, What + " draws no text");
            }
        if (!Last) return;
        Expect(!Cell("table", To, 0), QStringLiteral("row %1 is shown below the last row").arg(To));
        const QRect Previous = Rect(Cell("table", To - 1, 0));
        const QRect Below = Previous.translated(0, Previous.height());
        Expect(Shot.rect().contains(Below) && Ink(Shot, Below) == 0,
               "the frame shows something below the last row");
    }
    // The header's colour fills most of a header cell, and its text is drawn on it.
    void ExpectHeaderDrawn(int Column, const QColor& Color) {
        const QImage Shot = Frame();
        const QRect R = Rect(Cell("header", 0, Column)).intersected(Shot.rect());
        int Filled = 0;
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x)
                Filled += Shot.pixelColor(x, y) == Color;
        const int All = std::max(R.width() * R.height(), 1);
        Expect(Filled > All * 6 / 10 && All - Filled > 20,
               QStringLiteral("header %1 is not drawn in its colour with its text").arg(Column));
    }

    // The window as it shows now: the queued reports delivered and two frames rendered after
    // them, the first of which lays the table out again.
    QImage Frame() {
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            bool Swapped = false;
            const auto Connection = QObject::connect(&FWindow, &QQuickWindow::frameSwapped,
                                                     [&Swapped] { Swapped = true; });
            FWindow.update();
            Expect(QTest::qWaitFor([&Swapped] { return Swapped; }, 5000), "no frame rendered");
            QObject::disconnect(Connection);
        }
        return FWindow.grabWindow();
    }
    // The visible item named Name, and a table's (or header's) delegate at a cell, or nullptr.
    QQuickItem* Named(const QString& Name) const { return Find(FWindow.contentItem(), Name); }
    QQuickItem* Cell(const char* Table, int Row, int Column) const {
        QQuickItem* View = Named(Table);
        QQuickItem* Item = nullptr;
        // itemAtCell takes a cell outside the table for another one: only inside it is asked.
        if (View && Row < View->property("rows").toInt() &&
            Column < View->property("columns").toInt())
            QMetaObject::invokeMethod(View, "itemAtCell", Q_RETURN_ARG(QQuickItem*, Item),
                                      Q_ARG(QPoint, QPoint(Column, Row)));
        return Item;
    }
    static QRect Rect(const QQuickItem* Item) {
        return Item ? Item->mapRectToScene(QRectF(0, 0, Item->width(), Item->height()))
                          .toAlignedRect()
                    : QRect();
    }
    // A click, or keys typed, as a user gives them.
    void Tap(const QString& What, const QQuickItem* Item) {
        Expect(Item, What + " is not shown");
        QTest::mouseClick(&FWindow, Qt::LeftButton, {}, Rect(Item).center());
    }
    void Type(const QString& Text) {
        for (const QChar C : Text)
            QTest::keyClick(&FWindow, C.toLatin1());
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
    // Pixels darker than mid grey: text.
    static int Ink(const QImage& Shot, const QRect& Rect) {
        int Count = 0;
        const QRect Inside = Rect.intersected(Shot.rect());
        for (int y = Inside.top(); y <= Inside.bottom(); ++y)
            for (int x = Inside.left(); x <= Inside.right(); ++x)
                Count += qGray(Shot.pixel(x, y)) < 128;
        return Count;
    }

    QQuickWindow& FWindow;
    int FFailures = 0;
};

int RunCheck(QQuickWindow& Window, std::vector<TRecord> Records) {
    TCheck Check(Window);
    Check.Expect(QTest::qWaitForWindowExposed(&Window), "the window is not shown");
    Check.Frame();
    for (int c = 0; c < 3; ++c)
        Check.ExpectHeader(c, ColumnNames[c]);
    Check.ExpectHeaderDrawn(0, QColor(0x2F, 0x5D, 0x8A));
    Check.ExpectRows(Records, 0, 3, false); // the stored order

    // By name: a tap sorts ascending, the next one descending. Names are unique.
    std::sort(Records.begin(), Records.end(), [](const TRecord& A, const TRecord& B) {
        return A[1].compare(B[1], Qt::CaseInsensitive) < 0;
    });
    Check.Tap("header 1", Check.Cell("header", 0, 1));
    Check.Frame();
    Check.ExpectHeader(1, "Name ▲");
    Check.ExpectHeader(0, "No.");
    Check.ExpectRows(Records, 0, 3, false);
    std::reverse(Records.begin(), Records.end());
    Check.Tap("header 1", Check.Cell("header", 0, 1));
    Check.Frame();
    Check.ExpectHeader(1, "Name ▼");
    Check.ExpectRows(Records, 0, 3, false);

    // Typed into the field: only the records that contain the text, still by name descending.
    const QString Typed = "bergen";
    std::erase_if(Records, [&Typed](const TRecord& R) {
        return std::none_of(R.begin(), R.end(), [&Typed](const QString& Text) {
            return Text.contains(Typed, Qt::CaseInsensitive);
        });
    });
    Check.Tap("the filter field", Check.Named("filter"));
    Check.Type(Typed);
    Check.Frame();
    Check.ExpectText("the filter field", Check.Named("filter"), Typed);
    Check.ExpectRows(Records, 0, int(Records.size()), true);
    return Check.Failures() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv); // the list view is a widget, even unshown
    const bool Check = App.arguments().contains(QStringLiteral("--check"));
    // Offscreen there is no GPU: the software scene graph draws, chosen before any window.
    if (Check) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    // The list view keeps the report, the sort, the filter and the column order.
    qvt::TReportListView List;
    const std::vector<TRecord> Records = SampleRecords();
    List.beginUpdate();
    List.SetNrOfColumns(3);
    for (int c = 0; c < 3; ++c)
        List.setColumnName(c + 1, ColumnNames[c]);
    List.SetNrOfRows(0);
    for (const TRecord& Record : Records) {
        const int r = List.AppendRow();
        for (int c = 0; c < 3; ++c)
            List.setCellText(c + 1, r, Record[std::size_t(c)]);
    }
    List.endUpdate();
    qvt::TReportViewModel Model(&List);

    QQmlApplicationEngine Engine;
    Engine.setInitialProperties({{"report", QVariant::fromValue(&Model)}});
    Engine.load(QUrl(QStringLiteral("qrc:/report_table.qml")));
    auto* Window = Engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(Engine.rootObjects().first());
    if (!Window) return 1; // the engine said why
    return Check ? RunCheck(*Window, Records) : App.exec();
}

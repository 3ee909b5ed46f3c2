/*
 * Fills a two-column list view with three rows, shows it as a top-level window and prints the
 * selected rows whenever the selection changes.
 */
#include <QApplication>
#include <QDebug>
#include <QTimer>

#include "qvt/listview/reportlistview.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    qvt::TReportListView List;
    List.SetNrOfColumns(2);
    List.setColumnName(1, "Name");
    List.setColumnName(2, "City");
    List.SetRowSelectMode(2); // several rows, Ctrl+click
    List.beginUpdate();       // one repaint and one changed() for the whole fill
    // Starts from no rows, so the list holds only those appended below.
    List.SetNrOfRows(0);
    const char* Rows[][2] = {{"Zoë", "Köln"}, {"Adam", "Montréal"}, {"Mia", "Oslo"}};
    for (const auto& Row : Rows) {
        const int r = List.AppendRow();
        // Columns count from 1 but Row from 0: Row[0] goes to column 1.
        List.setCellText(1, r, QString::fromUtf8(Row[0]));
        List.setCellText(2, r, QString::fromUtf8(Row[1]));
    }
    List.endUpdate();
    QObject::connect(&List, &qvt::TReportListView::selectionChanged,
                     [](const QList<int>& Selected) { qDebug() << "selected rows" << Selected; });
    List.resize(400, 200);
    List.show();
    // The zero timer fires once exec() runs; quit() called directly here would come before the
    // event loop and have no effect.
    if (App.arguments().contains("--check")) QTimer::singleShot(0, &App, &QApplication::quit);
    return App.exec();
}

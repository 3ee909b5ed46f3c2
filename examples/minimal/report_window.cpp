// A window with the report list view and, beside it, Qt's own QTableView over the same data
// object through TReportTableModel. Run with --check to build both, print what they show and
// quit (it needs no display with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QHBoxLayout>
#include <QTableView>
#include <QTextStream>
#include <QWidget>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reporttablemodel.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    const bool Check = App.arguments().contains(QStringLiteral("--check"));

    QWidget Window;
    auto* Layout = new QHBoxLayout(&Window);
    auto* List = new qvt::TReportListView(&Window);
    List->SetNrOfColumns(2);
    List->SetNrOfRows(3);
    List->setColumnName(1, QStringLiteral("Name"));
    List->setColumnName(2, QStringLiteral("City"));
    const QString Rows[][2] = {{"Zoë", "Köln"}, {"Adam", "Montréal"}, {"Mia", "Oslo"}};
    for (int r = 1; r <= 3; ++r) {
        List->setCellText(1, r, Rows[r - 1][0]);
        List->setCellText(2, r, Rows[r - 1][1]);
    }
    List->setColor(qvt::TReportListView::BkgdShadedColor, QColor(0xE8, 0xEF, 0xF0));
    Layout->addWidget(List);

    auto* Model = new qvt::TReportTableModel(List->Data(), &Window);
    auto* Table = new QTableView(&Window);
    Table->setModel(Model);
    Table->setSortingEnabled(true);
    Layout->addWidget(Table);

    int Changes = 0;
    QObject::connect(List, &qvt::TReportListView::changed, [&Changes] { ++Changes; });
    Model->sort(0, Qt::AscendingOrder); // the list view shows the new order too
    Window.setWindowTitle(QStringLiteral("Report list view and QTableView"));
    Window.resize(700, 240);
    Window.show();
    if (!Check) return App.exec();

    QTextStream Out(stdout);
    for (int r = 0; r < Model->rowCount(); ++r)
        Out << Model->index(r, 0).data().toString() << '\t' << List->cellText(2, r + 1) << '\n';
    Out << "changes seen: " << Changes << '\n';
    const bool Ok = Model->rowCount() == 3 && List->cellText(1, 1) == QStringLiteral("Adam") &&
                    Model->index(2, 0).data().toString() == QStringLiteral("Zoë") && Changes > 0;
    return Ok ? 0 : 1;
}

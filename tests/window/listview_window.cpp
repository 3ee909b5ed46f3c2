// A window holding one list view, for trying the control with a real pointer and keyboard:
// twenty people in six columns, the first a check-box column, several rows selectable. Every
// sort, check change and selection change is printed, one line each. Column headers can be
// dragged to move their columns; Ctrl+C copies the selected rows.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <string>

#include "qvt/listview/reportlistview.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("List view");
    auto* Layout = new QVBoxLayout(&Window);
    auto* LV = new qvt::TReportListView(&Window);
    Layout->addWidget(LV);
    Window.resize(560, 420);

    const char* const First[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva"};
    const char* const Last[] = {"Weber", "Koch", "Bauer", "Meyer", "Wolf", "Lehmann", "Fischer"};
    const char* const City[] = {"Graz", "Linz", "Basel", "Bern", "Vienna", "Munich"};
    LV->SetNrOfColumns(6);
    LV->SetNrOfRows(20);
    LV->SetRowSelectMode(2);
    const char* const Names[] = {"No.", "First Name", "Last Name", "City", "Year", "Code"};
    for (int c = 1; c <= 6; ++c)
        LV->SetColumnName(c, Names[c - 1]);
    for (int r = 1; r <= 20; ++r) {
        LV->SetCell(1, r, std::to_string(r));
        LV->SetCell(2, r, First[r * 3 % 5]);
        LV->SetCell(3, r, Last[r * 5 % 7]);
        LV->SetCell(4, r, City[r * 7 % 6]);
        LV->SetCell(5, r, std::to_string(1990 + r * 11 % 20));
        LV->SetCell(6, r, std::to_string(r * 7919 % 1000));
    }
    LV->SetCheckBoxColumn(1, true);
    LV->SetColumnWidth(3, 90);
    LV->SetColumnWidth(4, 40);                        // cut city names show whole as tooltips
    LV->SetColumnPassword(6, true);                   // codes never show theirs
    LV->SetOptions(LV->Options() | qvt::goColMoving); // headers can be dragged

    LV->OnChange = nullptr;
    LV->OnCheckedChange = [](qvt::TObject*, bool& State, int Col, int Row) {
        std::printf("checked %d/%d was %s\n", Col, Row, State ? "checked" : "unchecked");
        std::fflush(stdout);
    };
    LV->OnPercentDone = [LV](qvt::TObject*, int Percent) {
        if (Percent == 100)
            std::printf("sorted by %d %s\n", LV->Data().SortColumn,
                        LV->Data().SortAscending ? "ascending" : "descending");
        std::fflush(stdout);
    };
    LV->OnSelectedChange = [LV](qvt::TObject*) {
        std::string Rows;
        for (int r = 1; r <= LV->NrOfRows(); ++r)
            if (LV->Data().StringTable()->GetRowAttrib(r) & qvt::kRowSelected)
                Rows += " " + std::to_string(r);
        std::printf("selected%s\n", Rows.c_str());
        std::fflush(stdout);
    };
    Window.show();
    return App.exec();
}

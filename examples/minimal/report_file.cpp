// Builds a small report with the Qt-free data object, stores it as a report file, reads it back
// and prints it. Texts are Windows-1252 bytes: "\xE9" is "é".
#include <cstdio>
#include <string>

#include "qvt/report/rldata.h"

int main(int argc, char** argv) {
    const std::string FileName = argc > 1 ? argv[1] : "customers.xml";
    qvt::TRLData Report;
    Report.SetNrOfColumns(2);
    Report.SetColumnName(1, "Name");
    Report.SetColumnName(2, "City");
    Report.SetNrOfRows(3);
    const char* Rows[][2] = {{"Zoe", "Lyon"},
                             {"Adam", "Montr\xE9"
                                      "al"},
                             {"Mia", "Oslo"}};
    for (int r = 1; r <= 3; ++r) {
        Report.SetCell(1, r, Rows[r - 1][0]);
        Report.SetCell(2, r, Rows[r - 1][1]);
    }
    Report.StringTable()->SortByColumn(1, -1, true);
    Report.StoreXMLFile(FileName, "customers");

    qvt::TRLData Copy;
    if (!Copy.LoadXMLFile(FileName, "customers")) {
        std::fprintf(stderr, "could not read %s back\n", FileName.c_str());
        return 1;
    }
    for (int r = 1; r <= Copy.NrOfRows(); ++r)
        std::printf("%s\t%s\n", Copy.GetCell(1, r).c_str(), Copy.GetCell(2, r).c_str());
    return Copy.NrOfRows() == 3 && Copy.GetCell(1, 1) == "Adam" ? 0 : 1;
}

// Builds a small report with the Qt-free data object, stores it as a report file, reads it back
// and prints it as UTF-8, in both text encodings. The classic report's texts are Windows-1252
// bytes ("\xE9" is "é"), converted for the terminal; the UTF-8 report's are printed as stored.
#include <cstdio>
#include <string>

#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"

namespace {

// Stores Report under FileName, reads it back in the same encoding and prints it; the name of
// the first row after the sort, or "" when the file did not read back.
std::string RoundTrip(qvt::TRLData& Report, const std::string& FileName) {
    Report.SortRows(1, -1, true);
    Report.StoreXMLFile(FileName, "customers");
    qvt::TRLData Copy;
    Copy.SetTextEncoding(Report.TextEncoding());
    if (!Copy.LoadXMLFile(FileName, "customers")) {
        std::fprintf(stderr, "could not read %s back\n", FileName.c_str());
        return {};
    }
    const bool Utf8 = Copy.TextEncoding() == qvt::teUtf8;
    for (int r = 1; r <= Copy.NrOfRows(); ++r) {
        const std::string Name = Copy.GetCell(1, r), City = Copy.GetCell(2, r);
        std::printf("%s\t%s\n", (Utf8 ? Name : qvt::Win1252ToUtf8(Name)).c_str(),
                    (Utf8 ? City : qvt::Win1252ToUtf8(City)).c_str());
    }
    return Copy.GetCell(1, 1);
}

} // namespace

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
    if (RoundTrip(Report, FileName) != "Adam") return 1;

    // The same report in UTF-8 mode, with places no code page holds all of.
    Report.SetTextEncoding(qvt::teUtf8);
    Report.SetCell(2, 2, "Łódź");
    Report.SetCell(2, 3, "東京");
    return RoundTrip(Report, FileName) == "Adam" ? 0 : 1;
}

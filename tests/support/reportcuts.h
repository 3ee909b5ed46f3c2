// A saved report file cut short at many places, each with the reason a load of it must give:
// every tenth of the file, the first 300 and 10,000 bytes, and cuts inside a tag, a cell, a
// character reference, a column name, the end tags and the report's first line.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/report/rldata.h"

namespace qvt::test {

// A report to save and cut: five columns, a check box column, references in a name and in
// cells beyond the file's first tenth, cells over two lines; its file is larger than 10,000
// bytes.
inline void FillCutReport(TRLData& Data) {
    Data.SetNrOfColumns(5);
    Data.SetNrOfRows(240);
    Data.Comment = "from the file";
    Data.SetCommonHeader("File header");
    Data.SetColumnName(1, "Name & <more>");
    Data.SetColumnFormat(4, "[e][20]");
    Data.SetCheckMode(2, cmBox);
    for (int r = 1; r <= Data.NrOfRows(); ++r) {
        Data.SetCell(0, r, "row " + std::to_string(r));
        Data.SetCell(1, r, "M\xFCller " + std::to_string(r));
        Data.SetCell(2, r, r % 3 ? "box" : "");
        Data.SetCellChecked(2, r, r % 2 == 0);
        Data.SetCell(3, r, "a<b>&c");
        Data.SetCell(5, r, r % 10 ? "plain" : "two\r\nlines");
    }
}

struct TReportCut {
    std::string Name;
    std::size_t Length; // the bytes of the file that are kept
    std::string Reason; // what ErrorString begins with after loading them
};

// The line (from 1) of the last byte of Text: the line a reason names when the file ends.
inline int LineOfLastByte(std::string_view Text) {
    if (Text.empty()) return 1;
    return 1 + int(std::count(Text.begin(), Text.end() - 1, '\n'));
}

// Cuts of Whole, the file of a report such as FillCutReport makes (a named place the file
// lacks, such as a character reference, is left out).
inline std::vector<TReportCut> CutsOf(const std::string& Whole) {
    constexpr std::string_view NoReport = "the file holds no report list";
    const std::size_t Middle = Whole.size() / 2;
    const auto Ends = [&](std::size_t Length, std::string_view Inside) {
        return "line " + std::to_string(LineOfLastByte(std::string_view(Whole).substr(0, Length))) +
               ": the file ends " + std::string(Inside);
    };
    std::vector<TReportCut> Cuts;
    // Anywhere: the reason depends on what the cut hits, but always names the last line.
    const auto Anywhere = [&](std::string Name, std::size_t Length) {
        if (Length >= Whole.size()) return;
        const bool RootSeen =
            Whole.substr(0, Length).find("<replist sig=\"QvtWidget") != std::string::npos;
        Cuts.push_back(
            {std::move(Name), Length, RootSeen ? Ends(Length, "") : std::string(NoReport)});
    };
    for (int Tenth = 0; Tenth < 10; ++Tenth)
        Anywhere("tenth " + std::to_string(Tenth), Whole.size() * std::size_t(Tenth) / 10);
    Anywhere("300 bytes", 300);
    Anywhere("10000 bytes", 10000);

    // Named places, each where the file has it.
    const auto At = [&](std::string Name, std::size_t Anchor, std::size_t Past,
                        std::string_view Inside) {
        if (Anchor == std::string::npos || Anchor + Past >= Whole.size()) return;
        Cuts.push_back({std::move(Name), Anchor + Past, Ends(Anchor + Past, Inside)});
    };
    const std::size_t Cell = Whole.find("<cell ix=\"", Middle);
    const std::size_t End = Whole.rfind("</replist>");
    At("inside a cell tag", Cell, 5, "inside a tag");
    At("inside a cell's text", Whole.find("\">", Cell), 3, "inside a cell");
    At("inside a cell's end tag", Whole.find("</cell>", Cell), 4, "inside a cell");
    At("inside a character reference", Whole.find("&#", Whole.size() / 10), 3, "inside a cell");
    At("inside a column name", Whole.find("<colname ix=\"1\">"), 17, "inside a column name");
    At("before the end tag", End, 0, "before the end of the report");
    At("inside the end tag", End, 5, "inside a tag");
    At("inside the identifier", Whole.find("id=\""), 5, "before the end of the report");
    Cuts.push_back({"before the report", Whole.find("<replist"), std::string(NoReport)});
    Cuts.push_back({"nothing", 0, std::string(NoReport)});
    return Cuts;
}

} // namespace qvt::test

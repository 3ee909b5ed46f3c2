// A small report with ties, long keys, empty cells and mixed case, and a recording of every
// call a run of sorts makes on it: each key the handler is asked for (with the text the key
// arrives holding), each progress value and the row order after each sort. The recording is
// compared line by line with one kept in the tests' data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "qvt/table/stringarray.h"
#include "support/tempdir.h"

namespace qvt::test {

inline constexpr int kRecordedRows = 41;
inline constexpr int kRecordedColumns = 3;

// The text of column Col (0 .. 3) of Row (1 .. kRecordedRows) of the recorded report.
inline std::string RecordedCell(int Col, int Row) {
    static const char* const kNames[] = {"Bauer",
                                         "bauer",
                                         "Koch",
                                         "",
                                         "Schneider-Zimmermann-Ost",
                                         "Schneider-Zimmermann-West",
                                         "wolf",
                                         "Wolf",
                                         "zoe",
                                         "B",
                                         "ba",
                                         "Meyer"};
    static const char* const kFirst[] = {"Anna", "anna", "Uwe", "", "Peter"};
    const auto Draw = std::uint32_t(Row) * 2654435761u;
    switch (Col) {
    case 0:
        return std::to_string(Row);
    case 1:
        return kNames[(Draw >> 7) % 12];
    case 2:
        return kFirst[(Draw >> 13) % 5];
    default:
        return Row % 3 == 0 ? "x" + std::to_string(Row % 7) : std::string();
    }
}

// A key handler that replaces some keys, so that the order depends on what it answers.
inline void RecordedKey(const std::string& In, std::string& Out) {
    if (In == "wolf") Out = "Aardvark";
    if (!In.empty() && In[0] == 'z') Out = In + std::string(20, 'z');
    if (In == "Peter") Out.clear();
}

// The sorts of the recording: key column, tie-break column, direction.
struct TRecordedSort {
    int Col, SecondCol;
    bool Ascending;
};
inline const std::vector<TRecordedSort>& RecordedSorts() {
    static const std::vector<TRecordedSort> Sorts = {{1, 2, true},  {1, 0, false}, {2, 1, true},
                                                     {3, 9, false}, {2, -1, true}, {0, 3, true}};
    return Sorts;
}

// Lines of the recording: "key <text>", "progress <value>", "order <physical rows>".
class TSortRecorder {
public:
    std::vector<std::string> Lines;

    void Key(const std::string& In, const std::string& Out) {
        Lines.push_back("key " + In + (Out == In ? "" : " (arrived as " + Out + ")"));
    }
    void Progress(int Percent) { Lines.push_back("progress " + std::to_string(Percent)); }
    void Order(const TStringArray& Table) {
        std::string Line = "order";
        for (int r = 1; r <= Table.NrOfRows(); ++r)
            Line += " " + std::to_string(Table.GetRowIndex(r));
        Lines.push_back(Line);
    }
    // Compares the recording with the one kept in the data folder, line by line.
    void ExpectAsKept() const {
        std::istringstream Kept(ReadWholeFile(TestDataFile("sort/hooked-calls.txt")));
        std::vector<std::string> Expected;
        for (std::string Line; std::getline(Kept, Line);)
            Expected.push_back(Line);
        ASSERT_EQ(Lines.size(), Expected.size());
        for (std::size_t i = 0; i < Expected.size(); ++i)
            ASSERT_EQ(Lines[i], Expected[i]) << "line " << i + 1;
    }
};

} // namespace qvt::test

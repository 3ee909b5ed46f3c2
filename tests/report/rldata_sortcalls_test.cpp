// The calls a sort with a key handler makes through the data object: every key asked for, in
// order, with the text it arrives holding, every progress value and the resulting row order,
// line for line as recorded in the tests' data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/report/rldata.h"
#include "support/sortrecording.h"

namespace qvt {
namespace {

TEST(RLDataSortCalls, EveryKeyProgressValueAndOrderIsAsRecorded) {
    TRLData Data;
    Data.SetNrOfColumns(test::kRecordedColumns);
    Data.SetNrOfRows(test::kRecordedRows);
    for (int r = 1; r <= test::kRecordedRows; ++r)
        for (int c = 0; c <= test::kRecordedColumns; ++c)
            Data.SetCell(c, r, test::RecordedCell(c, r));
    test::TSortRecorder Recorder;
    Data.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &Data);
        Recorder.Key(In, Out);
        test::RecordedKey(In, Out);
    };
    TStringArray& Table = *Data.StringTable();
    Table.OnPercentDone = [&](TObject*, int Percent) { Recorder.Progress(Percent); };
    for (const auto& Sort : test::RecordedSorts()) {
        Table.SortByColumn(Sort.Col, Sort.SecondCol, Sort.Ascending);
        Recorder.Order(Table);
    }
    Recorder.ExpectAsKept();
}

} // namespace
} // namespace qvt

// The calls a sort with a key handler makes through the list view: the same keys, progress
// values and row orders as through the data object, with the list view as Sender.
#include <gtest/gtest.h>

#include <string>

#include "listview/listview_fixture.h"
#include "support/sortrecording.h"

namespace qvt {
namespace {

class ListViewSortCalls : public test::TListViewFixture {};

TEST_F(ListViewSortCalls, EveryKeyProgressValueAndOrderIsAsRecorded) {
    LV.SetNrOfColumns(test::kRecordedColumns);
    LV.SetNrOfRows(test::kRecordedRows);
    for (int r = 1; r <= test::kRecordedRows; ++r)
        for (int c = 0; c <= test::kRecordedColumns; ++c)
            LV.SetCell(c, r, test::RecordedCell(c, r));
    test::TSortRecorder Recorder;
    LV.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &LV);
        Recorder.Key(In, Out);
        test::RecordedKey(In, Out);
    };
    LV.OnPercentDone = [&](TObject* Sender, int Percent) {
        EXPECT_EQ(Sender, &LV);
        Recorder.Progress(Percent);
    };
    for (const auto& Sort : test::RecordedSorts()) {
        LV.SortByColumn(Sort.Col, Sort.SecondCol, Sort.Ascending);
        Recorder.Order(*LV.Data().StringTable());
    }
    Recorder.ExpectAsKept();
}

} // namespace
} // namespace qvt

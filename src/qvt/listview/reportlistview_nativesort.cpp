// TReportListView: sorting under NativeLook. A header click sorts ascending first and reverses
// the sorted column on its next click; every column keeps its own direction. Sorts are stable
// and read number and date columns by value (SortByColumnTyped).
#include "qvt/editformat/editformat.h"
#include "qvt/listview/reportlistview.h"

namespace qvt {

void TReportListView::SortByColumnTyped(int Col, int SecondCol, bool Ascending) {
    FData->SortColumn = Col;
    FData->SecondarySortColumn = SecondCol;
    FData->SortAscending = Ascending;
    const TEditFormat Format = ParseEditFormat(GetColumnFormat(Col));
    TStringArray::TSortValueReader ValueOf;
    if (HasSortValue(Format)) {
        // A check column's texts start with the mark, which is no part of the value.
        const bool Marked = FData->GetCheckMode(Col) != cmNone;
        ValueOf = [Format, Marked](std::string_view Text, double& Value) {
            if (Marked && !Text.empty()) Text.remove_prefix(1);
            return ReadSortValue(Format, Text, Value);
        };
    }
    TStringArray& Table = *FData->StringTable();
    // Texts by the report's own rules where those are not the table's (UTF-8 folding, a
    // collation): the data object's sort of those is stable too.
    const bool ReportRules = FData->TextEncoding() == teUtf8 || !FData->SortCollation().empty();
    KeepShownRecords([&] {
        if (!ValueOf && ReportRules)
            FData->SortRows(Col, SecondCol, Ascending);
        else
            Table.SortStable(Col, SecondCol, Ascending, ValueOf);
    });
    RepaintView();
}

void TReportListView::NativeHeaderClick(int Col) {
    if (Col < 1 || Col > NrOfColumns()) return;
    if (FSortOrders.size() < static_cast<std::size_t>(NrOfColumns()))
        FSortOrders.resize(static_cast<std::size_t>(NrOfColumns()), 0);
    std::int8_t& Order = FSortOrders[static_cast<std::size_t>(Col - 1)];
    if (Order == 0)
        Order = 1; // ascending first
    else if (Col == FData->SortColumn)
        Order = static_cast<std::int8_t>(-Order);
    SortByColumnTyped(Col, FData->SecondarySortColumn, Order > 0);
}

} // namespace qvt

// TReportListView: exporting the report as the control shows it.
#include "qvt/listview/reportlistview.h"
#include "qvt/report/reportexport.h"

namespace qvt {

// Builds the column settings both exports pass on. Columns runs in display order, while Masked and
// Alignment are indexed by data column, so the two must not be read with the same index.
TExportLayout TReportListView::ExportLayout() const {
    TExportLayout Layout;
    const int Count = NrOfColumns();
    Layout.Columns.reserve(std::size_t(Count));
    Layout.Masked.resize(std::size_t(Count));
    Layout.Alignment.resize(std::size_t(Count));
    for (int c = 0; c < Count; ++c) {
        // If ColumnOrder(0) is 2, Columns[0] becomes 3, and that column's mask is in Masked[2].
        Layout.Columns.push_back(ColumnOrder(c) + 1);
        Layout.Masked[std::size_t(c)] = ColumnPassword(c + 1);
        Layout.Alignment[std::size_t(c)] = ColumnAlignment(c + 1);
    }
    Layout.CommonHeader = FCommonHeaderVisible;
    Layout.ColumnHeaders = FColumnHeadersVisible;
    Layout.RaiseBeforeExport = bool(OnBeforeHTMLExport); // all the data object's handler does
    return Layout;
}

void TReportListView::ExportHTMLFile(const std::string& FileName) const {
    // The qvt:: prefix is needed: unqualified, the name would find this member, which hides the
    // free function.
    qvt::ExportHTMLFile(*FData, FileName, ExportLayout());
}

void TReportListView::ExportCSVFile(const std::string& FileName, char Separator) const {
    qvt::ExportCSVFile(*FData, FileName, Separator, ExportLayout());
}

} // namespace qvt

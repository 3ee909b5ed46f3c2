// TReportListView: type-ahead find. Printable keys that open no editor move the current row to
// the next row whose shown text in the sorted column (the first column shown when unsorted)
// starts with the keys typed so far, letters folded as SearchFolding says. The typed text starts afresh after a
// pause longer than the application's keyboard input interval. Repeating one letter steps
// through the rows that start with it.
#include <QApplication>

#include "qvt/listview/reportlistview.h"
#include "qvt/report/rowfilter.h"

namespace qvt {

namespace {

constexpr char kPasswordMask[] = "******";

} // namespace

bool TReportListView::TypeAhead(std::string_view Key) {
    const auto Now = std::chrono::steady_clock::now();
    const auto Interval = std::chrono::milliseconds(QApplication::keyboardInputInterval());
    if (Now - FTypedAt > Interval) FTypedText.clear();
    FTypedAt = Now;
    const bool Fresh = FTypedText.empty();
    FTypedText += Key;

    const int Rows = ShownRowCount();
    if (Rows == 0) return false;
    const int SortColumn = FData->SortColumn;
    const int SearchCol =
        SortColumn >= 1 && SortColumn <= NrOfColumns() ? SortColumn : DataColumnOf(0);
    // Shown rows from 1; a current cell outside the rows (row selection mode 0) counts as none.
    int Current = Row() - FixedRows() + 1;
    if (Current < 1 || Current > Rows) Current = 0;

    // The first shown row from Start on, wrapping once round, whose text starts with Text.
    auto Find = [&](const std::string& Text, int Start) {
        const TFoldedSearch Search(Text, SearchFolding());
        for (int i = 0; i < Rows; ++i) {
            const int Shown = (Start - 1 + i) % Rows + 1;
            const int DataRow = DataRowOf(Shown + FixedRows() - 1);
            const std::string Cell =
                ColumnPassword(SearchCol) ? kPasswordMask : GetCell(SearchCol, DataRow);
            if (Search.StartsIn(Cell)) return Shown;
        }
        return 0;
    };
    // A fresh search starts below the current row; a longer text first tries the current one.
    int Found = Find(FTypedText, Fresh ? Current + 1 : std::max(Current, 1));
    // The same key again and again: each press steps to the next row starting with it.
    bool Repeated = FTypedText.size() % Key.size() == 0;
    for (std::size_t i = 0; Repeated && i < FTypedText.size(); i += Key.size())
        Repeated = std::string_view(FTypedText).substr(i, Key.size()) == Key;
    if (Found == 0 && Repeated) Found = Find(std::string(Key), Current + 1);
    if (Found == 0) return false;

    FocusCell(Col() < ColCount() ? std::max(Col(), FixedCols()) : FixedCols(),
              Found + FixedRows() - 1, true);
    // The selection follows as it does for the arrow keys.
    TPaintLockScope Lock(*this);
    SelectOnly(DataRowOf(Selection().Top));
    Lock.Restore();
    SelectedChanged();
    return true;
}

} // namespace qvt

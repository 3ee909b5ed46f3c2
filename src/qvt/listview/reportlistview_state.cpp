// TReportListView: the view's state as bytes, for an application to keep between runs: the
// column order, the width of each column, the sort and the filter. The layout is versioned as
// QMainWindow's and QHeaderView's states are: a marker, the format's own version and the
// application's version number, then the fields; a state of another version, cut short, with
// bytes left over or for another column count is refused whole.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

constexpr quint32 kStateMarker = 0x51565453; // "QVTS"
constexpr quint32 kStateFormat = 1;

struct TViewState {
    std::vector<int> Order;  // [grid column] -> data column - 1
    std::vector<int> Widths; // [data column - 1]
    qint32 SortColumn = -1;
    qint32 SecondarySortColumn = -1;
    bool SortAscending = true;
    bool Filtered = false;
    QString FilterText;
    qint32 FilterColumn = 0;
};

// Whether Order holds every number 0 .. Order.size() - 1 once.
bool IsPermutation(const std::vector<int>& Order) {
    std::vector<bool> Seen(Order.size());
    for (const int c : Order) {
        if (c < 0 || std::size_t(c) >= Order.size() || Seen[std::size_t(c)]) return false;
        Seen[std::size_t(c)] = true;
    }
    return true;
}

} // namespace

QByteArray TReportListView::saveState(int Version) const {
    QByteArray Bytes;
    QDataStream Out(&Bytes, QIODevice::WriteOnly);
    Out.setVersion(QDataStream::Qt_6_0);
    const int Columns = NrOfColumns();
    Out << kStateMarker << kStateFormat << qint32(Version) << qint32(Columns);
    for (int c = 0; c < Columns; ++c)
        Out << qint32(ColumnOrder(c));
    for (int Col = 1; Col <= Columns; ++Col)
        Out << qint32(ColumnWidthOf(Col));
    Out << qint32(FData->SortColumn) << qint32(FData->SecondarySortColumn) << FData->SortAscending;
    Out << FFiltered << FromStoredText(FFilterText, TextEncoding()) << qint32(FFilterColumn);
    return Bytes;
}

bool TReportListView::restoreState(const QByteArray& State, int Version) {
    QDataStream In(State);
    In.setVersion(QDataStream::Qt_6_0);
    quint32 Marker = 0, Format = 0;
    qint32 SavedVersion = 0, Columns = 0;
    In >> Marker >> Format >> SavedVersion >> Columns;
    if (In.status() != QDataStream::Ok || Marker != kStateMarker || Format != kStateFormat ||
        SavedVersion != Version || Columns != NrOfColumns())
        return false;
    TViewState S;
    S.Order.resize(std::size_t(Columns));
    S.Widths.resize(std::size_t(Columns));
    for (int& c : S.Order) {
        qint32 V = 0;
        In >> V;
        c = V;
    }
    for (int& W : S.Widths) {
        qint32 V = 0;
        In >> V;
        W = V;
    }
    In >> S.SortColumn >> S.SecondarySortColumn >> S.SortAscending;
    In >> S.Filtered >> S.FilterText >> S.FilterColumn;
    const auto IsSortColumn = [&](int Col) { return Col == -1 || (Col >= 0 && Col <= Columns); };
    if (In.status() != QDataStream::Ok || !In.atEnd() || !IsPermutation(S.Order) ||
        !IsSortColumn(S.SortColumn) || !IsSortColumn(S.SecondarySortColumn) || S.FilterColumn < 0 ||
        S.FilterColumn > Columns)
        return false;
    for (const int W : S.Widths)
        if (W < 0) return false;

    // Read whole and sound: now applied, painted once.
    TPaintLockScope Lock(*this);
    SetColumnOrder(S.Order);
    for (int Col = 1; Col <= Columns; ++Col)
        if (ColumnWidthOf(Col) != S.Widths[std::size_t(Col - 1)])
            SetColumnWidth(Col, S.Widths[std::size_t(Col - 1)]);
    if (S.SortColumn >= 1) {
        if (S.SortColumn != FData->SortColumn ||
            S.SecondarySortColumn != FData->SecondarySortColumn ||
            S.SortAscending != FData->SortAscending)
            SortByColumn(S.SortColumn, S.SecondarySortColumn, S.SortAscending);
        FData->HeaderSortAscending = S.SortAscending; // the next header click reverses it
    } else if (FData->SortColumn >= 1) {
        Unsort();
    }
    if (S.Filtered)
        SetFilter(ToStoredText(S.FilterText, TextEncoding()), S.FilterColumn);
    else
        ClearFilter();
    Lock.Restore();
    return true;
}

} // namespace qvt

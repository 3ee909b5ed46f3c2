// The saved state: column order, widths, sort and filter come back on another list view over
// the same rows; a state of another version or column count, cut short, padded or damaged is
// refused and changes nothing.
#include <QByteArray>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"

namespace qvt::test {
namespace {

constexpr int kColumns = 4;

void Fill(TReportListView& LV) {
    LV.SetNrOfColumns(kColumns);
    LV.SetNrOfRows(6);
    const char* Names[] = {"anna", "bert", "cora", "dan", "eva", "fritz"};
    for (int r = 1; r <= 6; ++r) {
        LV.SetCell(1, r, std::to_string(r));
        LV.SetCell(2, r, Names[r - 1]);
        LV.SetCell(3, r, std::string(1, char('z' - r)));
        LV.SetCell(4, r, r % 2 ? "odd" : "even");
    }
}

// What a user sees of a view's state: the shown rows' column-1 texts in order, the columns'
// order and widths, the sort and the filter.
std::string Seen(const TReportListView& LV) {
    std::string S = "rows";
    for (int g = LV.HeaderRowCount(); g < LV.HeaderRowCount() + LV.ShownRowCount(); ++g)
        S += " " + LV.GetCell(1, LV.DataRowOf(g));
    S += " | order";
    for (int c = 0; c < kColumns; ++c)
        S += " " + std::to_string(LV.ColumnOrder(c));
    S += " | widths";
    for (int Col = 1; Col <= kColumns; ++Col)
        S += " " + std::to_string(LV.ColumnWidthOf(Col));
    // The direction and the filter's text count only while they apply.
    const TRLData& D = LV.Data();
    S += " | sort " + std::to_string(D.SortColumn) + " " + std::to_string(D.SecondarySortColumn);
    if (D.SortColumn >= 1) S += D.SortAscending ? " up" : " down";
    S += " | filter";
    if (LV.IsFiltered()) S += " " + LV.FilterText() + " " + std::to_string(LV.FilterColumn());
    return S;
}

class ListViewState : public TListViewFixture {
protected:
    ListViewState() {
        Fill(LV);
        EXPECT_TRUE(LV.SetColumnOrder({2, 0, 3, 1}));
        LV.SetColumnWidth(1, 33);
        LV.SetColumnWidth(3, 91);
        LV.SortByColumn(3, -1, false);
        LV.SetFilter("dd", 4); // the odd rows
        Saved = LV.saveState(7);
        Fill(Other);
    }

    TReportListView Other;
    QByteArray Saved;
};

TEST_F(ListViewState, ARestoredStateShowsWhatTheSavedViewShowed) {
    EXPECT_EQ(Seen(LV),
              "rows 1 3 5 | order 2 0 3 1 | widths 33 64 91 64 | sort 3 -1 down | filter dd 4");
    ASSERT_TRUE(Other.restoreState(Saved, 7));
    EXPECT_EQ(Seen(Other), Seen(LV));
    EXPECT_EQ(Other.saveState(7), Saved);

    // Back to a plain state: the sort and the filter go too.
    TReportListView Plain;
    Fill(Plain);
    const QByteArray PlainState = Plain.saveState(7);
    ASSERT_TRUE(Other.restoreState(PlainState, 7));
    EXPECT_EQ(Seen(Other), Seen(Plain));
    EXPECT_EQ(Seen(Other),
              "rows 1 2 3 4 5 6 | order 0 1 2 3 | widths 64 64 64 64 | sort -1 -1 | filter");
}

TEST_F(ListViewState, AStateItCannotReadIsRefusedWholeAndChangesNothing) {
    // The version the state is written at is at bytes 8..11, the first column of the order at
    // 16..19 and the first width after the four order entries.
    const auto Put = [](QByteArray B, int Offset, qint32 Value) {
        qToBigEndian(Value, B.data() + Offset);
        return B;
    };
    std::vector<std::pair<std::string, QByteArray>> Bad = {
        {"empty", QByteArray()},
        {"another marker", Put(Saved, 0, 0x12345678)},
        {"a later format", Put(Saved, 4, 2)},
        {"a byte too many", Saved + QByteArray(1, '\0')},
        {"an order that is no permutation", Put(Saved, 16, 0)},
        {"a negative width", Put(Saved, 32, -5)},
        {"a sort column beyond the report", Put(Saved, 48, kColumns + 1)},
    };
    for (int Cut = 1; Cut < Saved.size(); ++Cut)
        Bad.push_back({"cut to " + std::to_string(Cut), Saved.left(Cut)});
    const std::string Before = Seen(Other);
    for (const auto& [Name, State] : Bad) {
        SCOPED_TRACE(Name);
        EXPECT_FALSE(Other.restoreState(State, 7));
        EXPECT_EQ(Seen(Other), Before);
    }
    EXPECT_FALSE(Other.restoreState(Saved, 8)) << "another application version";
    TReportListView Wider;
    Fill(Wider);
    Wider.SetNrOfColumns(kColumns + 1);
    EXPECT_FALSE(Wider.restoreState(Saved, 7)) << "another column count";
    EXPECT_TRUE(Other.restoreState(Saved, 7)) << "and the state itself was sound";
}

TEST_F(ListViewState, RestoringOnAShownViewPaintsOnce) {
    Other.resize(300, 200);
    Other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Other));
    const int Before = Other.PaintCount();
    ASSERT_TRUE(Other.restoreState(Saved, 7));
    EXPECT_EQ(Other.PaintCount() - Before, 1);
}

} // namespace
} // namespace qvt::test

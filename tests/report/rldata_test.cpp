// The report data object: sizes and column arrays, the check-mark convention, radio columns,
// copying, and keeping its sizes in step with its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/report/rldata.h"

namespace qvt {
namespace {

// Reads the table directly, past TRLData::GetCell, which takes the check mark off. A cell of a
// check column shows here as " abc" where GetCell gives "abc".
std::string Stored(const TRLData& Data, int Col, int Row) {
    return Data.StringTable()->GetCell(Col, Row);
}

TEST(RLData, NewObjectHasTheDocumentedStartValues) {
    TRLData Data;
    EXPECT_EQ(Data.NrOfColumns(), 1);
    EXPECT_EQ(Data.NrOfRows(), 0);
    EXPECT_EQ(Data.GetColumnName(1), "C-1");
    // A column that doesn't exist gives an empty name, not an error; the same goes for the cell on
    // the next line.
    EXPECT_EQ(Data.GetColumnName(2), "");
    EXPECT_EQ(Data.GetCell(1, 1), "");
    EXPECT_EQ(Data.CommonHeader(), "Qvt Report Listview");
    EXPECT_EQ(Data.SortColumn, -1);
    EXPECT_EQ(Data.SecondarySortColumn, -1);
    EXPECT_TRUE(Data.SortAscending);
    EXPECT_TRUE(Data.HeaderSortAscending);
    EXPECT_EQ(Data.ProgressTotal(), 1);
    EXPECT_EQ(Data.ProgressStep(), 1);
    EXPECT_EQ(Data.StringTable()->NrOfColumns(), 1);
    // The table has one row although the report has none. Code that works on the table directly
    // must therefore not take its row count for the report's.
    EXPECT_EQ(Data.StringTable()->NrOfRows(), 1);
    EXPECT_EQ(Data.StringTable()->AllocRowsBy(), 10);
}

TEST(RLData, ColumnCountClampsAndNamesNewColumnsAfresh) {
    TRLData Data;
    Data.SetNrOfColumns(3);
    EXPECT_EQ(Data.GetColumnName(2), "C-2");
    EXPECT_EQ(Data.GetColumnName(3), "C-3");
    Data.SetColumnName(3, "Third");
    Data.SetColumnFormat(3, "e");
    Data.SetCheckMode(3, cmBox);
    // Shrinking drops the name, format and check mode of column 3, so growing again must bring the
    // defaults and not the old settings.
    Data.SetNrOfColumns(2);
    Data.SetNrOfColumns(3);
    EXPECT_EQ(Data.GetColumnName(3), "C-3");
    EXPECT_EQ(Data.GetColumnFormat(3), "");
    EXPECT_EQ(Data.GetCheckMode(3), cmNone);
    EXPECT_EQ(Data.StringTable()->NrOfColumns(), 3);

    // Column counts below 1 become 1, while row counts below 0 become 0: a report may be without
    // rows but not without columns.
    for (int Bad : {0, -5}) {
        Data.SetNrOfColumns(Bad);
        EXPECT_EQ(Data.NrOfColumns(), 1);
    }
    Data.SetNrOfRows(-1);
    EXPECT_EQ(Data.NrOfRows(), 0);
}

TEST(RLData, ProgressFiguresFollowTheSizes) {
    TRLData Data;
    Data.SetNrOfColumns(4);
    EXPECT_EQ(Data.ProgressTotal(), 5); // (4 + 1) x max(0 rows, 1)
    Data.SetNrOfRows(1000);
    EXPECT_EQ(Data.ProgressTotal(), 5000);
    // The step fits total / 100 + 1: 5000 / 100 + 1 = 51, and for a total of 1 it is 1. The added
    // 1 keeps the step from becoming 0 for small reports.
    EXPECT_EQ(Data.ProgressStep(), 51);
    Data.SetNrOfRows(0);
    // Setting the rows to 0 puts the total back to 1, whatever the column count. Above,
    // SetNrOfColumns(4) with no rows gave 5, so the total depends on which setter ran last.
    EXPECT_EQ(Data.ProgressTotal(), 1);
    EXPECT_EQ(Data.ProgressStep(), 1);
}

TEST(RLData, RowsThatComeBackAreEmpty) {
    TRLData Data;
    Data.SetNrOfColumns(2);
    Data.SetNrOfRows(5);
    for (int r = 1; r <= 5; ++r) {
        // Column 0 is filled too, since it holds text like the others and must be cleared with
        // them.
        for (int c = 0; c <= 2; ++c)
            Data.SetCell(c, r, "t");
        // Row attributes live in the table beside the texts and have to be reset separately, or a
        // returning row would still be selected and disabled.
        Data.StringTable()->SetRowAttrib(r, kRowSelected | kRowDisabled);
    }
    Data.SetNrOfRows(0);
    // The table still has a row 1 at this point, but the report has none, so the read gives an
    // empty text.
    EXPECT_EQ(Data.GetCell(1, 1), "");
    Data.SetNrOfRows(5);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Data.StringTable()->GetRowAttrib(r), 0) << r;
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(Data.GetCell(c, r), "") << c << "/" << r;
    }
    Data.SetCell(1, 1, "x");
    Data.SetNrOfRows(0);
    Data.SetNrOfRows(1); // the table keeps its one row: it must still come back empty
    EXPECT_EQ(Data.GetCell(1, 1), "");
}

// Every change of the row count is told, also between 0 and 1 rows, where the table keeps its
// one row and reports nothing; a count set again unchanged is not.
TEST(RLData, TellsEveryChangeOfTheRowCount) {
    TRLData Data;
    std::vector<int> Told;
    int TableChanges = 0;
    Data.OnRowCountChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Data);
        // The handler reads the count back, so the new value must already be in place when the
        // event fires.
        Told.push_back(Data.NrOfRows());
    };
    Data.StringTable()->OnChange = [&](TObject*) { ++TableChanges; };
    // Starting from 0 rows: 1 is told, the second 1 is not, 0 is told, the second 0 is not, 3 is
    // told, -2 is clamped to 0 and told, 1 is told and the last 1 is not.
    for (const int N : {1, 1, 0, 0, 3, -2, 1, 1})
        Data.SetNrOfRows(N);
    EXPECT_EQ(Told, (std::vector<int>{1, 0, 3, 0, 1}));
    // The table's own row count goes 1 to 3 and back to 1; the steps between 0 and 1 leave it
    // alone.
    EXPECT_EQ(TableChanges, 2) << "the table reports its own two resizes only";
}

TEST(RLData, SizesStayThoseOfTheTableWhenItCannotGrow) {
    TRLData Data;
    Data.SetNrOfColumns(100);
    Data.SetNrOfRows(3);
    Data.SetCell(1, 3, "kept");
    // The allocation can't succeed, and the setter must neither throw nor take over the new count,
    // or the report would claim rows that its table lacks.
    Data.SetNrOfRows(2000000000); // hundreds of gigabytes
    EXPECT_EQ(Data.NrOfRows(), 3);
    Data.SetNrOfColumns(2000000000);
    EXPECT_EQ(Data.NrOfColumns(), 100);
    EXPECT_EQ(Data.StringTable()->NrOfRows(), 3);
    EXPECT_EQ(Data.StringTable()->NrOfColumns(), 100);
    EXPECT_EQ(Data.GetCell(1, 3), "kept");
    EXPECT_EQ(Data.GetColumnName(100), "C-100");
    // (100 + 1) x 3 rows: the progress figures must not follow the refused sizes either.
    EXPECT_EQ(Data.ProgressTotal(), 303);
}

TEST(RLData, NamesAndFormatsAreCutToTheirLimits) {
    TRLData Data;
    Data.SetColumnName(1, std::string(60, 'n'));
    Data.SetColumnFormat(1, std::string(100, 'f'));
    EXPECT_EQ(Data.GetColumnName(1), std::string(50, 'n'));
    EXPECT_EQ(Data.GetColumnFormat(1), std::string(80, 'f'));
    // The report has one column, so writes to columns 2 and 0 are dropped without an error. Column
    // 0 holds cells but has no name.
    Data.SetColumnName(2, "ignored");
    Data.SetColumnName(0, "ignored");
    EXPECT_EQ(Data.GetColumnName(0), "");
    EXPECT_EQ(Data.GetCheckMode(2), cmNone);
}

// Column 1 holds "abc", an empty text and "t3" to "t6". Row 2 is left empty because the mark of an
// empty cell follows rules of its own.
class CheckColumn : public ::testing::Test {
protected:
    void SetUp() override {
        Data.SetNrOfColumns(2);
        Data.SetNrOfRows(6);
        for (int r = 1; r <= 6; ++r)
            Data.SetCell(1, r, r == 2 ? "" : "t" + std::to_string(r));
        Data.SetCell(1, 1, "abc");
        // Attached last, so that Changes doesn't count the writes above.
        Data.StringTable()->OnChange = [this](TObject*) { ++Changes; };
    }
    TRLData Data;
    int Changes = 0;
};

TEST_F(CheckColumn, BoxModePutsABlankMarkBeforeNonEmptyTextsWithoutNotifying) {
    Data.SetCheckBoxColumn(1, true);
    // Putting in the marks rewrites cells but doesn't change what GetCell returns, so the table's
    // listeners must hear nothing of it.
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Data.IsCheckBoxColumn(1));
    EXPECT_EQ(Stored(Data, 1, 1), " abc");
    // An empty cell gets no mark. It reads as unchecked and stays empty until something is checked
    // or written.
    EXPECT_EQ(Stored(Data, 1, 2), "");
    EXPECT_EQ(Data.GetCell(1, 1), "abc");
    EXPECT_EQ(Data.GetCell(1, 2), "");
    EXPECT_TRUE(bool(Data.StringTable()->OnChange)); // re-attached

    Data.SetCellChecked(1, 2, true);
    EXPECT_EQ(Stored(Data, 1, 2), "X");
    EXPECT_TRUE(Data.IsCellChecked(1, 2));
    // Leaving box mode strips the first character. The lone "X" of row 2 becomes an empty text
    // again, and its checked state is lost.
    Data.SetCheckBoxColumn(1, false);
    EXPECT_EQ(Stored(Data, 1, 1), "abc");
    EXPECT_EQ(Stored(Data, 1, 2), "");
    EXPECT_FALSE(Data.IsCellChecked(1, 2));
}

TEST_F(CheckColumn, WritingACellKeepsItsMark) {
    Data.SetCheckMode(1, cmBox);
    // The caller passes the text alone; the mark already in the cell is kept and put before the
    // new text.
    Data.SetCell(1, 1, "xyz");
    EXPECT_EQ(Stored(Data, 1, 1), " xyz");
    Data.SetCellChecked(1, 1, true);
    Data.SetCell(1, 1, "uvw");
    EXPECT_EQ(Stored(Data, 1, 1), "Xuvw");
    Data.SetCell(1, 2, "new"); // an empty cell gets an unchecked mark
    EXPECT_EQ(Stored(Data, 1, 2), " new");
    // A table cell takes 255 bytes. The mark uses one, which leaves 254 for the text.
    Data.SetCell(1, 3, std::string(300, 'v'));
    EXPECT_EQ(Data.GetCell(1, 3), std::string(254, 'v'));
}

TEST_F(CheckColumn, AnyMarkButABlankCountsAsChecked) {
    Data.SetCheckMode(1, cmBox);
    // Written through the table, since TRLData::SetCell would take the "-" as text and put a mark
    // in front of it.
    Data.StringTable()->SetCell(1, 1, "-abc");
    EXPECT_TRUE(Data.IsCellChecked(1, 1));
    // Just the mark is replaced; the text after it stays.
    Data.SetCellChecked(1, 1, false);
    EXPECT_EQ(Stored(Data, 1, 1), " abc");
    // Column 0 and plain columns are never checked, whatever they hold.
    Data.SetCell(0, 1, "X");
    Data.SetCell(2, 1, "Xyz");
    EXPECT_FALSE(Data.IsCellChecked(0, 1));
    EXPECT_FALSE(Data.IsCellChecked(2, 1));
    // In a plain column the call must do nothing: putting a mark over the first character would
    // destroy the text "Xyz".
    Data.SetCellChecked(2, 1, true);
    EXPECT_EQ(Stored(Data, 2, 1), "Xyz");
}

TEST_F(CheckColumn, RadioColumnKeepsAtMostOneRowChecked) {
    Data.SetCheckMode(1, cmRadio);
    // IsCheckBoxColumn answers for box mode alone, so it is no test for whether the cells of a
    // column carry marks.
    EXPECT_FALSE(Data.IsCheckBoxColumn(1));
    Data.SetCellChecked(1, 3, true);
    // Checking row 5 has to clear row 3 by itself; the caller doesn't uncheck the old row.
    Data.SetCellChecked(1, 5, true);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Data.IsCellChecked(1, r), r == 5) << r;
    // Unchecking the checked row leaves none checked, so a radio column may be without a choice.
    Data.SetCellChecked(1, 5, false);
    for (int r = 1; r <= 6; ++r)
        EXPECT_FALSE(Data.IsCellChecked(1, r)) << r;
    // Unchecking marks every row, the empty ones included.
    EXPECT_EQ(Stored(Data, 1, 2), " ");
}

TEST_F(CheckColumn, BoxToRadioUnchecksAllRowsAlsoDisabledOnes) {
    Data.SetCheckMode(1, cmBox);
    // After this every row is checked, which a radio column can't hold. The change of mode clears
    // them all instead of picking one to keep.
    Data.SetColumnChecked(1, true, false);
    Data.StringTable()->SetRowAttrib(4, kRowDisabled);
    Data.SetCheckMode(1, cmRadio);
    for (int r = 1; r <= 6; ++r)
        EXPECT_FALSE(Data.IsCellChecked(1, r)) << r;
    // Radio back to box keeps the marks as they are.
    Data.SetCellChecked(1, 6, true);
    Data.SetCheckMode(1, cmBox);
    EXPECT_TRUE(Data.IsCellChecked(1, 6));
}

TEST_F(CheckColumn, SetColumnCheckedCanSkipDisabledRows) {
    Data.SetCheckMode(1, cmBox);
    Data.StringTable()->SetRowAttrib(3, kRowDisabled);
    Data.StringTable()->SetRowAttrib(4, kRowSelected);
    // The last argument skips rows with kRowDisabled. Row 4, which is merely selected, is changed
    // like the others.
    Data.SetColumnChecked(1, true, true);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Data.IsCellChecked(1, r), r != 3) << r;
    EXPECT_EQ(Stored(Data, 1, 3), " t3");
    Data.SetColumnChecked(1, true, false);
    EXPECT_TRUE(Data.IsCellChecked(1, 3));
}

TEST_F(CheckColumn, SortingByACheckColumnPutsUncheckedRowsFirst) {
    Data.SetCheckMode(1, cmBox);
    Data.SetCellChecked(1, 1, true);
    Data.SetCellChecked(1, 4, true);
    // The table compares stored texts, mark included, and a blank sorts before "X". The four
    // unchecked rows come first, then "Xabc" and "Xt4" in rows 5 and 6.
    Data.StringTable()->SortByColumn(1, 0, true);
    EXPECT_FALSE(Data.IsCellChecked(1, 1));
    EXPECT_TRUE(Data.IsCellChecked(1, 5));
    EXPECT_TRUE(Data.IsCellChecked(1, 6));
}

TEST(RLData, SortKeyHookIsRelayedWithTheDataObjectAsSender) {
    TRLData Data;
    Data.SetNrOfRows(3);
    Data.SetCell(1, 1, "b");
    Data.SetCell(1, 2, "c");
    Data.SetCell(1, 3, "a");
    int Calls = 0;
    Data.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &Data);
        // Out arrives filled with the cell's own key, so a handler that leaves it alone sorts by
        // the plain text.
        EXPECT_EQ(In, Out);
        ++Calls;
    };
    Data.StringTable()->SortByColumn(1, 0, true);
    EXPECT_GT(Calls, 0);
    EXPECT_EQ(Data.GetCell(1, 1), "a");
    Data.SortColumn = 1;
    Data.SecondarySortColumn = 2;
    // Unsort brings back the order in which the rows were filled, so "b" is first again, and sets
    // both sort columns to -1.
    Data.Unsort();
    EXPECT_EQ(Data.SortColumn, -1);
    EXPECT_EQ(Data.SecondarySortColumn, -1);
    EXPECT_EQ(Data.GetCell(1, 1), "b");
}

TEST(RLData, AssignOfASortedSourceGivesTheSameRowsAndTheSameUnsortedOrder) {
    TRLData Source;
    Source.SetNrOfColumns(3);
    Source.SetNrOfRows(8);
    for (int r = 1; r <= 8; ++r) {
        Source.SetCell(0, r, std::to_string(r));
        // The letters fall from 'g' as r grows, so this key runs against the row order, and column
        // 0 remembers the original row.
        Source.SetCell(1, r, std::string(1, char('h' - r)));
        // The values repeat: rows 1 and 6 both get "v3", rows 2 and 7 both "v1". The secondary key
        // therefore has ties to settle.
        Source.SetCell(2, r, "v" + std::to_string(r * 3 % 5));
    }
    Source.SetCheckMode(3, cmBox);
    Source.SetCellChecked(3, 2, true);
    Source.SetColumnName(2, "Second");
    Source.SetColumnFormat(2, "e");
    Source.StringTable()->SetRowAttrib(2, kRowSelected);
    Source.StringTable()->SetRowAttrib(5, kRowDisabled);
    Source.StringTable()->SetColAttrib(2, kColSelected);
    Source.StringTable()->SetAllocRowsBy(4);
    // Attributes and check marks were set before the sort, so they have to travel with their rows.
    Source.StringTable()->SortByColumn(2, 1, false);
    Source.SortColumn = 2;
    Source.SecondarySortColumn = 1;
    Source.SortAscending = false;
    Source.HeaderSortAscending = false;
    Source.Comment = "c";
    Source.Id = "id";
    Source.SetCommonHeader("Header");
    Source.OnPercentDone = [](TObject*, int) {};

    TRLData Copy;
    int CopyChanges = 0;
    Copy.Assign(&Source);
    // Attached after Assign, so that the filling of the copy isn't counted.
    Copy.StringTable()->OnChange = [&](TObject*) { ++CopyChanges; };
    EXPECT_EQ(Copy.NrOfColumns(), 3);
    EXPECT_EQ(Copy.NrOfRows(), 8);
    EXPECT_EQ(Copy.SortColumn, 2);
    EXPECT_EQ(Copy.SecondarySortColumn, 1);
    EXPECT_FALSE(Copy.SortAscending);
    EXPECT_FALSE(Copy.HeaderSortAscending);
    EXPECT_EQ(Copy.Comment, "c");
    EXPECT_EQ(Copy.Id, "id");
    EXPECT_EQ(Copy.CommonHeader(), "Header");
    // Event handlers belong to their object and are not copied; a copied one would report to the
    // source's listener.
    EXPECT_FALSE(bool(Copy.OnPercentDone));
    EXPECT_EQ(Copy.GetColumnName(2), "Second");
    EXPECT_EQ(Copy.GetColumnFormat(2), "e");
    EXPECT_EQ(Copy.GetCheckMode(3), cmBox);
    EXPECT_EQ(Copy.StringTable()->AllocRowsBy(), 4);
    EXPECT_EQ(Copy.StringTable()->GetColAttrib(2), kColSelected);
    EXPECT_EQ(Copy.ProgressTotal(), 32);
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(Copy.StringTable()->GetRowAttrib(r), Source.StringTable()->GetRowAttrib(r));
        EXPECT_EQ(Copy.IsCellChecked(3, r), Source.IsCellChecked(3, r));
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(Copy.GetCell(c, r), Source.GetCell(c, r));
    }
    // This works only if Assign took over the unsorted order along with the visible one. Column 0
    // shows the original row numbers.
    Copy.Unsort();
    Source.Unsort();
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(Copy.GetCell(0, r), Source.GetCell(0, r));
    // The single change is the Unsort call on the copy.
    EXPECT_EQ(CopyChanges, 1);
    EXPECT_EQ(Copy.StringTable()->CheckConsistency(), "");

    // The copy is independent, and its table relays its own sort-key hook.
    Copy.SetCell(1, 1, "changed");
    EXPECT_NE(Source.GetCell(1, 1), "changed");
    int CopyHook = 0;
    Copy.OnBeforeSortExchange = [&](TObject* Sender, const std::string&, std::string&) {
        EXPECT_EQ(Sender, &Copy);
        ++CopyHook;
    };
    Copy.StringTable()->SortByColumn(1, 0, true);
    EXPECT_GT(CopyHook, 0);
}

TEST(RLData, AssignRejectsOtherClassesAndIgnoresItself) {
    TRLData Data;
    Data.SetCell(1, 1, "x");
    Data.Assign(&Data);
    // A component of another class can't be converted, and both directions must say so by
    // throwing.
    TComponent Other;
    EXPECT_THROW(Data.Assign(&Other), EConvertError);
    EXPECT_THROW(Data.AssignTo(&Other), EConvertError);
    TRLData Dest;
    Data.SetNrOfColumns(2);
    Data.AssignTo(&Dest);
    EXPECT_EQ(Dest.NrOfColumns(), 2);
}

} // namespace
} // namespace qvt

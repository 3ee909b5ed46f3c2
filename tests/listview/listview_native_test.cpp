// NativeLook on the real widget: its colours in pixels under a light and a dark palette and a
// style sheet, the settings the application set winning over them; header-click sorting (up
// first, a direction per column, stable, by value in number and date columns); and every key,
// click, drag and wheel notch it changes, each run with the switch off and on.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

using test::TListViewFixture;

// 400 x 300 without frame or scroll bars: a 20-pixel header row, then rows of 24 pixels.
class ListViewNative : public TListViewFixture {
protected:
    // The size decides the paging results in the key table: 300 - 20 leaves 280 pixels, which hold
    // 11 whole rows of 24, so Shift+PageDown takes row 3 to 14 and Shift+PageUp stops row 11 at
    // row 1.
    ListViewNative() : TListViewFixture(400, 300) {}

    // Column 0 holds each row's first position, column 1 the given texts.
    void Fill(const std::vector<std::string>& Texts) {
        LV.SetNrOfRows(static_cast<int>(Texts.size()));
        for (std::size_t i = 0; i < Texts.size(); ++i) {
            // Rows count from 1 while i counts from 0. The ids written here travel with their
            // rows, so after a sort column 0 reads as the permutation: b a c sorted upwards leaves
            // 2 1 3.
            LV.SetCell(0, int(i) + 1, std::to_string(i + 1));
            LV.SetCell(1, int(i) + 1, Texts[i]);
        }
    }
    void Start(int Rows) {
        std::vector<std::string> Texts;
        for (int r = 1; r <= Rows; ++r)
            Texts.push_back("r" + std::to_string(r));
        Fill(Texts);
        Show();
        LV.setFocus();
    }
    // Cells are joined by one blank, so an empty cell shows as two blanks in a row, or as a
    // trailing blank when it comes last. The expected strings of the sort tests count on that.
    std::string Column(int Col) const {
        std::string Result;
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            Result += (r > 1 ? " " : "") + LV.GetCell(Col, r);
        return Result;
    }
    // The selected rows as ranges: "2 7-9".
    std::string SelectedRanges() const {
        std::string Result;
        const TStringArray& Table = *LV.Data().StringTable();
        for (int r = 1; r <= LV.NrOfRows(); ++r) {
            if (!(Table.GetRowAttrib(r) & kRowSelected)) continue;
            int e = r;
            // The row count is tested before row e + 1 is read, so a run that reaches the last row
            // does not look past it.
            while (e < LV.NrOfRows() && (Table.GetRowAttrib(e + 1) & kRowSelected))
                ++e;
            Result += (Result.empty() ? "" : " ") + std::to_string(r);
            if (e > r) Result += "-" + std::to_string(e);
            r = e;
        }
        return Result;
    }
    // Grid rows include the fixed header rows and count from 0. With one header row, grid row 3
    // gives 3 - 1 + 1 = 3, the number the tests use for data rows.
    int CurrentRow() const { return LV.Row() - LV.FixedRows() + 1; }
    // The inverse of CurrentRow, turned into viewport pixels through CellRect, so the point
    // depends on the scroll position at the moment of the call. It lies in grid column 0, clear of
    // the check boxes that the key table puts in data column 2.
    QPoint InRow(int DataRow, int DX = 30) const {
        const TRect R = LV.CellRect(0, DataRow + LV.FixedRows() - 1);
        return {R.Left + DX, (R.Top + R.Bottom) / 2};
    }
    QPoint InHeader(int GridCol) const {
        const TRect R = LV.CellRect(GridCol, 0);
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // Delivers the event synchronously, so its effects can be checked as soon as the call returns.
    // Button is the one that changed, Buttons those held after the event: a move has NoButton with
    // the left one held, a release has none left.
    void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
              Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        QMouseEvent E(Type, QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), Button, Buttons,
                      Mods);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    void Click(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton, Mods);
        Send(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Mods);
    }
    // A press on row From moved over the rows to row To, then released there.
    void Drag(int From, int To, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, InRow(From), Qt::LeftButton, Qt::LeftButton, Mods);
        const int Step = From <= To ? 1 : -1;
        // Visits each row after From up to and including To: 6 to 4 moves over 5 and 4 and ends
        // when r is 3. With From equal to To there is no move, just press and release.
        for (int r = From + Step; r != To + Step; r += Step)
            Send(QEvent::MouseMove, InRow(r), Qt::NoButton, Qt::LeftButton, Mods);
        Send(QEvent::MouseButtonRelease, InRow(To), Qt::LeftButton, Qt::NoButton, Mods);
    }
    void Wheel(int Delta) {
        // The point lies over the data rows, below the 20-pixel header. Qt counts one wheel notch
        // as 120 for usual mice, and a negative value scrolls down.
        const QPoint P(50, 100);
        QWheelEvent E(QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), QPoint(),
                      QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    QImage Picture() {
        LV.repaint();
        return LV.grab().toImage();
    }
    // A pixel of data row Row near the right end of grid column 1, away from any text.
    QRgb RowPixel(const QImage& Image, int Row) const {
        const TRect R = LV.CellRect(1, Row + LV.FixedRows() - 1);
        return Image.pixel(R.Right - 3, R.Bottom - 3);
    }
};

// Width and height are passed because TRect excludes its right and bottom edge; building the QRect
// from two corner points would include them and add a pixel each way.
QRect ToQRectForTest(const TRect& R) {
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

// setColor without a group sets the active, inactive and disabled group alike, so a test that
// wants one group to differ has to set it after this call. Roles not named here keep the
// application's colours.
QPalette MakePalette(QColor Base, QColor Alternate, QColor Text, QColor Highlight,
                     QColor HighlightedText, QColor Button) {
    QPalette P = QApplication::palette();
    P.setColor(QPalette::Base, Base);
    P.setColor(QPalette::AlternateBase, Alternate);
    P.setColor(QPalette::Text, Text);
    P.setColor(QPalette::Highlight, Highlight);
    P.setColor(QPalette::HighlightedText, HighlightedText);
    P.setColor(QPalette::Button, Button);
    P.setColor(QPalette::ButtonText, Text);
    P.setColor(QPalette::Window, Button);
    P.setColor(QPalette::WindowText, Text);
    return P;
}

// ==== Switch ===================================================================================

TEST_F(ListViewNative, IsOffByDefaultAndIsAPropertyOfTheControl) {
    EXPECT_FALSE(LV.NativeLook());
    // indexOfProperty finds declared properties and gives -1 otherwise. The assertion stops the
    // test there, since setProperty on an undeclared name would merely attach a dynamic property.
    const int Index = LV.metaObject()->indexOfProperty("NativeLook");
    ASSERT_GE(Index, 0);
    Log();
    Show();
    Mark();
    EXPECT_TRUE(LV.setProperty("NativeLook", true));
    EXPECT_TRUE(LV.NativeLook());
    EXPECT_EQ(Take(), "setup@1"); // repainted, then the setup event
    LV.SetNativeLook(true);
    EXPECT_EQ(Take(), ""); // unchanged: nothing
}

// ==== Colours in pixels ========================================================================

TEST_F(ListViewNative, BandsSelectionAndHeadersFollowALightAndADarkPalette) {
    Start(6);
    // Row 3 is odd and would show the AlternateBase band like row 1, so the Highlight pixel shows
    // that the selection is drawn over the banding.
    LV.Data().StringTable()->SetRowAttrib(3, kRowSelected);
    struct TCase {
        const char* Name;
        QPalette Palette;
    };
    const TCase Cases[] = {
        {"light", MakePalette(QColor(250, 250, 245), QColor(230, 235, 240), Qt::black,
                              QColor(40, 110, 200), Qt::white, QColor(220, 220, 220))},
        {"dark", MakePalette(QColor(30, 30, 32), QColor(45, 45, 50), QColor(230, 230, 230),
                             QColor(42, 130, 218), Qt::black, QColor(60, 60, 64))},
    };
    const QImage Classic = Picture();
    LV.SetNativeLook(true);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        LV.setPalette(C.Palette); // no repaint call: the palette change repaints by itself
        QApplication::processEvents();
        const QImage Image = LV.grab().toImage();
        // The window need not be active when the test runs, so the group is looked up, though
        // MakePalette gives all groups the same colours.
        const QPalette::ColorGroup G = LV.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        EXPECT_EQ(RowPixel(Image, 1), C.Palette.color(G, QPalette::AlternateBase).rgb());
        EXPECT_EQ(RowPixel(Image, 2), C.Palette.color(G, QPalette::Base).rgb());
        EXPECT_EQ(RowPixel(Image, 3), C.Palette.color(G, QPalette::Highlight).rgb());
        // Below the last row: Base; the header band is the style's, nearer Button than Base.
        EXPECT_EQ(Image.pixel(200, 290), C.Palette.color(G, QPalette::Base).rgb());
        // Three pixels below the top is above the header text. The tolerance leaves room for the
        // style's shading but still separates the cases: lightness 220 demands more than 180, the
        // dark Button's 62 demands less than 102.
        const QColor Header = Image.pixelColor(InHeader(2).x(), 3);
        const QColor Button = C.Palette.color(G, QPalette::Button);
        EXPECT_LT(std::abs(Header.lightness() - Button.lightness()), 40);
    }
    // Back off: the classic pixels again.
    LV.SetNativeLook(false);
    // The control still carries the dark palette here, while Classic was taken before either
    // palette was set. Equality therefore also requires that classic drawing ignores the palette.
    EXPECT_EQ(Picture(), Classic);
}

TEST_F(ListViewNative, AStyleSheetThatSetsThePaletteColoursTheRows) {
    Start(4);
    LV.SetNativeLook(true);
    LV.Data().StringTable()->SetRowAttrib(2, kRowSelected);
    LV.setStyleSheet("background-color: rgb(10, 20, 30); alternate-background-color: "
                     "rgb(40, 50, 60); selection-background-color: rgb(200, 0, 0);");
    QApplication::processEvents();
    const QImage Image = Picture();
    EXPECT_EQ(RowPixel(Image, 1), qRgb(40, 50, 60));
    EXPECT_EQ(RowPixel(Image, 2), qRgb(200, 0, 0));
    EXPECT_EQ(RowPixel(Image, 3), qRgb(40, 50, 60));
    EXPECT_EQ(RowPixel(Image, 4), qRgb(10, 20, 30));
}

TEST_F(ListViewNative, ColoursTheApplicationSetWinOverThePalette) {
    Start(4);
    LV.SetNativeLook(true);
    LV.setPalette(MakePalette(QColor(30, 30, 32), QColor(45, 45, 50), Qt::white,
                              QColor(42, 130, 218), Qt::black, QColor(60, 60, 64)));
    // This is the colour of the unshaded rows such as row 2; row 1 must keep the palette's
    // alternate colour. Pure red would also reveal a mix-up of red and blue between TColor and
    // QRgb.
    LV.SetColorBkgdNormal(RGB(255, 0, 0));
    EXPECT_TRUE(LV.IsColorSet(TReportListView::BkgdNormalColor));
    EXPECT_FALSE(LV.IsColorSet(TReportListView::BkgdShadedColor));
    QImage Image = Picture();
    EXPECT_EQ(RowPixel(Image, 2), qRgb(255, 0, 0));
    EXPECT_EQ(RowPixel(Image, 1), qRgb(45, 45, 50));
    // Handed back, the palette colours the row again.
    LV.UnsetColor(TReportListView::BkgdNormalColor);
    Image = Picture();
    EXPECT_EQ(RowPixel(Image, 2), qRgb(30, 30, 32));
}

TEST_F(ListViewNative, DisabledRowsAndADisabledControlTakeTheDisabledGroup) {
    Start(4);
    LV.SetNativeLook(true);
    // Without banding every row shows Base, so one changed role is enough to recognise the
    // disabled group.
    LV.SetRowColPattern(0);
    QPalette P = MakePalette(Qt::white, Qt::white, Qt::black, Qt::blue, Qt::white, Qt::gray);
    P.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 190, 180));
    LV.setPalette(P);
    LV.Data().StringTable()->SetRowAttrib(2, kRowDisabled);
    QImage Image = Picture();
    EXPECT_EQ(RowPixel(Image, 2), qRgb(200, 190, 180));
    EXPECT_EQ(RowPixel(Image, 1), qRgb(255, 255, 255));
    LV.SetEnabled(false);
    Image = Picture();
    EXPECT_EQ(RowPixel(Image, 1), qRgb(200, 190, 180));
}

TEST_F(ListViewNative, TheCurrentRowShowsAFocusMarkAndTheSortedHeaderItsIndicator) {
    Start(6);
    LV.SetNativeLook(true);
    Click(InRow(3));
    ASSERT_TRUE(LV.hasFocus());
    const QImage Focused = Picture();
    // The mark lies on the row's edge: pixels there differ from the same row without focus.
    LV.clearFocus();
    QApplication::processEvents();
    const QImage Unfocused = Picture();
    const TRect Row = LV.CellRect(1, 3 + LV.FixedRows() - 1);
    int Marked = 0;
    for (int x = Row.Left; x < Row.Right; ++x)
        for (const int y : {Row.Top, Row.Bottom - 1})
            if (Focused.pixel(x, y) != Unfocused.pixel(x, y)) ++Marked;
    // Each of the two edges adds at most Row.Width() pixels, so a larger count needs marks on
    // both.
    EXPECT_GT(Marked, Row.Width()) << "a frame along the row's top and bottom";
    // Nothing changes away from the current row.
    const TRect Other = LV.CellRect(1, 5 + LV.FixedRows() - 1);
    EXPECT_EQ(Focused.copy(ToQRectForTest(Other)), Unfocused.copy(ToQRectForTest(Other)));

    // The sort indicator: the header of the sorted column changes near its right end.
    const TRect Header = LV.CellRect(1, 0);
    const QRect HeaderRect(Header.Left, Header.Top, Header.Width(), Header.Height());
    const QImage Before = Picture().copy(HeaderRect);
    Click(InHeader(1));
    ASSERT_EQ(LV.Data().SortColumn, 2);
    const QImage Sorted = Picture().copy(HeaderRect);
    EXPECT_NE(Before, Sorted);
    Click(InHeader(1)); // descending: another arrow
    EXPECT_NE(Picture().copy(HeaderRect), Sorted);
}

TEST_F(ListViewNative, ATextWiderThanItsCellEndsInAnEllipsisAndOneThatFitsStaysWhole) {
    // The recording canvas measures 7 pixels a character: a 64-pixel column has room for
    // 56 pixels of text, so 7 characters and the ellipsis, or 8 characters whole.
    Fill({"The Netherlands", "Austria", "Portugal"});
    // Alignment 1 is right. The text is still expected to keep its beginning, unlike the classic
    // cut, which keeps the first character and the end of a right-aligned text.
    LV.SetColumnAlignment(1, 1);
    LV.SetCell(2, 1, "Bollene-sur-Mer");
    Show();
    LV.SetNativeLook(true);
    TRecordingCanvas Canvas;
    // Widths are taken from the same canvas that records the drawing, so the cut does not depend
    // on the machine's fonts. The pointer is reset right after painting because Canvas is a local
    // that dies with the test.
    LV.SetMeasureCanvas(&Canvas);
    LV.PaintTo(Canvas);
    LV.SetMeasureCanvas(nullptr);
    std::vector<std::string> Texts;
    for (const TCanvasCall& Call : Canvas.Calls)
        if (Call.Kind == TCanvasCall::ckTextRect && !Call.Text.empty() && Call.Rect.Top > 20)
            Texts.push_back(Call.Text);
    const std::vector<std::string> Expected = {"The Net\x85", "Bollene\x85", "Austria", "Portugal"};
    for (const std::string& Text : Expected)
        EXPECT_NE(std::find(Texts.begin(), Texts.end(), Text), Texts.end()) << Text;
    for (const std::string& Text : Texts)
        EXPECT_EQ(Text.find("..."), std::string::npos) << Text;
}

TEST_F(ListViewNative, InUtf8ModeATextIsCutAtACharacterAndEndsInTheUtf8Ellipsis) {
    LV.SetTextEncoding(teUtf8);
    // "Ελλάδα και", two bytes a letter.
    Fill({"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xCE\xBA\xCE\xB1\xCE\xB9"});
    Show();
    LV.SetNativeLook(true);
    // The text is 19 bytes, 133 pixels here, so it has to be cut. The ellipsis takes 21 of the 56
    // pixels and leaves 35, which is 5 bytes: cutting there would split the third letter.
    TRecordingCanvas Canvas; // 7 pixels a byte: 56 pixels hold 8 bytes
    LV.SetMeasureCanvas(&Canvas);
    LV.PaintTo(Canvas);
    LV.SetMeasureCanvas(nullptr);
    std::string Drawn;
    for (const TCanvasCall& Call : Canvas.Calls)
        if (Call.Kind == TCanvasCall::ckTextRect && Call.Rect.Top > 20 && Call.Rect.Left < 10 &&
            !Call.Text.empty())
            Drawn = Call.Text;
    // Two letters (4 bytes) and the ellipsis (3 bytes) fit; a third letter would not.
    EXPECT_EQ(Drawn, "\xCE\x95\xCE\xBB\xE2\x80\xA6");
}

// ==== Sorting ==================================================================================

TEST_F(ListViewNative, AHeaderClickSortsUpFirstAndEachColumnKeepsItsDirection) {
    Fill({"b", "a", "c"});
    for (int r = 1; r <= 3; ++r)
        LV.SetCell(2, r, std::string(1, char('z' - r)));
    Show();
    LV.SetNativeLook(true);
    Click(InHeader(0));
    EXPECT_EQ(Column(1), "a b c");
    EXPECT_TRUE(LV.Data().SortAscending);
    Click(InHeader(0));
    EXPECT_EQ(Column(1), "c b a");
    Click(InHeader(1)); // another column starts ascending
    EXPECT_EQ(Column(2), "w x y");
    // Column 1 was left descending before column 2 was clicked. Coming back applies that direction
    // as it is; the click after this one turns it round.
    Click(InHeader(0)); // and column 1 comes back the way it was
    EXPECT_EQ(Column(1), "c b a");
    Click(InHeader(0));
    EXPECT_EQ(Column(1), "a b c");
}

TEST_F(ListViewNative, SortsAreStableAndNumberAndDateColumnsSortByValue) {
    struct TCase {
        const char* Format;
        std::vector<std::string> Texts;
        const char* Up;   // column 1 after the first click
        const char* Ids;  // column 0 then: equal keys keep their order
        const char* Down; // after the second click
    };
    // Texts that are no value of the column's type stay behind the values in both directions,
    // while their own order turns round: the second case ends with the empty text and abc going
    // up, with abc and the empty text going down. Both 1,5 and 1.25 are read as numbers, and FF,
    // 0x10 and $2 as 255, 16 and 2; month 13 makes 2003-13-01 no date.
    const TCase Cases[] = {
        {"[i][60]",
         {"10", "2", "x", "1", "11", "2"},
         "1 2 2 10 11 x",
         "4 2 6 1 5 3",
         "11 10 2 2 1 x"},
        {"[f][60]",
         {"1,5", "-3", "", "1.25", "abc", "0"},
         "-3 0 1.25 1,5  abc",
         "2 6 4 1 3 5",
         "1,5 1.25 0 -3 abc "},
        {"[h][60]", {"FF", "0x10", "$2", "g"}, "$2 0x10 FF g", "3 2 1 4", "FF 0x10 $2 g"},
        {"[dyyyy-MM-dd][120]",
         {"2003-05-17", "1999-12-31", "2003-13-01", "2003-05-17", "2001-01-01"},
         "1999-12-31 2001-01-01 2003-05-17 2003-05-17 2003-13-01",
         "2 5 1 4 3",
         "2003-05-17 2003-05-17 2001-01-01 1999-12-31 2003-13-01"},
        {"", {"b", "B", "a", "b"}, "a b B b", "3 1 2 4", "b B b a"},
    };
    Show();
    LV.SetNativeLook(true);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Format);
        LV.Unsort();
        Fill(C.Texts);
        LV.SetColumnFormat(1, C.Format);
        LV.SetColumnFormat(2, "");
        // Column 2 sorted first, so that column 1's clicks start ascending afresh.
        Click(InHeader(0));
        // A direction left over from the case before may make the first click sort down; this one
        // then turns it up. The ids still hold after both sorts only if the descending one kept
        // equal rows in order too.
        if (!LV.Data().SortAscending) Click(InHeader(0));
        EXPECT_EQ(Column(1), C.Up);
        EXPECT_EQ(Column(0), C.Ids);
        Click(InHeader(0));
        EXPECT_EQ(Column(1), C.Down);
        EXPECT_EQ(LV.Data().StringTable()->CheckConsistency(), "");
    }
}

// A text column of a UTF-8 report, or of one with a sort collation, sorts by the report's rules
// as SortByColumn does, and stays stable.
TEST_F(ListViewNative, TextColumnsSortByTheReportsFoldingAndCollation) {
    struct TCase {
        TTextEncoding Encoding;
        const char* Collation;
        std::vector<std::string> Texts;
        const char* Up;  // column 1 after the first click
        const char* Ids; // column 0 then: equal keys keep their order
    };
    // The literals are split because a hex escape takes in every hex digit after it, so a
    // following c would become part of the number. In the first case rows 2 and 4 differ just in
    // the case of the accented letter, count as equal and keep their order. With de, Ö sorts
    // beside O instead of behind Z; with fr, é falls between e and f.
    const TCase Cases[] = {
        {teUtf8,
         "",
         {"\xC3\xA9"
          "c",
          "\xC3\x89"
          "b",
          "\xC3\xA9"
          "a",
          "\xC3\xA9"
          "b"},
         "\xC3\xA9"
         "a \xC3\x89"
         "b \xC3\xA9"
         "b \xC3\xA9"
         "c",
         "3 2 4 1"},
        {teUtf8,
         "de",
         {"Zoe",
          "\xC3\x96"
          "l",
          "Ol", "Om"},
         "Ol \xC3\x96"
         "l Om Zoe",
         "3 2 4 1"},
        {teWindows1252, "fr", {"f", "\xE9", "e", "E"}, "e E \xE9 f", "3 4 2 1"},
    };
    Show();
    LV.SetNativeLook(true);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Up);
        LV.Unsort();
        LV.SetTextEncoding(C.Encoding);
        LV.Data().SetSortCollation(C.Collation);
        Fill(C.Texts);
        Click(InHeader(0));
        if (!LV.Data().SortAscending) Click(InHeader(0));
        EXPECT_EQ(Column(1), C.Up);
        EXPECT_EQ(Column(0), C.Ids);
        Click(InHeader(0));
        EXPECT_FALSE(LV.Data().SortAscending);
        EXPECT_EQ(LV.Data().StringTable()->CheckConsistency(), "");
    }
}

TEST_F(ListViewNative, TheClassicClickStillSortsDownFirstAsText) {
    Fill({"10", "2", "1"});
    LV.SetColumnFormat(1, "[i][60]");
    Show();
    Click(InHeader(0));
    // By value the column would read 10 2 1 downwards. As text the first characters decide, so 2
    // comes before 10 in descending order in spite of the column's format.
    EXPECT_EQ(Column(1), "2 10 1");
    Click(InHeader(0));
    EXPECT_EQ(Column(1), "1 10 2");
}

// ==== Keys, clicks, drags and the wheel, off and on ============================================

TEST_F(ListViewNative, KeysClicksDragsAndTheWheelInBothModes) {
    enum TAction {
        aKey,
        aDrag,
        aWheel
    };
    struct TCase {
        const char* Name;
        int Mode;  // RowSelectMode
        int Start; // the row clicked first
        TAction Action;
        int Key; // aKey: the key; aDrag: the row dragged to; aWheel: the angle
        Qt::KeyboardModifiers Mods;
        const char* Classic; // selected rows, "@" the current row (or "top" the top row)
        const char* Native;
    };
    const auto S = Qt::ShiftModifier, C = Qt::ControlModifier, N = Qt::NoModifier;
    // In native mode the row clicked first stays the anchor of a Shift selection: twice Down from
    // 3 gives 3-5. Ctrl with a movement key moves the current row and leaves the selection. The
    // wheel's top4 counts on Qt's default of three lines a notch: 1 + 3.
    const TCase Cases[] = {
        {"Shift+Down twice", 2, 3, aKey, Qt::Key_Down, S, "5 @5", "3-5 @5"},
        {"Shift+Up", 2, 3, aKey, Qt::Key_Up, S, "2 @2", "2-3 @2"},
        {"Shift+End", 2, 9, aKey, Qt::Key_End, S, "30 @30", "9-30 @30"},
        {"Shift+Home", 2, 3, aKey, Qt::Key_Home, S, "1 @1", "1-3 @1"},
        {"Shift+PageDown", 2, 3, aKey, Qt::Key_PageDown, S, "14 @14", "3-14 @14"},
        {"Shift+PageUp", 2, 11, aKey, Qt::Key_PageUp, S, "1 @1", "1-11 @1"},
        {"Shift+Down in mode 1", 1, 3, aKey, Qt::Key_Down, S, "4 @4", "4 @4"},
        {"Ctrl+Down", 2, 3, aKey, Qt::Key_Down, C, "4 @4", "3 @4"},
        {"Ctrl+End", 1, 3, aKey, Qt::Key_End, C, "30 @30", "3 @30"},
        {"Ctrl+A", 2, 3, aKey, Qt::Key_A, C, "3 @3", "1-30 @3"},
        {"Ctrl+A in mode 1", 1, 3, aKey, Qt::Key_A, C, "3 @3", "3 @3"},
        {"Space", 2, 3, aKey, Qt::Key_Space, N, "3 @3 box:", "3 @3 box:3"},
        {"Ctrl+Space", 2, 3, aKey, Qt::Key_Space, C, "3 @3", " @3"},
        {"plain Down", 2, 3, aKey, Qt::Key_Down, N, "4 @4", "4 @4"},
        {"drag 2 to 5", 2, 2, aDrag, 5, N, "2 @2", "2-5 @5"},
        {"drag 6 up to 4", 2, 6, aDrag, 4, N, "6 @6", "4-6 @4"},
        {"Ctrl drag 7 to 9 keeps 2", 2, 2, aDrag, 9, C, "2 7 @7", "2 7-9 @9"},
        {"drag in mode 1", 1, 2, aDrag, 5, N, "2 @2", "2 @2"},
        {"wheel down", 2, 1, aWheel, -120, N, "1 top1", "1 top4"},
    };
    for (const TCase& T : Cases) {
        for (const bool Native : {false, true}) {
            SCOPED_TRACE(std::string(T.Name) + (Native ? " (native)" : " (classic)"));
            TReportListView& V = LV;
            // The same control serves all cases, so each begins in classic mode and sets its rows,
            // select mode and top row again; NativeLook is switched last, just before the action.
            V.SetNativeLook(false);
            Start(30);
            V.SetCheckBoxColumn(2, true);
            V.SetRowSelectMode(T.Mode);
            V.SetTopRow(1);
            V.SetNativeLook(Native);
            if (T.Action == aDrag && (T.Mods & C)) {
                Click(InRow(T.Start));
                Drag(7, T.Key, T.Mods);
            } else if (T.Action == aDrag) {
                Drag(T.Start, T.Key, T.Mods);
            } else {
                Click(InRow(T.Start));
                if (T.Action == aWheel) {
                    Wheel(T.Key);
                } else {
                    // The number of key presses comes from the case's name, so renaming a case
                    // with "twice" in it changes what it tests.
                    const int Times =
                        std::string(T.Name).find("twice") != std::string::npos ? 2 : 1;
                    for (int i = 0; i < Times; ++i)
                        QTest::keyClick(&V, Qt::Key(T.Key), T.Mods);
                }
            }
            std::string Got = SelectedRanges();
            Got += T.Action == aWheel ? " top" + std::to_string(V.TopRow())
                                      : " @" + std::to_string(CurrentRow());
            // Compared as a whole name, which leaves Ctrl+Space out: its expected text has no box
            // part. Checked row numbers are joined without a separator, which is clear as long as
            // one row is checked.
            if (std::string(T.Name) == "Space") {
                Got += " box:";
                for (int r = 1; r <= V.NrOfRows(); ++r)
                    if (V.Data().IsCellChecked(2, r)) Got += std::to_string(r);
            }
            EXPECT_EQ(Got, Native ? T.Native : T.Classic);
        }
    }
}

TEST_F(ListViewNative, AWheelHandlerThatTakesTheNotchStopsTheScroll) {
    Start(30);
    LV.SetNativeLook(true);
    bool Handled = true;
    // Handled is captured by reference, so the same handler first takes the notch and later, once
    // the variable is false, lets the control scroll.
    LV.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& H) { H = Handled; };
    Wheel(-120);
    EXPECT_EQ(LV.TopRow(), 1);
    Handled = false;
    Wheel(-120);
    EXPECT_EQ(LV.TopRow(), 1 + QApplication::wheelScrollLines());
}

} // namespace
} // namespace qvt

// The list view in UTF-8 mode: the property, the QString functions, accessibility, and the
// drawing: texts decoded for the canvas and "..." cuts that never split a grapheme cluster,
// checked against Qt's own drawing of the expected text in pixels.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {
namespace {

using test::TListViewFixture;

const QString kWorld = QString::fromUtf8("東京 Łódź Yılmaz Ελλάδα Москва القاهرة תל אביב 😀");

class ListViewUtf8 : public TListViewFixture {
protected:
    ListViewUtf8() {
        LV.SetNrOfColumns(2);
        LV.SetNrOfRows(2);
    }
};

TEST_F(ListViewUtf8, TheClassicModeStaysTheDefaultAndLosesWhatTheCodePageLacks) {
    EXPECT_EQ(LV.TextEncoding(), teWindows1252);
    EXPECT_EQ(LV.property("TextEncoding").toInt(), int(TCustomDrawGrid::Windows1252));
    LV.setCellText(1, 1, QString::fromUtf8("東京 Köln"));
    EXPECT_EQ(LV.cellText(1, 1), QString::fromUtf8("?? Köln"));
    EXPECT_EQ(LV.GetCell(1, 1), "?? K\xF6ln");
}

TEST_F(ListViewUtf8, ThePropertyConvertsTheReportAndTheQStringFunctionsKeepEveryCharacter) {
    LV.SetCell(1, 1, "K\xD6LN");
    LV.SetColumnName(1, "Stra\xDF"
                        "e");
    LV.SetEmptyMessage("Caf\xE9");
    ASSERT_TRUE(LV.setProperty("TextEncoding", TCustomDrawGrid::Utf8));
    EXPECT_EQ(LV.TextEncoding(), teUtf8);
    EXPECT_EQ(LV.Data().TextEncoding(), teUtf8);
    EXPECT_EQ(LV.GetCell(1, 1), "KÖLN"); // converted, as UTF-8 bytes
    EXPECT_EQ(LV.columnName(1), QString::fromUtf8("Straße"));
    EXPECT_EQ(LV.emptyMessage(), QString::fromUtf8("Café"));

    LV.setCellText(2, 2, kWorld);
    EXPECT_EQ(LV.cellText(2, 2), kWorld);
    EXPECT_EQ(LV.GetCell(2, 2), kWorld.toStdString());
    LV.setColumnName(2, QString::fromUtf8("Город"));
    EXPECT_EQ(LV.columnName(2), QString::fromUtf8("Город"));
    LV.setProperty("CommonHeader", kWorld);
    EXPECT_EQ(LV.property("CommonHeader").toString(), kWorld);

    // A name keeps 50 bytes, cut between characters.
    LV.setColumnName(1, QString(30, QChar(0x6771)));
    EXPECT_EQ(LV.columnName(1), QString(16, QChar(0x6771)));
    // A lone surrogate from a QString is stored as U+FFFD, never as ill-formed bytes.
    LV.setCellText(1, 2, QString(QChar(0xD800)) + "x");
    EXPECT_EQ(LV.GetCell(1, 2), "\xEF\xBF\xBDx");
}

TEST_F(ListViewUtf8, ScreenReadersGetEveryCharacter) {
    LV.SetTextEncoding(teUtf8);
    LV.SetCommonHeaderVisible(true);
    LV.setProperty("CommonHeader", kWorld);
    LV.setColumnName(1, QString::fromUtf8("Имя"));
    LV.setCellText(1, 1, kWorld);
    QAccessibleInterface* Iface = QAccessible::queryAccessibleInterface(&LV);
    ASSERT_NE(Iface, nullptr);
    QAccessibleTableInterface* Table = Iface->tableInterface();
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(Iface->text(QAccessible::Name), kWorld);
    EXPECT_EQ(Table->columnDescription(0), QString::fromUtf8("Имя"));
    ASSERT_NE(Table->cellAt(0, 0), nullptr);
    EXPECT_EQ(Table->cellAt(0, 0)->text(QAccessible::Name), kWorld);
}

// The clipboard's text keeps every character; its HTML is ASCII with a reference for each.
TEST_F(ListViewUtf8, TheClipboardCarriesEveryCharacter) {
    LV.SetTextEncoding(teUtf8);
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(1);
    LV.setCellText(1, 1, QString::fromUtf8("東京 😀"));
    LV.setCellText(2, 1, QString::fromUtf8("Łódź <é>"));
    Show();
    LV.SetRowSelectMode(2);
    LV.Data().StringTable()->SetRowAttrib(1, kRowSelected);
    LV.CopyToClipboard();
    const QMimeData* Mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(Mime, nullptr);
    EXPECT_EQ(Mime->text(), QString::fromUtf8("東京 😀\tŁódź <é>\n"));
    const QString Html = Mime->html();
    EXPECT_TRUE(Html.contains("<td>&#26481;&#20140; &#128512;</td><td>&#321;&#243;d&#378; "
                              "&lt;&#233;&gt;</td>"))
        << Html.toStdString();
}

// Type-ahead in UTF-8 mode: a typed character beyond ASCII arrives whole and finds its row by
// Unicode's folding, and by its base letter when accents are ignored.
TEST_F(ListViewUtf8, TypeAheadFindsRowsByTypedCharactersOfAnyScript) {
    LV.SetTextEncoding(teUtf8);
    LV.SetNrOfColumns(1);
    const char* const Names[] = {"Anna", "Łucja", "Émile", "Ölaf", "Σοφία", "Øyvind"};
    LV.SetNrOfRows(6);
    for (int r = 1; r <= 6; ++r)
        LV.SetCell(1, r, Names[r - 1]);
    Show();
    const int Interval = QApplication::keyboardInputInterval();
    auto Type = [&](const char* Utf8) {
        QApplication::setKeyboardInputInterval(0); // each text starts afresh
        QKeyEvent Down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(Utf8));
        QApplication::sendEvent(&LV, &Down);
        QApplication::setKeyboardInputInterval(Interval);
        return LV.Row() - LV.FixedRows() + 1;
    };
    EXPECT_EQ(Type("ł"), 2);
    EXPECT_EQ(Type("σ"), 5);
    EXPECT_EQ(Type("é"), 3);
    EXPECT_EQ(Type("ø"), 6);
    EXPECT_EQ(Type("o"), 6); // no row starts with o: the current row stays
    LV.SetIgnoreAccents(true);
    EXPECT_EQ(Type("o"), 4); // Ölaf
    EXPECT_EQ(Type("e"), 3); // Émile
}

// A header click sorts by the data object's collation, in the view and in its model order.
TEST_F(ListViewUtf8, AHeaderClickSortsByTheChosenCollation) {
    LV.SetTextEncoding(teUtf8);
    LV.SetNrOfColumns(1);
    const char* const Names[] = {"Örjan", "Zoë", "Åsa", "Anna", "Ärla"};
    LV.SetNrOfRows(5);
    for (int r = 1; r <= 5; ++r)
        LV.SetCell(1, r, Names[r - 1]);
    LV.Data().SetSortCollation("sv_SE");
    LV.SortByColumn(1, 0, true);
    std::vector<std::string> Shown;
    for (int r = 1; r <= 5; ++r)
        Shown.push_back(LV.GetCell(1, LV.DataRowOf(r + LV.FixedRows() - 1)));
    EXPECT_EQ(Shown, (std::vector<std::string>{"Anna", "Zoë", "Åsa", "Ärla", "Örjan"}));
    LV.Data().SetSortCollation("de");
    LV.SortByColumn(1, 0, true);
    Shown.clear();
    for (int r = 1; r <= 5; ++r)
        Shown.push_back(LV.GetCell(1, LV.DataRowOf(r + LV.FixedRows() - 1)));
    EXPECT_EQ(Shown, (std::vector<std::string>{"Anna", "Ärla", "Åsa", "Örjan", "Zoë"}));
}

// ----- Drawing -----------------------------------------------------------------------------------

// A Qt canvas that also records the texts drawn into text rects, where and how.
class TTapCanvas : public TQtCanvas {
public:
    using TQtCanvas::TQtCanvas;
    struct TCall {
        TRect R;
        int X, Y;
        std::string Text;
        TFont Font;
        TColor Brush;
    };
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override {
        Calls.push_back({R, X, Y, Text, Font(), Brush().Color});
        TQtCanvas::TextRect(R, X, Y, Text);
    }
    void TextRect(const TRect& R, int X, int Y, const std::string& Text,
                  const TRect& Room) override {
        Calls.push_back({R, X, Y, Text, Font(), Brush().Color});
        TQtCanvas::TextRect(R, X, Y, Text, Room);
    }
    std::vector<TCall> Calls;
};

// Whether the UTF-8 Prefix ends between two grapheme clusters of Whole, by Qt's own finder.
bool EndsOnClusterBoundary(const std::string& Whole, std::size_t PrefixBytes) {
    const QString W = QString::fromStdString(Whole);
    const QString P = QString::fromStdString(Whole.substr(0, PrefixBytes));
    if (!W.startsWith(P)) return false;
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, W);
    Finder.setPosition(P.size());
    return Finder.isAtBoundary();
}

struct TCutCase {
    const char* What;
    std::string Text;
    int Alignment;
};

// Narrow columns cut texts of combining sequences, emoji sequences, surrogate pairs and
// right-to-left and CJK scripts: every cut falls between clusters, and the pixels of each
// cell's text rect are those of Qt drawing the expected text (decoded) into the same rect.
TEST_F(ListViewUtf8, CutsFallBetweenGraphemeClustersAndDrawAsQtDrawsTheText) {
    const TCutCase Cases[] = {
        {"combining marks",
         "e\xCC\x81"
         "a\xCC\x8A"
         "o\xCC\x88\xCC\x81"
         "u\xCC\x83"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         0},
        {"emoji sequences",
         "👨‍👩‍👧👍🏽🇩🇪👨‍👩‍👧👍🏽🇩🇪👨‍👩‍👧👍🏽"
         "🇩"
         "🇪",
         0},
        {"surrogate pairs", "𝐀𝐁𝐂𝐃𝐄𝐅𝐆𝐇𝐈𝐉𝐊𝐋𝐌𝐍𝐎𝐏", 0},
        {"CJK", "東京都千代田区丸の内一丁目", 0},
        {"Arabic", "القاهرة الجديدة عاصمة مصر", 0},
        {"Hebrew right-aligned", "תל אביב יפו עיר ללא הפסקה", 1},
        {"combining right-aligned",
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         1},
    };
    TFont Font = LV.Font();
    Font.Name = "Noto Sans";
    Font.Height = -13;
    LV.SetFont(Font);
    LV.SetTextEncoding(teUtf8);
    LV.SetNrOfColumns(1);
    LV.SetNrOfRows(1);
    Show();
    for (const TCutCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        LV.SetColumnAlignment(1, Case.Alignment);
        for (const int Width : {25, 40, 55}) {
            SCOPED_TRACE(Width);
            LV.SetColumnWidth(1, Width);
            LV.SetCell(1, 1, Case.Text);
            QImage Image(LV.viewport()->size(), QImage::Format_RGB32);
            Image.fill(Qt::white);
            TTapCanvas::TCall Drawn;
            {
                QPainter Painter(&Image);
                TTapCanvas C(&Painter);
                C.SetFont(LV.Font());
                LV.PaintTo(C);
                bool Found = false;
                for (const auto& Call : C.Calls)
                    if (Call.Text.find("...") != std::string::npos) {
                        Drawn = Call;
                        Found = true;
                    }
                std::string All;
                for (const auto& Call : C.Calls)
                    All += Call.Text + " | ";
                ASSERT_TRUE(Found) << "no cut text drawn: " << All;
            }
            // The cut: a prefix, or for right alignment the first character and a suffix.
            const std::string& T = Drawn.Text;
            const std::size_t Dots = T.find("...");
            if (Case.Alignment == 1) {
                const std::string Tail = T.substr(Dots + 3);
                ASSERT_GE(Case.Text.size(), Tail.size());
                const std::size_t From = Case.Text.size() - Tail.size();
                EXPECT_EQ(Case.Text.substr(From), Tail);
                EXPECT_TRUE(EndsOnClusterBoundary(Case.Text, From)) << T;
                EXPECT_TRUE(EndsOnClusterBoundary(Case.Text, Dots)) << T;
            } else {
                EXPECT_EQ(Case.Text.compare(0, Dots, T, 0, Dots), 0);
                EXPECT_TRUE(EndsOnClusterBoundary(Case.Text, Dots)) << T;
            }
            // Pixels: the cell's text rect as QPainter draws the decoded text into it.
            const QRect Rect(Drawn.R.Left, Drawn.R.Top, Drawn.R.Width(), Drawn.R.Height());
            QImage Direct(Rect.size(), QImage::Format_RGB32);
            Direct.fill(ToQColor(Drawn.Brush));
            {
                QPainter P(&Direct);
                const QFont F = ToQFont(Drawn.Font);
                P.setFont(F);
                P.setPen(ToQColor(Drawn.Font.Color));
                P.drawText(
                    QPoint(Drawn.X - Rect.left(), Drawn.Y - Rect.top() + QFontMetrics(F).ascent()),
                    QString::fromStdString(T));
            }
            EXPECT_EQ(Image.copy(Rect), Direct) << "the cell's pixels differ from Qt's";
        }
    }
}

} // namespace
} // namespace qvt

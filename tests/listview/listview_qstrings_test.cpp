// The QString forms of the text and file functions: each converts through the report's text
// encoding (Windows-1252 keeps what the code page holds and writes "?" for the rest; UTF-8
// keeps everything) and acts as its std::string twin; the file forms take Unicode names and
// answer a failure with false and its reason instead of an exception.
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "support/tempdir.h"

namespace qvt::test {
namespace {

class ListViewQStrings : public TListViewFixture {};

// A text with letters of the code page (ü, ß, €) and one it lacks (Ω).
const QString kMixed = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                         "e \xE2\x82\xAC \xCE\xA9");
const std::string kMixed1252 = "Gr\xFC\xDF"
                               "e \x80 ?";

struct TTextCase {
    const char* Name;
    std::function<void(TReportListView&, const QString&)> Set;
    std::function<QString(const TReportListView&)> Get;
    std::function<std::string(const TReportListView&)> Stored;
};

TEST_F(ListViewQStrings, EachTextFormConvertsThroughTheReportsEncoding) {
    const std::vector<TTextCase> Cases = {
        {"column format", [](TReportListView& V, const QString& T) { V.setColumnFormat(2, T); },
         [](const TReportListView& V) { return V.columnFormat(2); },
         [](const TReportListView& V) { return V.GetColumnFormat(2); }},
        {"filter", [](TReportListView& V, const QString& T) { V.setFilter(T, 1); },
         [](const TReportListView& V) { return V.filterText(); },
         [](const TReportListView& V) { return V.FilterText(); }},
        {"comment", [](TReportListView& V, const QString& T) { V.setComment(T); },
         [](const TReportListView& V) { return V.comment(); },
         [](const TReportListView& V) { return V.Data().Comment; }},
        {"report id", [](TReportListView& V, const QString& T) { V.setReportId(T); },
         [](const TReportListView& V) { return V.reportId(); },
         [](const TReportListView& V) { return V.Data().Id; }},
    };
    for (const TTextCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        LV.Data().SetTextEncoding(teWindows1252);
        Case.Set(LV, kMixed);
        EXPECT_EQ(Case.Stored(LV), kMixed1252);
        EXPECT_EQ(Case.Get(LV), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                  "e \xE2\x82\xAC ?"));
        LV.Data().SetTextEncoding(teUtf8);
        Case.Set(LV, kMixed);
        EXPECT_EQ(Case.Stored(LV), kMixed.toStdString()) << "UTF-8 keeps every character";
        EXPECT_EQ(Case.Get(LV), kMixed);
    }
}

TEST_F(ListViewQStrings, TheFilterFormShowsTheRowsThatContainTheText) {
    LV.SetNrOfRows(3);
    LV.setCellText(1, 1, QString::fromUtf8("K\xC3\xB6ln"));
    LV.setCellText(1, 2, QStringLiteral("Koln"));
    LV.setCellText(1, 3, QStringLiteral("Bonn"));
    LV.setFilter(QString::fromUtf8("\xC3\xB6l"));
    EXPECT_EQ(LV.ShownRowCount(), 1);
    EXPECT_EQ(LV.DataRowOf(LV.HeaderRowCount()), 1);
}

TEST_F(ListViewQStrings, FileFormsTakeUnicodeNamesAndAnswerFailuresWithTheirReason) {
    TTempDir Dir;
    LV.SetNrOfRows(2);
    LV.setCellText(1, 1, QStringLiteral("a"));
    LV.setCellText(1, 2, QStringLiteral("b"));
    LV.setComment(QStringLiteral("kept"));
    const QString Folder = QString::fromStdString(Dir.Path());
    const QString Name = Folder + QString::fromUtf8("/\xC3\x9C"
                                                    "bersicht \xCE\xA9.xml");
    ASSERT_TRUE(LV.saveXmlFile(Name, QStringLiteral("R1"))) << LV.errorString().toStdString();
    EXPECT_TRUE(LV.errorString().isEmpty());
    EXPECT_TRUE(QFile::exists(Name));

    TReportListView Other;
    ASSERT_TRUE(Other.loadXmlFile(Name, QStringLiteral("R1")));
    EXPECT_EQ(Other.cellText(1, 2), QStringLiteral("b"));
    EXPECT_EQ(Other.comment(), QStringLiteral("kept"));

    // Failures: a folder that does not exist, for each form; nothing raised, the reason kept.
    const QString Missing = Folder + QStringLiteral("/no/such/folder/x");
    const std::vector<std::pair<const char*, std::function<bool()>>> Failing = {
        {"save", [&] { return LV.saveXmlFile(Missing + ".xml"); }},
        {"html", [&] { return LV.exportHtmlFile(Missing + ".html"); }},
        {"csv", [&] { return LV.exportCsvFile(Missing + ".csv", u';'); }},
    };
    for (const auto& [What, Run] : Failing) {
        SCOPED_TRACE(What);
        bool Ok = true;
        EXPECT_NO_THROW(Ok = Run());
        EXPECT_FALSE(Ok);
        EXPECT_TRUE(LV.errorString().contains(QStringLiteral("No such file")))
            << LV.errorString().toStdString();
    }
    // A separator the format cannot take, or the encoding cannot store as one character.
    for (const QChar Bad : {QChar(u'"'), QChar(u'\n'), QChar(0x3A9)}) {
        EXPECT_FALSE(LV.exportCsvFile(Folder + "/s.csv", Bad)) << int(Bad.unicode());
        EXPECT_FALSE(LV.errorString().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(Folder + "/s.csv"));

    ASSERT_TRUE(LV.exportCsvFile(Folder + QString::fromUtf8("/\xE2\x82\xAC.csv"), u';'));
    EXPECT_TRUE(LV.errorString().isEmpty()) << "a success clears the last reason";
    ASSERT_TRUE(LV.exportHtmlFile(Folder + QStringLiteral("/t.html")));
    // A failed load speaks for itself afterwards, and a failed save after it.
    EXPECT_FALSE(LV.loadXmlFile(Missing + ".xml"));
    EXPECT_TRUE(LV.errorString().contains(QStringLiteral("No such file")));
    EXPECT_FALSE(LV.saveXmlFile(Folder));
    EXPECT_FALSE(LV.errorString().isEmpty());
    EXPECT_FALSE(LV.errorString().contains(QStringLiteral("No such file")))
        << "a folder is there, but no file can replace it";
    EXPECT_NE(ReadWholeFile(Dir.File("t.html")).find("<table"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(
                  QFile::encodeName(Folder + QString::fromUtf8("/\xE2\x82\xAC.csv")).toStdString()),
              "C-1;C-2;C-3;C-4;C-5\r\na;;;;\r\nb;;;;\r\n");
}

} // namespace
} // namespace qvt::test

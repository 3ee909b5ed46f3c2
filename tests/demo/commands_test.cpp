// The window's colour, file and row-editing commands, with their dialogs answered from the
// test: the colour selectors and the colour dialog, Save and Load XML through the file
// dialogs, the error boxes, and the row editor that a double click opens.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "demo/form_fixture.h"
#include "qvt/colsel/colsel.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/report/rldata.h"
#include "support/reportcuts.h"
#include "support/reportsnapshot.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// Answers the modal windows that a command opens, in turn: each step gets the next modal
// window shown and must close it. A step runs once its window is the active one, with the
// keyboard focus inside it, as a user would find it: a window system under load activates a new
// window late, and a file dialog whose name field lacks the focus keeps an earlier selection in
// its list over the name typed. A window that no step is left for, or that does not become
// active in time, is a failure and is closed, so that the command returns.
class TModalScript : public QObject {
public:
    using TStep = std::function<void(QWidget*)>;
    static constexpr qint64 kActivationTimeoutMs = 30000;

    explicit TModalScript(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {
        connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start(5);
    }
    // How many steps found their window.
    std::size_t Done() const { return FDone; }

private:
    void Poll() {
        if (FLast && FLast->isVisible()) return;
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal || !Modal->isVisible()) return;
        if (FDone >= FSteps.size()) {
            Close(Modal, "no step is left for");
            return;
        }
        if (Modal != FWaitingFor) {
            FWaitingFor = Modal;
            FWaiting.start();
        }
        const QWidget* Focus = QApplication::focusWidget();
        if (!Modal->isActiveWindow() || !Focus || !Modal->isAncestorOf(Focus)) {
            if (FWaiting.elapsed() > kActivationTimeoutMs)
                Close(Modal, "did not become active in time:");
            return;
        }
        FLast = Modal;
        FSteps[FDone++](Modal);
        // A step that failed before closing its window must not leave the test waiting.
        if (Modal->isVisible() && QApplication::activeModalWidget() == Modal)
            Close(Modal, "step " + std::to_string(FDone) + " left open");
    }

    static void Close(QWidget* Modal, const std::string& Why) {
        const auto* Box = qobject_cast<const QMessageBox*>(Modal);
        ADD_FAILURE() << Why << " " << Modal->metaObject()->className() << " \""
                      << Modal->windowTitle().toStdString() << "\""
                      << (Box ? " " + Box->text().toStdString() : std::string());
        if (auto* Dialog = qobject_cast<QDialog*>(Modal))
            Dialog->reject();
        else
            Modal->close();
    }

    std::vector<TStep> FSteps;
    std::size_t FDone = 0;
    QPointer<QWidget> FLast;
    QPointer<QWidget> FWaitingFor;
    QElapsedTimer FWaiting;
    QTimer FTimer;
};

// Steps for the file dialogs and message boxes.
TModalScript::TStep ChooseFile(const std::string& Name) {
    return [Name](QWidget* W) {
        auto* Dialog = qobject_cast<QFileDialog*>(W);
        ASSERT_NE(Dialog, nullptr) << W->metaObject()->className();
        // As a user types the full name into the name field and presses the dialog's button.
        auto* Field = Dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(Field, nullptr);
        ASSERT_TRUE(Field->hasFocus()) << "the name field takes the keys";
        Field->setText(QString::fromStdString(Name));
        ASSERT_EQ(Dialog->selectedFiles(), QStringList(QString::fromStdString(Name)))
            << "the dialog takes the name typed";
        static_cast<QDialog*>(Dialog)->accept();
    };
}
TModalScript::TStep CancelDialog() {
    return [](QWidget* W) { qobject_cast<QDialog*>(W)->reject(); };
}
struct TBoxSeen {
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Informative;
};
TModalScript::TStep AnswerBox(TBoxSeen& Seen, QMessageBox::StandardButton Answer) {
    return [&Seen, Answer](QWidget* W) {
        auto* Box = qobject_cast<QMessageBox*>(W);
        ASSERT_NE(Box, nullptr) << W->metaObject()->className();
        Seen = {Box->windowTitle(), Box->text(), Box->icon(), Box->informativeText()};
        Box->button(Answer)->click();
    };
}

class DemoCommands : public test::TFormFixture {
protected:
    // Clicks Button with the steps answering what it opens; all steps must have run.
    void ClickWith(QAbstractButton* Button, std::vector<TModalScript::TStep> Steps) {
        const std::size_t Count = Steps.size();
        TModalScript Script(std::move(Steps));
        Button->click();
        EXPECT_EQ(Script.Done(), Count) << "windows answered";
    }
    void Save(const std::string& Name, std::vector<TModalScript::TStep> Then = {}) {
        Then.insert(Then.begin(), ChooseFile(Name));
        ClickWith(Form->ButStoreXML, std::move(Then));
    }
    void Load(const std::string& Name, std::vector<TModalScript::TStep> Then = {}) {
        Then.insert(Then.begin(), ChooseFile(Name));
        ClickWith(Form->BButLoadXML, std::move(Then));
    }

    test::TTempDir Dir;
};

// ==== Colours ==================================================================================

TEST_F(DemoCommands, PickingInASelectorRecoloursTheList) {
    struct TCase {
        TColSel* Selector;
        TColor (TReportListView::*Colour)() const;
    };
    for (const TCase& C : {TCase{Form->CSText, &TReportListView::ColorText},
                           TCase{Form->CSBkg1, &TReportListView::ColorBkgdNormal},
                           TCase{Form->CSBkg2, &TReportListView::ColorBkgdShaded}}) {
        const int Paints = Form->RL1->PaintCount();
        emit C.Selector->activated(5); // as the mouse or keys pick entry 6
        EXPECT_EQ((Form->RL1->*C.Colour)(), C.Selector->Colors(6))
            << C.Selector->objectName().toStdString();
        EXPECT_GT(Form->RL1->PaintCount(), Paints) << "painted at once";
    }
    // The unshaded bands are drawn in the first background colour.
    const TColor Picked = Form->CSBkg1->Colors(6);
    bool Drawn = false;
    for (const TCanvasCall& Call : PaintCalls())
        Drawn = Drawn || Call.BrushColor == Picked;
    EXPECT_TRUE(Drawn);
}

TEST_F(DemoCommands, DotButtonsTakeTheColourDialogsChoiceForSelectorAndList) {
    const TColor Custom = RGB(0x12, 0x34, 0x56); // in no palette
    auto Choose = [](QColor Colour) {
        return [Colour](QWidget* W) {
            auto* Dialog = qobject_cast<QColorDialog*>(W);
            ASSERT_NE(Dialog, nullptr);
            Dialog->setCurrentColor(Colour);
            Dialog->accept();
        };
    };
    ClickWith(Form->SpeedButton1, {Choose(ToQColor(Custom))});
    EXPECT_EQ(Form->CSBkg1->SelColor(), Custom);
    EXPECT_EQ(Form->CSBkg1->currentText(), "$00563412") << "the selected entry shows it";
    EXPECT_EQ(Form->RL1->ColorBkgdNormal(), Custom);

    // The dialog starts from the colour last chosen in it, also for the other button; a
    // cancelled dialog changes nothing.
    QColor Offered;
    ClickWith(Form->SpeedButton2, {[&](QWidget* W) {
                  Offered = qobject_cast<QColorDialog*>(W)->currentColor();
                  qobject_cast<QDialog*>(W)->reject();
              }});
    EXPECT_EQ(Offered, ToQColor(Custom));
    EXPECT_EQ(Form->RL1->ColorBkgdShaded(), TColor(0x00EAECE3));
    EXPECT_EQ(Form->CSBkg2->SelColor(), TColor(0x00EAECE3));

    ClickWith(Form->SpeedButton2, {Choose(QColor(Qt::yellow))});
    EXPECT_EQ(Form->RL1->ColorBkgdShaded(), clYellow);
    EXPECT_EQ(Form->CSBkg2->currentText(), "clYellow") << "a palette colour selects its entry";
    EXPECT_EQ(Form->RL1->ColorBkgdNormal(), Custom);
}

// ==== Save and load ============================================================================

TEST_F(DemoCommands, SaveReplacesTheExtensionByXml) {
    struct TCase {
        const char* Typed;
        const char* Written;
    };
    for (const TCase& C :
         {TCase{"table.txt", "table.xml"}, TCase{"a.b", "a.xml"}, TCase{"plain", "plain.xml"},
          TCase{"dotted.dir/x.xml", "dotted.dir/x.xml"}}) {
        if (std::string(C.Typed).find('/') != std::string::npos)
            QDir().mkpath(QString::fromStdString(Dir.File("dotted.dir")));
        Save(Dir.File(C.Typed));
        TRLData Saved;
        ASSERT_TRUE(Saved.LoadXMLFile(Dir.File(C.Written), "TestRepList")) << C.Typed;
        EXPECT_EQ(Saved.NrOfRows(), 25);
        EXPECT_EQ(Saved.GetCell(2, 1), Form->RL1->GetCell(2, 1));
        EXPECT_EQ(Saved.GetColumnFormat(5), "[l][200]$request$");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir.File("table.txt"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir.File("a.b"))));
    // The dialogs are Qt's own, alike on every desktop, and offer the XML files.
    EXPECT_TRUE(Form->SaveDialog1->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(Form->OpenDialog1->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(Form->SaveDialog1->nameFilters(), QStringList{"XML Files (*.xml)"});
}

TEST_F(DemoCommands, SavingOverAFileAsksFirstAndNoKeepsIt) {
    const std::string Target = Dir.File("table.xml");
    test::WriteWholeFile(Target, "old");
    TBoxSeen Seen;
    // Typed without the extension: the question is about the file that would be replaced.
    Save(Dir.File("table"), {AnswerBox(Seen, QMessageBox::No)});
    EXPECT_EQ(Seen.Icon, QMessageBox::Question);
    EXPECT_NE(Seen.Text.indexOf(QString::fromStdString(Target)), -1) << Seen.Text.toStdString();
    EXPECT_EQ(test::ReadWholeFile(Target), "old");
    Save(Dir.File("table.doc"), {AnswerBox(Seen, QMessageBox::Yes)});
    TRLData Saved;
    EXPECT_TRUE(Saved.LoadXMLFile(Target, "TestRepList"));
}

TEST_F(DemoCommands, AFailedSaveShowsTheFileAndTheReasonAndTheWindowGoesOn) {
    struct TCase {
        std::string Typed, Named, Reason;
    };
    QDir().mkpath(QString::fromStdString(Dir.File("folder.xml")));
    for (const TCase& C :
         {TCase{Dir.File("missing/t.xml"), Dir.File("missing/t.xml"), "No such file or directory"},
          TCase{Dir.File("folder"), Dir.File("folder.xml"), "Is a directory"}}) {
        TBoxSeen Seen;
        Save(C.Typed, {AnswerBox(Seen, QMessageBox::Ok)});
        EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
        EXPECT_EQ(Seen.Title, "Save XML");
        EXPECT_EQ(Seen.Text.toStdString(), "Could not save \"" + C.Named + "\":\n" + C.Reason);
    }
    EXPECT_EQ(Dir.Listing(), "folder.xml") << "no temporary file is left";
    Form->BButAddRowClick();
    EXPECT_EQ(Form->RL1->NrOfRows(), 125);
}

TEST_F(DemoCommands, AFailedSaveLeavesThePreviousFileAsItWas) {
    // A name of 250 characters can be created, but the temporary file beside it, 8 longer,
    // cannot: the save fails after the question, with the old file in place.
    const std::string Target = Dir.File(std::string(246, 'n') + ".xml");
    test::WriteWholeFile(Target, "old");
    TBoxSeen Seen;
    Save(Target,
         {[](QWidget* W) { qobject_cast<QMessageBox*>(W)->button(QMessageBox::Yes)->click(); },
          AnswerBox(Seen, QMessageBox::Ok)});
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(Seen.Text.toStdString(), "Could not save \"" + Target + "\":\nFile name too long");
    EXPECT_EQ(test::ReadWholeFile(Target), "old");
    EXPECT_EQ(Dir.Listing(), std::string(246, 'n') + ".xml");
}

TEST_F(DemoCommands, LoadBringsBackTheReportAndTheCheckBoxButtonFollowsColumn1) {
    Form->SBCheckedCol1->click(); // column 1 a check-box column
    Form->RL1->SetCell(2, 4, "Changed");
    Save(Dir.File("checked.xml"));
    Form->SBCheckedCol1->click();
    Form->BButAddRowClick();
    ASSERT_FALSE(Form->RL1->IsCheckBoxColumn(1));

    Load(Dir.File("checked.xml"));
    EXPECT_EQ(Form->RL1->NrOfRows(), 25);
    EXPECT_EQ(Form->RL1->GetCell(2, 4), "Changed");
    EXPECT_TRUE(Form->RL1->IsCheckBoxColumn(1));
    EXPECT_TRUE(Form->SBCheckedCol1->isChecked());

    // A cancelled dialog loads nothing.
    Form->BButAddRowClick();
    ClickWith(Form->BButLoadXML, {CancelDialog()});
    EXPECT_EQ(Form->RL1->NrOfRows(), 125);
}

TEST_F(DemoCommands, AFileThatIsNoReportGivesTheMessageAndTheButtonStillFollowsColumn1) {
    const std::string Broken = Dir.File("broken.xml");
    test::WriteWholeFile(Broken, "<?xml version=\"1.0\"?>\r\nnot a report\r\n");
    Form->SBCheckedCol1->click();
    ASSERT_TRUE(Form->RL1->IsCheckBoxColumn(1));
    TBoxSeen Seen;
    Load(Broken, {AnswerBox(Seen, QMessageBox::Ok)});
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(Seen.Text, "could not read report list from selected file");
    EXPECT_EQ(Form->SBCheckedCol1->isChecked(), Form->RL1->IsCheckBoxColumn(1));
}

TEST_F(DemoCommands, AFailedLoadNamesTheFileAndTheReasonAndKeepsTheList) {
    Form->SBCheckedCol1->click();
    Form->RL1->SetCell(2, 4, "Changed");
    Save(Dir.File("whole.xml"));
    const std::string Whole = test::ReadWholeFile(Dir.File("whole.xml"));
    Form->BButAddRowClick(); // 125 rows; the file holds 25
    Form->RL1->SortByColumn(3, -1, true);
    const test::TReportSnapshot Before(Form->RL1->Data());
    const std::size_t InCell = Whole.find("</cell>", Whole.size() / 2) + 3;
    struct TCase {
        std::string File, Bytes, Reason;
    };
    for (const TCase& C :
         {TCase{Dir.File("cut.xml"), Whole.substr(0, InCell),
                "line " + std::to_string(test::LineOfLastByte(Whole.substr(0, InCell))) +
                    ": the file ends inside a cell"},
          TCase{Dir.File("first-300.xml"), Whole.substr(0, 300), ""},
          TCase{Dir.File("text.xml"), "no report\r\n", "the file holds no report list"}}) {
        test::WriteWholeFile(C.File, C.Bytes);
        TBoxSeen Seen;
        Load(C.File, {AnswerBox(Seen, QMessageBox::Ok)});
        EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
        EXPECT_EQ(Seen.Text, "could not read report list from selected file");
        const std::string Named = "\"" + C.File + "\":\n";
        EXPECT_EQ(Seen.Informative.toStdString().rfind(Named + C.Reason, 0), 0u)
            << Seen.Informative.toStdString();
        EXPECT_GT(Seen.Informative.size(), qsizetype(Named.size())) << "no reason given";
        EXPECT_EQ(Before.Difference(Form->RL1->Data()), "") << C.File;
        EXPECT_TRUE(Form->SBCheckedCol1->isChecked());
    }
}

TEST_F(DemoCommands, CancelledSaveWritesNothing) {
    ClickWith(Form->ButStoreXML, {CancelDialog()});
    EXPECT_EQ(Dir.Listing(), "");
}

// ==== Row editor ===============================================================================

// The dialog that a double click on data row Row opens, looked at and then closed with Finish.
class DemoRowEditor : public DemoCommands {
protected:
    struct TSeen {
        QString Title;
        QPoint Position;
        QStringList Countries;
        QString Country;
    };
    TSeen DoubleClickRow(int Row, const std::function<void(QDialog*)>& Finish) {
        const TRect Cell = Form->RL1->CellRect(2, Row);
        const QPoint At(Cell.Left + 5, Cell.Top + 5);
        TSeen Seen;
        TModalScript Script({[&](QWidget* W) {
            auto* Editor = qobject_cast<QDialog*>(W);
            ASSERT_NE(Editor, nullptr);
            Seen.Title = Editor->windowTitle();
            Seen.Position = Editor->pos();
            if (auto* Box = Editor->findChild<QComboBox*>("runtime_rlre_CBox5")) {
                for (int I = 0; I < Box->count(); ++I)
                    Seen.Countries << Box->itemText(I);
                Seen.Country = Box->currentText();
            }
            Finish(Editor);
        }});
        QTest::mouseClick(Form->RL1->viewport(), Qt::LeftButton, {}, At);
        QTest::mouseDClick(Form->RL1->viewport(), Qt::LeftButton, {}, At);
        EXPECT_EQ(Script.Done(), 1u) << "no row editor opened";
        return Seen;
    }
};

TEST_F(DemoRowEditor, DoubleClickEditsTheSelectedRowBelowItAndKeepsTheCountryOnOk) {
    const auto Before = Row(7);
    const TSeen Seen = DoubleClickRow(7, [](QDialog* Editor) {
        Editor->findChild<QLineEdit*>("runtime_rlre_Edit3")->setText("Newname");
        Editor->done(mrOk);
    });
    EXPECT_EQ(Seen.Title, "Editing Row 7");
    const TRect Cell = Form->RL1->CellRect(2, 7);
    EXPECT_EQ(Seen.Position, QPoint(Form->x() + 100, Form->y() + Cell.Top + 70));
    QStringList Countries;
    for (const char* Country : kCountries)
        Countries << Country;
    EXPECT_EQ(Seen.Countries, Countries);
    EXPECT_EQ(Seen.Country.toStdString(), Before[4]);

    auto After = Before;
    After[2] = "Newname";
    EXPECT_EQ(Row(7), After) << "only the changed field differs";
    EXPECT_EQ(Form->findChildren<QWidget*>(QRegularExpression("runtime_rlre_")).size(), 0);
}

TEST_F(DemoRowEditor, CancelLeavesTheRowAsItWas) {
    const auto Before = Row(2);
    DoubleClickRow(2, [](QDialog* Editor) {
        Editor->findChild<QLineEdit*>("runtime_rlre_Edit2")->setText("Nobody");
        Editor->reject(); // the window's close button
    });
    EXPECT_EQ(Row(2), Before);
}

TEST_F(DemoRowEditor, ACountryTheSamplesLackStaysChoosable) {
    Form->RL1->SetCell(5, 3, "Atlantis");
    const TSeen Seen = DoubleClickRow(3, [](QDialog* Editor) { Editor->done(mrOk); });
    EXPECT_EQ(Seen.Countries.size(), kSampleCount + 1);
    EXPECT_EQ(Seen.Countries.back(), "Atlantis");
    EXPECT_EQ(Seen.Country, "Atlantis");
    EXPECT_EQ(Form->RL1->GetCell(5, 3), "Atlantis");
}

TEST_F(DemoRowEditor, ARowWhoseDateThePatternCannotHoldOpensShowsItAndOkKeepsIt) {
    // A pattern without a day cannot take the stored dates: the field shows the stored text
    // marked as not valid, and OK without a change leaves the row as it was.
    Form->RL1->SetColumnFormat(6, "[dyyyy][120]");
    const auto Before = Row(4);
    QString Date, Tip;
    bool NotValid = false;
    DoubleClickRow(4, [&](QDialog* Editor) {
        auto* Picker = Editor->findChild<QDateTimeEdit*>("runtime_rlre_DtPick6");
        ASSERT_NE(Picker, nullptr);
        Date = Picker->text();
        Tip = Picker->toolTip();
        NotValid = Picker->property("NotValid").toBool();
        Editor->done(mrOk);
    });
    EXPECT_EQ(Date.toStdString(), Before[5]);
    EXPECT_TRUE(NotValid);
    EXPECT_TRUE(Tip.contains("yyyy")) << Tip.toStdString();
    EXPECT_EQ(Row(4), Before);
}

TEST_F(DemoRowEditor, UnderAFilterTheDoubleClickEditsTheCustomerShown) {
    // One customer shows, from further down the list: the editor names and changes that one.
    Form->RL1->SetCell(4, 7, "Zyxville");
    const auto First = Row(1);
    Form->RL1->SetFilter("zyx", 4);
    ASSERT_EQ(Form->RL1->ShownRowCount(), 1);
    ASSERT_EQ(Form->RL1->DataRowOf(1), 7);
    const TSeen Seen = DoubleClickRow(1, [](QDialog* Editor) {
        Editor->findChild<QLineEdit*>("runtime_rlre_Edit2")->setText("Shown");
        Editor->done(mrOk);
    });
    EXPECT_EQ(Seen.Title, "Editing Row 7");
    EXPECT_EQ(Form->RL1->GetCell(2, 7), "Shown");
    EXPECT_EQ(Row(1), First);
}

TEST_F(DemoRowEditor, ADoubleClickOnAFilterThatShowsNobodyOpensNothingAndTheListSaysWhy) {
    std::vector<TCustomerCells> Before;
    for (int R = 1; R <= 25; ++R)
        Before.push_back(Row(R));
    Form->RL1->SetFilter("no such customer");
    ASSERT_EQ(Form->RL1->ShownRowCount(), 0);
    const TRect Blank = Form->RL1->CellRect(2, 1);
    const QPoint At(Blank.Left + 5, Blank.Top + 5);
    {
        TModalScript Script({}); // any window that opens is a failure
        QTest::mouseClick(Form->RL1->viewport(), Qt::LeftButton, {}, At);
        QTest::mouseDClick(Form->RL1->viewport(), Qt::LeftButton, {}, At);
        QTest::keyClick(Form->RL1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Script.Done(), 0u);
    }
    for (int R = 1; R <= 25; ++R)
        EXPECT_EQ(Row(R), Before[R - 1]) << R;
    bool Said = false;
    for (const TCanvasCall& C : PaintCalls())
        Said = Said || (C.Kind == TCanvasCall::ckTextOut && C.Text == "No row matches the filter");
    EXPECT_TRUE(Said);
}

TEST_F(DemoCommands, FormatRequestFillsOnlyColumn5sPlaceholder) {
    struct TCase {
        int Col;
        std::string In, Out;
    };
    std::string Countries;
    for (const char* Country : kCountries)
        Countries += (Countries.empty() ? "" : "|") + std::string(Country);
    Form->RL1->SetCell(5, 1, "Atlantis");
    for (const TCase& C : {TCase{5, "[l][200]$request$", "[l][200]" + Countries + "|Atlantis"},
                           TCase{5, "[l][80]a|b", "[l][80]a|b"}, TCase{5, "", ""},
                           TCase{1, "[l][200]$request$", "[l][200]$request$"}}) {
        std::string Format = C.In;
        Form->RL1->OnRequestEditFormat(Form->RL1, C.Col, 1, Format);
        EXPECT_EQ(Format, C.Out) << C.Col << " " << C.In;
    }
    std::string Format = "[l][200]$request$";
    Form->RL1->OnRequestEditFormat(Form->RL1, 5, 2, Format);
    EXPECT_EQ(Format, "[l][200]" + Countries) << "a sample country is listed once";
}

} // namespace
} // namespace qvt

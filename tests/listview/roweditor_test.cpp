// The row editor: the dialog generated from the column formats, its fields, layout and buttons,
// how its run ends, the write-back and the teardown of everything it generated.
//
// The dialog is modal, so every test schedules what the user does (TUser) before the editor
// runs; the user's steps run inside the modal loop once the dialog is on screen.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "qvt/numio/numio.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {
namespace {

using test::TListViewFixture;

// The demonstration report: six customer columns, three of them with formats.
const char* const kDemoNames[] = {"Cust.No.", "First Name", "Last Name",
                                  "City",     "Country",    "Expiration Date"};
// A format is a type group, a width group and a tail. "[i][60]0001" makes a number field 60 pixels
// wide that proposes 0001 for an empty cell; in "[l][200]$request$" the tail is the list's one
// choice; in the date type the pattern follows the d directly.
const char* const kDemoFormats[] = {"[i][60]0001",       "", "", "", "[l][200]$request$",
                                    "[dyyyy-MM-dd][120]"};
// The country is deliberately not a choice of column 5's list, so that field starts out marked
// NotValid and OK has to keep the cell. Tests that count on this text change if either array does.
const char* const kRow3[] = {"3", "Anna", "Berger", "Graz", "Austria", "1997-03-09"};

// What the user does while the dialog is shown: the steps run once the editor's form is
// visible. Should they leave it open, it is rejected so that no test can hang.
// Steps still pending when the user goes are dropped.
class TUser {
public:
    // The view is held by reference and asked for its form on each poll, so it has to outlive this
    // object.
    explicit TUser(TReportListView& View) : FView(View) {}

    // Call this before the editor runs. The zero timer cannot fire until an event loop turns, and
    // the first to do so is the dialog's own modal loop inside EditRow. Step is copied into the
    // timer's lambda, but what it captured by reference must live until EditRow returns.
    void Then(std::function<void(QDialog&)> Step) {
        QTimer::singleShot(0, &FContext, [this, Step] { RunWhenShown(Step, 0); });
    }
    // Check this after a run whose expectations sit inside the step: if the dialog never showed,
    // those expectations were never evaluated and could not fail.
    bool Ran() const { return FRan; }
    // True when the step returned with the form still visible, which means the editor's mrCancel
    // came from the reject below and not from what the step did.
    bool LeftOpen() const { return FLeftOpen; }

private:
    // Polls until the form is on screen: the first look comes at once, then up to 200 more at 5
    // millisecond intervals, so it waits about a second before it gives up with FRan still false.
    // Each retry copies Step into the next timer's lambda, as the current one is gone when that
    // fires.
    void RunWhenShown(const std::function<void(QDialog&)>& Step, int Tries) {
        QDialog* Form = FView.EditorForm();
        // A pointer alone is not enough: a caller's form stays the view's EditorForm after its
        // run, hidden, so a second run on it has to wait for the form to be visible again.
        if (!Form || !Form->isVisible()) {
            if (Tries < 200)
                QTimer::singleShot(5, &FContext,
                                   [this, Step, Tries] { RunWhenShown(Step, Tries + 1); });
            return;
        }
        // Set before the step runs, so that a step left early by a failing ASSERT still counts as
        // run.
        FRan = true;
        Step(*Form);
        // A step that clicked a button has hidden the form by now, but EditRow cannot go on until
        // this call returns to its modal loop, so Form can still be asked. A step that stopped at
        // a failing ASSERT ends here as well, with mrCancel.
        if (Form->isVisible()) {
            FLeftOpen = true;
            Form->reject();
        }
    }

    TReportListView& FView;
    QObject FContext; // the pending steps go with this user
    bool FRan = false;
    bool FLeftOpen = false;
};

// The search goes through all levels, so it also finds fields that sit in a scroll area. T matches
// derived classes too: a number field can be fetched as TNumIO or as QLineEdit. The answer is null
// when either the name or the type does not fit.
template <class T = QWidget>
T* Find(QDialog& Form, const char* Name) {
    return Form.findChild<T*>(QString::fromLatin1(Name));
}

// The names of every object under Root that the editor generated.
std::vector<std::string> GeneratedLeft(const QObject& Root) {
    std::vector<std::string> Names;
    // Root's own name is not looked at, just its descendants at any depth. Tests compare the
    // result with an empty list, so a failure prints the names left behind.
    for (const QObject* O : Root.findChildren<QObject*>())
        if (O->objectName().contains(QLatin1String("runtime_rlre_")))
            Names.push_back(O->objectName().toStdString());
    return Names;
}

// The buttons the editor made, left to right.
std::vector<QAbstractButton*> Buttons(QDialog& Form) {
    std::vector<QAbstractButton*> Result;
    // Direct children only, which leaves out buttons nested in other widgets. Under NativeLook the
    // buttons sit inside a QDialogButtonBox and have to be taken from there instead.
    for (QAbstractButton* B : Form.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        Result.push_back(B);
    // Children come in the order they were added, not by place. Sorting by x makes front() the OK
    // button and back() the Cancel button, which is what the tests click.
    std::sort(Result.begin(), Result.end(), [](auto* A, auto* B) { return A->x() < B->x(); });
    return Result;
}

// Replaces the field's text by real key presses, so the field's own input handling runs as it does
// for a user. A combo box must be editable, as a plain drop-down list has no line edit; other
// kinds of widget are left as they are. A null Field fails the test but returns only from here,
// not from the calling step.
void TypeInto(QWidget* Field, const QString& Text) {
    ASSERT_NE(Field, nullptr);
    if (auto* Edit = qobject_cast<QLineEdit*>(Field)) {
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    } else if (auto* Box = qobject_cast<QComboBox*>(Field)) {
        Box->lineEdit()->selectAll();
        QTest::keyClicks(Box->lineEdit(), Text);
    }
}

// A report of six columns and four rows in which only row 3 is filled, so that the other rows
// serve as rows of empty cells. User is a member of the derived class and goes before LV does,
// which drops its pending steps while the view still exists.
class RowEditor : public TListViewFixture {
protected:
    RowEditor() : TListViewFixture(640, 300), User(LV) {
        LV.SetNrOfColumns(6);
        LV.SetNrOfRows(4);
        for (int c = 1; c <= 6; ++c) {
            LV.SetColumnName(c, kDemoNames[c - 1]);
            LV.SetColumnFormat(c, kDemoFormats[c - 1]);
            LV.SetCell(c, 3, kRow3[c - 1]);
        }
    }

    // Reads as many cells as the view has columns at the time, so it also fits tests that change
    // the column count.
    std::vector<std::string> Row(int r) const {
        std::vector<std::string> Cells;
        for (int c = 1; c <= LV.NrOfColumns(); ++c)
            Cells.push_back(LV.GetCell(c, r));
        return Cells;
    }

    // The label width the editor should use: the widest column name in the dialog's font + 8.
    static int LabelWidth(QDialog& Form, const TReportListView& View) {
        int Widest = 0;
        // The names are measured without the colon that the labels add; the 8 pixels on top leave
        // room for it. They are decoded as Windows-1252, so this serves the classic mode only.
        for (int c = 1; c <= View.NrOfColumns(); ++c)
            Widest = std::max(
                Widest,
                QFontMetrics(Form.font()).horizontalAdvance(FromWin1252(View.GetColumnName(c))));
        return Widest + 8;
    }

    TUser User;
};

// ==== Fields of the demonstration report =======================================================

TEST_F(RowEditor, BuildsTheDemoReportsSixFieldsOfTheRightKindsWidthsAndPlaces) {
    // The step may capture by reference because EditRow, called further down, does not return
    // before the step has run.
    User.Then([&](QDialog& Form) {
        const int L = LabelWidth(Form, LV);
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            auto* Label = Find<QLabel>(Form, ("runtime_rlre_Label" + std::to_string(n)).c_str());
            ASSERT_NE(Label, nullptr);
            EXPECT_EQ(Label->text().toStdString(), std::string(kDemoNames[n - 1]) + ":");
            // Rows are 25 pixels high and start at 45, below the buttons; a label sits 3 pixels
            // lower than its field. Label 6 is at y = 45 + 3 + 5 * 25 = 173.
            EXPECT_EQ(Label->geometry().topLeft(), QPoint(8, 45 + 3 + (n - 1) * 25));
            EXPECT_EQ(Label->width(), L);
            EXPECT_TRUE(Label->alignment() & Qt::AlignRight);
        }
        struct TField {
            const char* Name;
            int Tag, Width;
        };
        // The number in a field's name and its Tag are both the column number. Widths come from
        // each format's second group, and 200 is the width of the text fields.
        const TField Fields[] = {{"runtime_rlre_NumIO1", 1, 60}, {"runtime_rlre_Edit2", 2, 200},
                                 {"runtime_rlre_Edit3", 3, 200}, {"runtime_rlre_Edit4", 4, 200},
                                 {"runtime_rlre_CBox5", 5, 200}, {"runtime_rlre_DtPick6", 6, 120}};
        for (const TField& F : Fields) {
            SCOPED_TRACE(F.Name);
            QWidget* W = Find(Form, F.Name);
            ASSERT_NE(W, nullptr);
            EXPECT_EQ(W->property("Tag").toInt(), F.Tag);
            EXPECT_EQ(W->width(), F.Width);
            // The field's left edge is the label's 8 plus the label width plus a gap of 4. The
            // picker of column 6 is at y = 5 * 25 + 45 = 170.
            EXPECT_EQ(W->geometry().topLeft(), QPoint(L + 12, (F.Tag - 1) * 25 + 45));
            EXPECT_LE(W->height(), 25); // fields never overlap the next row
            EXPECT_TRUE(W->isEnabled());
        }

        auto* Number = Find<TNumIO>(Form, "runtime_rlre_NumIO1");
        ASSERT_NE(Number, nullptr);
        EXPECT_EQ(Number->InputFormat(), itInt);
        // The limits span nearly the whole range of a double, so the number field does not cut
        // down values on its own account.
        EXPECT_EQ(Number->RangeLow(), -1.7e308);
        EXPECT_EQ(Number->RangeHigh(), 1.7e308);
        EXPECT_EQ(Number->text(), "3");
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_Edit2")->text(), "Anna");
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_Edit4")->text(), "Graz");

        auto* Country = Find<QComboBox>(Form, "runtime_rlre_CBox5");
        ASSERT_NE(Country, nullptr);
        EXPECT_FALSE(Country->isEditable()); // a drop-down list: choices only
        ASSERT_EQ(Country->count(), 1);
        EXPECT_EQ(Country->itemText(0), "$request$");
        // With no choice selected the cell's text is shown as the placeholder, and the NotValid
        // property tells the write-back side of the test that the list does not hold it.
        EXPECT_EQ(Country->currentIndex(), -1); // "Austria" is not a choice
        EXPECT_EQ(Country->placeholderText(), "Austria");
        EXPECT_TRUE(Country->property("NotValid").toBool());

        auto* Date = Find<QDateTimeEdit>(Form, "runtime_rlre_DtPick6");
        ASSERT_NE(Date, nullptr);
        EXPECT_EQ(Date->date(), QDate(1997, 3, 9));
        EXPECT_EQ(Date->text(), "1997-03-09");

        EXPECT_EQ(Form.windowTitle(), "Editing Row 3");
        Buttons(Form).front()->click(); // OK
    });
    // The arguments are the data row and the dialog's position. The call blocks in the modal loop
    // and answers with the button's result.
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_TRUE(User.Ran());
    // Confirming without a change keeps every cell, the country that is no choice included.
    EXPECT_EQ(Row(3),
              (std::vector<std::string>{"3", "Anna", "Berger", "Graz", "Austria", "1997-03-09"}));
}

TEST_F(RowEditor, TheCountryListSelectsItsOneChoiceWhenTheCellHoldsIt) {
    // The counterpart of the demo row: here the cell equals the single choice, so the list has a
    // selection and no placeholder is needed.
    LV.SetCell(5, 3, "$request$");
    User.Then([&](QDialog& Form) {
        auto* Country = Find<QComboBox>(Form, "runtime_rlre_CBox5");
        ASSERT_NE(Country, nullptr);
        EXPECT_EQ(Country->count(), 1);
        EXPECT_EQ(Country->currentText(), "$request$");
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(5, 3), "$request$");
}

TEST_F(RowEditor, AnOwnDialogForSixColumnsIs228PlusTheLabelWidthWideAnd233High) {
    User.Then([&](QDialog& Form) {
        const int L = LabelWidth(Form, LV);
        // The widest field ends at L + 12 + 200, and 16 pixels of margin follow: 228 + L in all.
        EXPECT_EQ(Form.width(), 228 + L);
        // 45 pixels above the fields, six rows of 25 and 38 below: 45 + 150 + 38 = 233.
        EXPECT_EQ(Form.height(), 233);
        EXPECT_EQ(Form.pos(), QPoint(40, 30));
        EXPECT_EQ(Form.minimumSize(), Form.maximumSize()); // a fixed-size dialog
        EXPECT_FALSE(Form.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(Form.windowFlags() & Qt::WindowMinimizeButtonHint);

        // OK left of Cancel, 4 pixels apart, at the top right; the right edge of the widest
        // field is C = 200 + L + 12.
        const int C = 200 + L + 12;
        const std::vector<QAbstractButton*> B = Buttons(Form);
        ASSERT_EQ(B.size(), 2u);
        EXPECT_EQ(B[0]->text(), "OK");
        EXPECT_EQ(B[1]->text(), "Cancel");
        // Cancel ends flush with the widest field at C. OK starts two button widths and the gap
        // further left: 81 + 4 + 81 = 166. Both end at y = 33, clear of the first field row at 45.
        EXPECT_EQ(B[0]->geometry(), QRect(C - 166, 4, 81, 29));
        EXPECT_EQ(B[1]->geometry(), QRect(C - 81, 4, 81, 29));
        EXPECT_EQ(B[0]->objectName(), "");
        EXPECT_EQ(LV.EditorCancelButton(), B[1]);
        B[1]->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrCancel);
    EXPECT_TRUE(User.Ran());
}

// ==== How the run ends =========================================================================

TEST_F(RowEditor, EnterInAnyEditableFieldConfirmsLikeOk) {
    struct TCase {
        const char* Field;
        QString Typed;
        int Col;
        std::string Stored;
    };
    // One case per kind of field, as each kind handles the Enter key in its own way. The list and
    // the picker are left unchanged, so their cells must come back as they were.
    const TCase Cases[] = {
        {"runtime_rlre_Edit2", "Berta", 2, "Berta"},
        {"runtime_rlre_NumIO1", "42", 1, "42"},
        {"runtime_rlre_CBox5", "", 5, "Austria"}, // the list, unchanged: the cell stays
        {"runtime_rlre_DtPick6", "", 6, "1997-03-09"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Field);
        // The case before ended with OK and wrote into the row, so it is filled again.
        for (int c = 1; c <= 6; ++c)
            LV.SetCell(c, 3, kRow3[c - 1]);
        // A new user for each case: the flags are never reset, so with a shared one LeftOpen could
        // not be told apart by case.
        TUser Keys(LV);
        Keys.Then([&](QDialog& Form) {
            QWidget* Field = Find(Form, Case.Field);
            ASSERT_NE(Field, nullptr);
            // A case with nothing to type goes straight to Enter; the drop-down list has no line
            // edit that TypeInto could use.
            if (!Case.Typed.isEmpty()) TypeInto(Field, Case.Typed);
            QTest::keyClick(Field, Qt::Key_Return);
        });
        EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
        // Shows that the key itself closed the dialog.
        EXPECT_FALSE(Keys.LeftOpen());
        EXPECT_EQ(LV.GetCell(Case.Col, 3), Case.Stored);
    }
}

TEST_F(RowEditor, EnterInsideAnEditableComboBoxConfirms) {
    // The type c makes a combo box that takes free text; the tail is split at "|" into its
    // choices.
    LV.SetColumnFormat(4, "[c][150]Graz|Wien|Linz");
    User.Then([&](QDialog& Form) {
        auto* City = Find<QComboBox>(Form, "runtime_rlre_CBox4");
        ASSERT_NE(City, nullptr);
        EXPECT_TRUE(City->isEditable());
        EXPECT_EQ(City->count(), 3);
        EXPECT_EQ(City->currentText(), "Graz");
        // Not among the three choices, and stored all the same, unlike in a list of type l.
        TypeInto(City, "Salzburg");
        // The key is sent to the inner line edit, where the keyboard focus is while typing.
        // Key_Enter is the keypad's key; the other tests send Key_Return.
        QTest::keyClick(City->lineEdit(), Qt::Key_Enter);
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(4, 3), "Salzburg");
}

TEST_F(RowEditor, CancelEscapeAndTheCloseButtonLeaveTheRowAndThePaintLockUnchanged) {
    Show();
    struct TCase {
        const char* Name;
        bool LockedBefore;
        std::function<void(QDialog&)> End;
    };
    // Each way to leave the dialog without confirming, and one of them again with the view already
    // locked: the lock must come back as it was found, not simply be cleared.
    const TCase Cases[] = {
        {"Cancel", false, [](QDialog& F) { Buttons(F).back()->click(); }},
        {"close button", false, [](QDialog& F) { F.close(); }},
        {"Escape", false, [](QDialog& F) { QTest::keyClick(&F, Qt::Key_Escape); }},
        {"Cancel while locked", true, [](QDialog& F) { Buttons(F).back()->click(); }},
    };
    const std::vector<std::string> Before = Row(3);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        LV.SetPaintLock(Case.LockedBefore);
        int Changes = 0;
        LV.OnChange = [&](TObject*) { ++Changes; };
        TUser Closer(LV);
        Closer.Then([&](QDialog& Form) {
            // A field is changed first, so that an unchanged row afterwards shows that the input
            // was thrown away.
            TypeInto(Find(Form, "runtime_rlre_Edit2"), "Changed");
            Case.End(Form);
        });
        const int Paints = LV.PaintCount();
        EXPECT_EQ(LV.EditRow(3, 40, 30), mrCancel);
        EXPECT_TRUE(Closer.Ran());
        EXPECT_FALSE(Closer.LeftOpen());
        EXPECT_EQ(Row(3), Before);
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(LV.PaintLock(), Case.LockedBefore);
        // Paints are compared only under the lock. An unlocked view may well repaint while a
        // dialog opens and closes over it.
        if (Case.LockedBefore) {
            EXPECT_EQ(LV.PaintCount(), Paints);
        }
        // The handler refers to this round's Changes, which ends with the loop body, so it must
        // not stay set.
        LV.OnChange = nullptr;
    }
    LV.SetPaintLock(false);
}

TEST_F(RowEditor, OkWritesBackUnderThePaintLockAndPaintsOnce) {
    Show();
    std::vector<bool> LockedAtChange;
    // Notes the lock's state at each cell written; the number of entries is the number of writes.
    LV.OnChange = [&](TObject*) { LockedAtChange.push_back(LV.PaintLock()); };
    User.Then([&](QDialog& Form) {
        TypeInto(Find(Form, "runtime_rlre_Edit3"), "Bauer");
        Buttons(Form).front()->click();
    });
    const int Paints = LV.PaintCount();
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(3, 3), "Bauer");
    // Every field is written back, also the five that were not changed, and each raises OnChange
    // while the view is still locked.
    EXPECT_EQ(LockedAtChange, std::vector<bool>(6, true)); // the six fields, none painted
    // Six writes lead to a single paint, the one made when the lock is released.
    EXPECT_EQ(LV.PaintCount(), Paints + 1);
    EXPECT_FALSE(LV.PaintLock());

    // The lock is cleared after the write-back even when it was set before.
    LV.SetPaintLock(true);
    // In contrast to Cancel, which restores the earlier state, OK leaves the view unlocked.
    TUser Again(LV);
    Again.Then([](QDialog& Form) { Buttons(Form).front()->click(); });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_FALSE(LV.PaintLock());
}

// ==== Teardown =================================================================================

TEST_F(RowEditor, NothingGeneratedIsLeftAfterOkCancelOrAFailedBuild) {
    const std::function<void(QDialog&)> Ends[] = {
        [](QDialog& F) { Buttons(F).front()->click(); },
        [](QDialog& F) { Buttons(F).back()->click(); },
    };
    // Both ends go through the same teardown, so the same checks follow for each.
    for (const auto& End : Ends) {
        TUser U(LV);
        U.Then(End);
        LV.EditRow(3, 40, 30);
        EXPECT_TRUE(U.Ran());
        EXPECT_EQ(GeneratedLeft(LV), std::vector<std::string>{});
        EXPECT_EQ(LV.findChildren<QDialog*>().size(), 0u); // the own dialog is gone too
        // For a dialog of its own the editor also clears the pointers it hands out; with a
        // caller's form EditorForm stays set.
        EXPECT_EQ(LV.EditorForm(), nullptr);
        EXPECT_EQ(LV.EditorCancelButton(), nullptr);
    }

    // A start date with day 0 cannot be encoded: the dialog opens all the same, OK keeps the
    // cell, and nothing generated stays behind.
    LV.SetColumnFormat(6, "[dMM/yyyy][120]");
    // The pattern has no day field, so nothing in this text supplies a day.
    LV.SetCell(6, 3, "05/2024");
    TUser Opens(LV);
    Opens.Then([](QDialog& F) { Buttons(F).front()->click(); });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    // Without this, a build that failed before the dialog opened would pass the two checks on the
    // cell and on what is left.
    EXPECT_TRUE(Opens.Ran());
    EXPECT_EQ(LV.GetCell(6, 3), "05/2024");
    EXPECT_EQ(GeneratedLeft(LV), std::vector<std::string>{});
    EXPECT_EQ(LV.findChildren<QDialog*>().size(), 0u);
}

TEST_F(RowEditor, ACallersFormGetsTheControlsAtItsOffsetAndKeepsItsOwn) {
    QDialog Form;
    // Narrower than the editor needs and taller than it needs, so one call shows both that the
    // form grows and that it does not shrink.
    Form.resize(100, 500);
    auto* Own = new QPushButton("Done", &Form);
    Own->setObjectName("DoneButton");
    // The editor answers with the form's own result, so a caller's button confirms by ending the
    // dialog with mrOk. Only then are the fields written back.
    QObject::connect(Own, &QPushButton::clicked, &Form, [&] { Form.done(mrOk); });
    User.Then([&](QDialog& Shown) {
        EXPECT_EQ(&Shown, &Form);
        EXPECT_EQ(LV.EditorForm(), &Form);
        const int L = LabelWidth(Form, LV);
        // Offsets (10, 20) and no top margin.
        EXPECT_EQ(Find(Form, "runtime_rlre_Label1")->pos(), QPoint(10 + 8, 20 + 3));
        // The caller's offsets replace the 45 pixel margin: the sixth field is at y = 20 + 5 * 25
        // = 145.
        EXPECT_EQ(Find(Form, "runtime_rlre_DtPick6")->pos(), QPoint(10 + L + 12, 20 + 5 * 25));
        EXPECT_EQ(Form.width(), 228 + L);    // grown
        EXPECT_EQ(Form.height(), 500);       // 6 x 25 + 38 is smaller: kept
        EXPECT_EQ(Buttons(Form).size(), 1u); // no buttons are added
        TypeInto(Find(Form, "runtime_rlre_Edit2"), "Clara");
        Own->click();
    });
    // The title is applied to the caller's form too, while the two button texts go unused, as no
    // buttons are made for it.
    EXPECT_EQ(LV.RunRowEditor(3, &Form, 10, 20, "Row three", "Yes", "No"), mrOk);
    EXPECT_EQ(LV.GetCell(2, 3), "Clara");
    EXPECT_EQ(Form.windowTitle(), "Row three");
    EXPECT_EQ(Form.findChild<QPushButton*>("DoneButton"), Own);
    EXPECT_EQ(GeneratedLeft(Form), std::vector<std::string>{});
    EXPECT_EQ(LV.EditorForm(), &Form); // not cleared afterwards

    // Closed by its window's close button, the caller's form answers mrCancel.
    TUser Closer(LV);
    Closer.Then([](QDialog& F) { F.close(); });
    // A second run on the same form works because the first took its controls away; otherwise the
    // names would appear twice.
    EXPECT_EQ(LV.RunRowEditor(3, &Form, 0, 0, "Row three", "Yes", "No"), mrCancel);
    EXPECT_EQ(GeneratedLeft(Form), std::vector<std::string>{});
}

// ==== Formats ==================================================================================

TEST_F(RowEditor, AColumnWithoutAFieldShowsItsLabelAndKeepsItsCellOnOk) {
    LV.SetColumnFormat(2, "[120]x"); // the first group is the type: "1" has no field
    // Neither "1" nor "?" is a field type, so both columns get a label and nothing to edit.
    LV.SetColumnFormat(3, "[?][80]");
    User.Then([&](QDialog& Form) {
        EXPECT_NE(Find(Form, "runtime_rlre_Label2"), nullptr);
        EXPECT_NE(Find(Form, "runtime_rlre_Label3"), nullptr);
        for (const char* Prefix : {"runtime_rlre_Edit", "runtime_rlre_CBox", "runtime_rlre_NumIO",
                                   "runtime_rlre_DtPick"}) {
            // Fields are numbered by column, not counted through, so a column without a field
            // leaves its number free instead of passing it on.
            EXPECT_EQ(Find(Form, (std::string(Prefix) + "2").c_str()), nullptr);
            EXPECT_EQ(Find(Form, (std::string(Prefix) + "3").c_str()), nullptr);
        }
        Buttons(Form).front()->click();
    });
    std::vector<int> Written;
    LV.OnChange = [&](TObject*) { Written.push_back(0); };
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(2, 3), "Anna");
    EXPECT_EQ(LV.GetCell(3, 3), "Berger");
    // Six columns less the two without a field. Those two cells are not touched at all, not even
    // with their own text.
    EXPECT_EQ(Written.size(), 4u); // only the four fields were written
}

// ==== Cells a field cannot show ================================================================

// The text a field shows: a line edit's text, a picker's text, or for a list with no choice made
// the text it shows in the choice's place.
QString Shown(QWidget* W) {
    // An editable box also has index -1 when its text is no choice, but then the text stands in
    // its line edit. Only the drop-down list puts it into the placeholder.
    if (auto* Box = qobject_cast<QComboBox*>(W))
        return Box->currentIndex() < 0 && !Box->isEditable() ? Box->placeholderText()
                                                             : Box->currentText();
    // A picker is not a QLineEdit and needs its own branch; number fields are covered by the line
    // edit below.
    if (auto* Date = qobject_cast<QDateTimeEdit*>(W)) return Date->text();
    if (auto* Edit = qobject_cast<QLineEdit*>(W)) return Edit->text();
    return {};
}

TEST_F(RowEditor, AFieldThatCannotShowItsCellShowsTheTextMarkedAndOkKeepsIt) {
    struct TCase {
        const char* Format;
        const char* Cell;
        const char* Field;
        bool NotValid;
        const char* Shown;
        const char* Stored; // after OK without a change
    };
    // NotValid is set when the field cannot represent the cell, as with month 13 in 2004-13-45. It
    // is not set when the cell can be read but would be written differently, as with "1997-03-09
    // noon" or 0042. In both groups OK must keep the stored text to the letter. A "#" before the
    // type makes the field read-only.
    const TCase Cases[] = {
        {"[dyyyy-MM-dd][120]", "hello", "DtPick", true, "hello", "hello"},
        {"[dyyyy-MM-dd][120]", "2004-13-45", "DtPick", true, "2004-13-45", "2004-13-45"},
        {"[dMM/yyyy][120]", "05/2024", "DtPick", true, "05/2024", "05/2024"}, // day 0
        {"[dyyyy-MM-dd][120]", "0050-01-01", "DtPick", true, "0050-01-01", "0050-01-01"},
        {"[#dyyyy-MM-dd][120]", "hello", "DtPick", true, "hello", "hello"},
        // Read, but the picker would write it otherwise: shown as the date, kept as it is.
        {"[dyyyy-MM-dd][120]", "1997-03-09 noon", "DtPick", false, "1997-03-09", "1997-03-09 noon"},
        {"[dd. MMMM yyyy][150]", "9. MARCH 1997", "DtPick", false, "9. March 1997",
         "9. MARCH 1997"},
        {"[dyyyy-MM-dd][120]", "2004-02-29", "DtPick", false, "2004-02-29", "2004-02-29"},
        {"[i][60]", "A-17", "NumIO", true, "A-17", "A-17"},
        {"[h][60]", "xyz", "NumIO", true, "xyz", "xyz"},
        {"[i][60]", "0042", "NumIO", false, "0042", "0042"},
        {"[l][150]France|Austria", "Atlantis", "CBox", true, "Atlantis", "Atlantis"},
        {"[#l][150]France|Austria", "Atlantis", "CBox", true, "Atlantis", "Atlantis"},
        {"[l][150]France|Austria", "Austria", "CBox", false, "Austria", "Austria"},
        {"[c][150]France|Austria", "Atlantis", "CBox", false, "Atlantis", "Atlantis"},
    };
    LV.SetNrOfColumns(1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Format) + " " + Case.Cell);
        LV.SetColumnFormat(1, Case.Format);
        LV.SetCell(1, 1, Case.Cell);
        // Made anew for each case, so that Ran below speaks for this dialog alone.
        TUser Look(LV);
        Look.Then([&](QDialog& Form) {
            QWidget* W = Find(Form, (std::string("runtime_rlre_") + Case.Field + "1").c_str());
            ASSERT_NE(W, nullptr);
            // The text is compared in the form the user sees, whichever part of the widget holds
            // it.
            EXPECT_EQ(Shown(W).toStdString(), Case.Shown);
            EXPECT_EQ(W->property("NotValid").toBool(), Case.NotValid);
            if (Case.NotValid) {
                EXPECT_TRUE(W->toolTip().contains(QString::fromLatin1(Case.Cell)))
                    << W->toolTip().toStdString();
                // A read-only field is disabled and has its greyed colours, so the red text is
                // looked for only where the field can be used.
                if (W->isEnabled()) {
                    EXPECT_EQ(W->palette().color(QPalette::Active, QPalette::Text),
                              QColor(0xC0, 0, 0));
                }
            } else {
                EXPECT_EQ(W->toolTip(), "");
            }
            Buttons(Form).front()->click();
        });
        EXPECT_EQ(LV.EditRow(1, 40, 30), mrOk);
        EXPECT_TRUE(Look.Ran());
        EXPECT_EQ(LV.GetCell(1, 1), Case.Stored);
    }
}

TEST_F(RowEditor, AFieldMarkedNotValidWritesWhatTheUserChangesItTo) {
    struct TCase {
        const char* Format;
        const char* Cell;
        const char* Field;
        std::function<void(QWidget*)> Change;
        std::string Stored;
    };
    // Written with the same pattern as the column's format, so it can be compared with the cell as
    // it is. The Up key on a marked picker lands on today itself, not on the day after.
    const std::string Today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    const TCase Cases[] = {
        {"[dyyyy-MM-dd][120]", "hello", "DtPick",
         [](QWidget* W) { qobject_cast<QDateTimeEdit*>(W)->setDate(QDate(2004, 12, 13)); },
         "2004-12-13"},
        // The first step starts from today, not from the picker's lowest date.
        {"[dyyyy-MM-dd][120]", "2004-13-45", "DtPick",
         [](QWidget* W) { QTest::keyClick(W, Qt::Key_Up); }, Today},
        {"[i][60]", "A-17", "NumIO", [](QWidget* W) { TypeInto(W, "17"); }, "17"},
        {"[l][150]France|Austria", "Atlantis", "CBox",
         [](QWidget* W) { qobject_cast<QComboBox*>(W)->setCurrentIndex(1); }, "Austria"},
    };
    LV.SetNrOfColumns(1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Format) + " " + Case.Cell);
        LV.SetColumnFormat(1, Case.Format);
        LV.SetCell(1, 1, Case.Cell);
        TUser Changes(LV);
        Changes.Then([&](QDialog& Form) {
            QWidget* W = Find(Form, (std::string("runtime_rlre_") + Case.Field + "1").c_str());
            ASSERT_NE(W, nullptr);
            // Makes sure the field starts out marked; otherwise the check after the change would
            // say nothing.
            ASSERT_TRUE(W->property("NotValid").toBool());
            Case.Change(W);
            // Checked before OK is clicked: the mark has to go at the moment of the change, since
            // it decides whether the old text or the field's value is stored.
            EXPECT_FALSE(W->property("NotValid").toBool()) << "the mark goes with the change";
            EXPECT_EQ(W->toolTip(), "");
            Buttons(Form).front()->click();
        });
        EXPECT_EQ(LV.EditRow(1, 40, 30), mrOk);
        EXPECT_EQ(LV.GetCell(1, 1), Case.Stored);
    }
}

TEST_F(RowEditor, AnEmptyCellStillStoresItsProposalAlsoOneTheFieldCannotShow) {
    LV.SetNrOfColumns(3);
    LV.SetColumnFormat(1, "[#dyyyy-MM-dd][120]2004-13-45"); // a proposal no date can hold
    // "rix3" proposes the row number padded to three digits: row 2 gives 002. The "#" makes the
    // field read-only, yet its proposal is stored.
    LV.SetColumnFormat(2, "[#i][60]rix3");
    LV.SetColumnFormat(3, "[dyyyy-MM-dd][120]");
    User.Then([&](QDialog& Form) {
        QWidget* Date = Find(Form, "runtime_rlre_DtPick1");
        ASSERT_NE(Date, nullptr);
        EXPECT_EQ(Shown(Date), "2004-13-45");
        EXPECT_TRUE(Date->property("NotValid").toBool());
        // No proposal here: the picker starts at today, which is a valid date and carries no mark.
        EXPECT_FALSE(Find(Form, "runtime_rlre_DtPick3")->property("NotValid").toBool());
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(2, 40, 30), mrOk);
    // The proposal is stored as text although the picker can hold no such date, just as an
    // unreadable cell is kept.
    EXPECT_EQ(LV.GetCell(1, 2), "2004-13-45");
    EXPECT_EQ(LV.GetCell(2, 2), "002");
    EXPECT_EQ(LV.GetCell(3, 2), QDate::currentDate().toString("yyyy-MM-dd").toStdString())
        << "an empty date cell takes the picker's start, today";
}

TEST_F(RowEditor, EmptyCellsStartFromTheFormatsProposals) {
    LV.SetNrOfColumns(4);
    struct TCol {
        const char* Format;
        const char* Field;
        const char* Shown;
    };
    // In row 5 the proposal "rix4" gives 0005, in the number types i and h alike, and "rix2" in a
    // field of type f shows 5.00. The last format proposes a fixed date and time.
    const TCol Cols[] = {
        {"[i][60]rix4", "runtime_rlre_NumIO1", "0005"},
        {"[h][60]rix4", "runtime_rlre_NumIO2", "0005"},
        {"[f][80]rix2", "runtime_rlre_NumIO3", "5.00"},
        {"[dyyyy-MM-dd HH:mm][150]2003-05-17 08:30", "runtime_rlre_DtPick4", "2003-05-17 08:30"},
    };
    for (int c = 1; c <= 4; ++c) {
        LV.SetColumnFormat(c, Cols[c - 1].Format);
        LV.SetCell(c, 5, "");
    }
    // The report had four rows. Row 5 must belong to it when the editor runs, as OK writes nothing
    // to a row outside.
    LV.SetNrOfRows(12);
    User.Then([&](QDialog& Form) {
        for (const TCol& Col : Cols) {
            SCOPED_TRACE(Col.Field);
            QWidget* W = Find(Form, Col.Field);
            ASSERT_NE(W, nullptr);
            // A number field is a QLineEdit and a picker is not, so each of the four fields meets
            // exactly one of the two checks.
            if (auto* Edit = qobject_cast<QLineEdit*>(W)) {
                EXPECT_EQ(Edit->text(), Col.Shown);
            }
            if (auto* Date = qobject_cast<QDateTimeEdit*>(W)) {
                EXPECT_EQ(Date->text(), Col.Shown);
            }
        }
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(5, 40, 30), mrOk);
    EXPECT_EQ(Row(5), (std::vector<std::string>{"0005", "0005", "5.00", "2003-05-17 08:30"}));
}

TEST_F(RowEditor, ThePickerShowsWhatItWillStore) {
    // Literals are copied as they stand, letters in them included; field runs follow the
    // pattern. The stored text is the picker's value written with the pattern.
    struct TCase {
        const char* Pattern;
        const char* Cell;
        const char* Shown;
    };
    // In the third case the quoted 'dd' is copied as letters while the bare d after it reads the
    // day: "03/1997 dd 9 at 18:05" is 9 March 1997, 18:05.
    const TCase Cases[] = {
        {"dd.MM.yy", "09.03.97", "09.03.97"},
        {"d'. 'MMMM yyyy", "9. March 1997", "9. March 1997"},
        {"MM/yyyy 'dd' d 'at' HH:mm", "03/1997 dd 9 at 18:05", "03/1997 dd 9 at 18:05"},
        {"hh:mm tt", "06:30 PM", "06:30 PM"},
        {"ddd, dd MMM yyyy", "Sun, 09 Mar 1997", "Sun, 09 Mar 1997"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2004-02-29T23:59:58", "2004-02-29T23:59:58"},
    };
    LV.SetNrOfColumns(1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Pattern);
        // The first d is the type and the pattern follows without a separator: dd.MM.yy becomes
        // "[ddd.MM.yy][200]", which must be read as d and dd.MM.yy, not as a run of three.
        LV.SetColumnFormat(1, std::string("[d") + Case.Pattern + "][200]");
        LV.SetCell(1, 1, Case.Cell);
        TUser Look(LV);
        Look.Then([&](QDialog& Form) {
            auto* Date = Find<QDateTimeEdit>(Form, "runtime_rlre_DtPick1");
            ASSERT_NE(Date, nullptr);
            EXPECT_EQ(Date->text().toStdString(), Case.Shown);
            Buttons(Form).front()->click();
        });
        EXPECT_EQ(LV.EditRow(1, 40, 30), mrOk);
        // Compared with the same text as the picker's display, so what is shown and what is stored
        // cannot drift apart.
        EXPECT_EQ(LV.GetCell(1, 1), Case.Shown);
    }
}

TEST_F(RowEditor, ANumberFieldShowsAndKeepsACellItsFormatRejects) {
    // The user cannot be blamed for this text, as it comes from the cell. The field has to take it
    // although its input format is integer, or OK would lose it.
    LV.SetCell(1, 3, "A-17"); // not an integer
    User.Then([&](QDialog& Form) {
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_NumIO1")->text(), "A-17");
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(1, 3), "A-17");
}

TEST_F(RowEditor, AReadOnlyFieldIsGreyedAndStillWritesItsProposal) {
    LV.SetColumnFormat(2, "[#s][80]n/a");
    // A proposal is used only for an empty cell, and the fixture has put a name into this one.
    LV.SetCell(2, 3, "");
    User.Then([&](QDialog& Form) {
        auto* Edit = Find<QLineEdit>(Form, "runtime_rlre_Edit2");
        ASSERT_NE(Edit, nullptr);
        EXPECT_FALSE(Edit->isEnabled());
        EXPECT_EQ(Edit->width(), 80);
        EXPECT_EQ(Edit->text(), "n/a");
        // The disabled colour group is the one checked, because that is what a disabled widget is
        // drawn with.
        EXPECT_EQ(Edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xE0E0E0));
        EXPECT_EQ(Edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(0x808080));
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    // Being read-only keeps the user out of the field but does not exclude it from the write-back.
    EXPECT_EQ(LV.GetCell(2, 3), "n/a");
}

TEST_F(RowEditor, TheRequestedFormatReplacesTheStoredOneForEveryColumn) {
    std::vector<std::string> Calls;
    // The handler receives the stored format by reference and may replace it for this run. It is
    // asked once per column, from left to right, and the row passed is the data row being edited.
    LV.OnRequestEditFormat = [&](TObject* Sender, int Col, int Row, std::string& Format) {
        EXPECT_EQ(Sender, &LV);
        Calls.push_back(std::to_string(Col) + "/" + std::to_string(Row) + " " + Format);
        if (Col == 5) Format = "[l][150]France|Austria|Italy";
    };
    User.Then([&](QDialog& Form) {
        auto* Country = Find<QComboBox>(Form, "runtime_rlre_CBox5");
        ASSERT_NE(Country, nullptr);
        // The stored format has one choice, so three choices and a width of 150 show that the
        // handler's format was used, not the stored one.
        EXPECT_EQ(Country->count(), 3);
        EXPECT_EQ(Country->width(), 150);
        EXPECT_EQ(Country->currentText(), "Austria");
        Country->setCurrentIndex(2);
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(Calls, (std::vector<std::string>{"1/3 [i][60]0001", "2/3 ", "3/3 ", "4/3 ",
                                               "5/3 [l][200]$request$", "6/3 [dyyyy-MM-dd][120]"}));
    EXPECT_EQ(LV.GetCell(5, 3), "Italy");
}

TEST_F(RowEditor, ACheckColumnKeepsItsMarkAndAPasswordColumnShowsItsText) {
    LV.SetCheckBoxColumn(1, true);
    // The check mark is kept apart from the cell's text, so writing the text back must not reset
    // it.
    LV.Data().SetCellChecked(1, 3, true);
    LV.SetColumnPassword(2, true);
    User.Then([&](QDialog& Form) {
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_NumIO1")->text(), "3");
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_Edit2")->text(), "Anna");
        // The dialog is for editing, so the text is readable there although the grid hides it.
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_Edit2")->echoMode(), QLineEdit::Normal);
        TypeInto(Find(Form, "runtime_rlre_NumIO1"), "7");
        Buttons(Form).front()->click();
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.Data().GetCell(1, 3), "7");
    EXPECT_TRUE(LV.Data().IsCellChecked(1, 3)); // the mark is untouched
}

TEST_F(RowEditor, ARowOutsideTheReportShowsProposalsAndWritesNothing) {
    int Changes = 0;
    LV.OnChange = [&](TObject*) { ++Changes; };
    User.Then([&](QDialog& Form) {
        EXPECT_EQ(Form.windowTitle(), "Editing Row 99");
        // All fields start as for empty cells, so the format's 0001 appears although no row 99
        // exists.
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_NumIO1")->text(), "0001");
        EXPECT_EQ(Find<QLineEdit>(Form, "runtime_rlre_Edit2")->text(), "");
        Buttons(Form).front()->click();
    });
    // The answer is still mrOk: it tells how the dialog ended, not whether anything was stored.
    EXPECT_EQ(LV.EditRow(99, 40, 30), mrOk);
    EXPECT_EQ(Changes, 0);
    // Nor does the write-back add rows to make the number fit.
    EXPECT_EQ(LV.NrOfRows(), 4);
}

// ==== Hostile formats ==========================================================================

// Formats no one would write by hand, as an application's format handler can hand them over.
std::string ThousandsOfChoices() {
    // The number after the colon is the list's line count, here far more than any screen can show.
    std::string Format = "[l:100000][150]";
    // Each choice is followed by "|", the last one too. The test expects 5000 entries, so the
    // closing separator does not add an empty one, while "a||b" does have an empty choice in the
    // middle.
    for (int i = 0; i < 5000; ++i)
        Format += "choice" + std::to_string(i) + "|";
    return Format;
}

TEST_F(RowEditor, HostileFormatsGiveADialogThatStaysOnScreenAndUsable) {
    const std::string Formats[] = {
        "[s][2147483647]huge",                // the widest width there is
        ThousandsOfChoices(),                 //
        "[c:-7][-40]a||b",                    // a negative line count and width, an empty choice
        "[d'unterminated][120]",              // a literal that never closes
        "[dHHH:yyy:mmmmm ddddddd][99999999]", // runs longer than any field
        "[dqzq][80]",                         // no field at all
        "[]",                                 // an empty type group
        "[#][0]" + std::string(300, 'x'),
    };
    const int Columns = int(std::size(Formats));
    LV.SetNrOfColumns(Columns);
    // Columns count from 1 and the array from 0. Every format is replaced, so the stored ones play
    // no part.
    LV.OnRequestEditFormat = [&](TObject*, int Col, int, std::string& Format) {
        Format = Formats[Col - 1];
    };
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    User.Then([&](QDialog& Form) {
        // The frame is checked too, not just the client area, so that the title bar can still be
        // reached.
        EXPECT_TRUE(Screen.contains(Form.frameGeometry())) << Form.frameGeometry().width();
        for (QAbstractButton* B : Buttons(Form))
            EXPECT_TRUE(Form.rect().contains(B->geometry()));
        for (QWidget* W : Form.findChildren<QWidget*>()) {
            // Widgets that Qt builds inside the fields have positions relative to their own
            // parents, so they say nothing about the dialog's width.
            if (!W->objectName().startsWith("runtime_rlre_")) continue;
            EXPECT_LE(W->geometry().right(), Form.width()) << W->objectName().toStdString();
        }
        auto* Many = Find<QComboBox>(Form, "runtime_rlre_CBox2");
        ASSERT_NE(Many, nullptr);
        EXPECT_EQ(Many->count(), 5000);
        Many->setCurrentIndex(4321);
        EXPECT_EQ(Find<QComboBox>(Form, "runtime_rlre_CBox3")->count(), 3);
        // A width of -40 is not used; the field gets 200 as if none had been given.
        EXPECT_EQ(Find<QComboBox>(Form, "runtime_rlre_CBox3")->width(), 200);
        // This is the field whose format asked for a width of 2147483647. It has to be usable, not
        // merely present.
        TypeInto(Find(Form, "runtime_rlre_Edit1"), "fine");
        QTest::keyClick(Find(Form, "runtime_rlre_Edit1"), Qt::Key_Return);
    });
    // Set after the step was scheduled but still in time, as the step runs only once the editor's
    // loop does.
    LV.SetCell(4, 1, "2020-01-01");
    // The position asked for is 20 pixels from the screen's bottom right corner. The dialog cannot
    // fit there, so the editor has to move it for the checks above to hold.
    EXPECT_EQ(LV.RunRowEditor(1, nullptr, Screen.right() - 20, Screen.bottom() - 20, "Hostile",
                              "OK", "Cancel"),
              mrOk);
    EXPECT_FALSE(User.LeftOpen());
    EXPECT_EQ(LV.GetCell(1, 1), "fine");
    EXPECT_EQ(LV.GetCell(2, 1), "choice4321");
    EXPECT_EQ(LV.GetCell(3, 1), "");
    EXPECT_EQ(LV.GetCell(4, 1), "2020-01-01"); // only a literal, which cannot read the cell
    EXPECT_EQ(LV.GetCell(7, 1).size(), 0u);    // "[]": a text edit with nothing proposed
    EXPECT_EQ(LV.GetCell(8, 1), std::string(255, 'x')); // cut to a cell's 255 characters
    EXPECT_EQ(GeneratedLeft(LV), std::vector<std::string>{});
}

TEST_F(RowEditor, ADialogTallerThanTheScreenScrollsItsFieldsBelowTheButtons) {
    const int Columns = 120; // 120 x 25 pixels is taller than any screen here
    LV.SetNrOfColumns(Columns);
    for (int c = 1; c <= Columns; ++c)
        LV.SetCell(c, 2, "v" + std::to_string(c));
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    User.Then([&](QDialog& Form) {
        EXPECT_TRUE(Screen.contains(Form.frameGeometry()));
        auto* Scroller = Form.findChild<QScrollArea*>();
        ASSERT_NE(Scroller, nullptr);
        QWidget* Last = Find(Form, ("runtime_rlre_Edit" + std::to_string(Columns)).c_str());
        ASSERT_NE(Last, nullptr);
        // The last row lies near y = 119 * 25 = 2975, far outside the dialog, until the area is
        // scrolled. The events are processed next so that the positions read afterwards are
        // settled.
        Scroller->ensureWidgetVisible(Last);
        QApplication::processEvents();
        // The field's own geometry is relative to the scrolled content. Mapping it to the form
        // makes it comparable with the form's and the buttons' rectangles.
        const QRect Visible(Last->mapTo(&Form, QPoint(0, 0)), Last->size());
        EXPECT_TRUE(Form.rect().contains(Visible));
        // Buttons returns direct children of the form only, so finding them here also means that
        // they do not scroll away with the fields.
        for (QAbstractButton* B : Buttons(Form))
            EXPECT_FALSE(B->geometry().intersects(Visible));
        TypeInto(Last, "last");
        QTest::keyClick(Last, Qt::Key_Return);
    });
    EXPECT_EQ(LV.EditRow(2, 0, 0), mrOk);
    EXPECT_EQ(LV.GetCell(Columns, 2), "last");
    EXPECT_EQ(LV.GetCell(1, 2), "v1");
    EXPECT_EQ(GeneratedLeft(LV), std::vector<std::string>{});
}

// ==== NativeLook ===============================================================================

TEST_F(RowEditor, UnderNativeLookTheDialogTakesTheApplicationsFontAndAButtonBoxBelow) {
    // The list's own font differs from the application's: the dialog follows the application.
    TFont Small = LV.Font();
    Small.Height = -9;
    LV.SetFont(Small);
    LV.SetNativeLook(true);
    // Cancel comes first: it must leave "Anna" in the cell, which could not be told after the OK
    // round has stored "Berta".
    for (const bool Confirm : {false, true}) {
        SCOPED_TRACE(Confirm ? "OK" : "Cancel");
        User.Then([&](QDialog& Form) {
            EXPECT_EQ(Form.font(), QApplication::font(&Form));
            // The two buttons are children of this box, so they are fetched by role and not by
            // their place in the form.
            auto* Box = Form.findChild<QDialogButtonBox*>();
            ASSERT_NE(Box, nullptr);
            QPushButton* Ok = Box->button(QDialogButtonBox::Ok);
            QPushButton* Cancel = Box->button(QDialogButtonBox::Cancel);
            ASSERT_TRUE(Ok && Cancel);
            EXPECT_EQ(Ok->text(), "OK");
            EXPECT_EQ(Cancel->text(), "Cancel");
            EXPECT_EQ(LV.EditorCancelButton(), Cancel);
            // At the bottom, below every field, inside the dialog.
            EXPECT_TRUE(Form.rect().contains(Box->geometry()));
            // At most about 10 pixels of margin remain under the box.
            EXPECT_GE(Box->geometry().bottom(), Form.height() - 10);
            for (int n = 1; n <= 6; ++n) {
                auto* Label =
                    Find<QLabel>(Form, ("runtime_rlre_Label" + std::to_string(n)).c_str());
                ASSERT_NE(Label, nullptr);
                EXPECT_LT(Label->geometry().bottom(), Box->geometry().top());
                EXPECT_EQ(Label->font(), Form.font());
            }
            // With no button row on top the fields start at 8 instead of 45, and the label sits 3
            // pixels below that.
            EXPECT_EQ(Find<QLabel>(Form, "runtime_rlre_Label1")->y(), 8 + 3);
            TypeInto(Find(Form, "runtime_rlre_Edit2"), "Berta");
            (Confirm ? Ok : Cancel)->click();
        });
        EXPECT_EQ(LV.EditRow(3, 40, 30), Confirm ? mrOk : mrCancel);
        EXPECT_TRUE(User.Ran());
        EXPECT_EQ(LV.GetCell(2, 3), Confirm ? "Berta" : "Anna");
        EXPECT_EQ(GeneratedLeft(LV), std::vector<std::string>{});
    }
}

TEST_F(RowEditor, UnderNativeLookEnterInAFieldStillConfirms) {
    LV.SetNativeLook(true);
    User.Then([&](QDialog& Form) {
        QWidget* Field = Find(Form, "runtime_rlre_Edit3");
        TypeInto(Field, "Bauer");
        // The buttons now belong to a button box, yet Enter in a field must have the same effect
        // as with the editor's own OK button.
        QTest::keyClick(Field, Qt::Key_Return);
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_EQ(LV.GetCell(3, 3), "Bauer");
}

// In UTF-8 mode the labels, the fields and what OK writes back keep every character; a typed
// text the classic mode could not hold is stored as it was typed.
TEST_F(RowEditor, InUtf8ModeLabelsAndFieldsKeepEveryCharacter) {
    // Switch first, then fill: changing the encoding converts the texts already stored, so UTF-8
    // bytes put in earlier would be taken for Windows-1252 and converted again.
    LV.SetTextEncoding(teUtf8);
    LV.SetColumnName(2, "Имя");
    LV.SetColumnFormat(5, "[c][200]Polska|Türkiye|Ελλάδα");
    LV.SetCell(2, 3, "Łucja");
    LV.SetCell(5, 3, "Türkiye");
    User.Then([&](QDialog& Form) {
        auto* Label = Find<QLabel>(Form, "runtime_rlre_Label2");
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->text(), QString::fromUtf8("Имя:"));
        auto* First = Find<QLineEdit>(Form, "runtime_rlre_Edit2");
        ASSERT_NE(First, nullptr);
        EXPECT_EQ(First->text(), QString::fromUtf8("Łucja"));
        auto* Country = Find<QComboBox>(Form, "runtime_rlre_CBox5");
        ASSERT_NE(Country, nullptr);
        EXPECT_EQ(Country->itemText(2), QString::fromUtf8("Ελλάδα"));
        EXPECT_EQ(Country->currentText(), QString::fromUtf8("Türkiye"));
        // setText raises textChanged but not textEdited, so the new text must reach the cell
        // without any key having been typed.
        First->setText(QString::fromUtf8("東京 😀"));
        // Needs the editable type c; the text equals the third choice but is entered as text, not
        // selected.
        Country->setEditText(QString::fromUtf8("Ελλάδα"));
        Buttons(Form).front()->click(); // OK
    });
    EXPECT_EQ(LV.EditRow(3, 40, 30), mrOk);
    EXPECT_TRUE(User.Ran());
    EXPECT_EQ(LV.GetCell(2, 3), "東京 😀");
    EXPECT_EQ(LV.GetCell(5, 3), "Ελλάδα");
    EXPECT_EQ(LV.GetCell(3, 3), "Berger");
}

} // namespace
} // namespace qvt

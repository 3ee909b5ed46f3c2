// The context menu of the demo's list: where it opens, its entries and what they do.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

#include "demo/form_fixture.h"
#include "qvt/demo/filterdialog.h"
#include "qvt/demo/listmenu.h"
#include "qvt/demo/progressdisplay.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

class DemoListMenu : public test::TFormFixture {
protected:
    // A right click at Pos in the list's viewport; answers the menu it opened.
    TListMenu* RightClick(QPoint Pos) {
        QWidget* Viewport = Form->RL1->viewport();
        QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Viewport->mapToGlobal(Pos));
        QApplication::sendEvent(Viewport, &Event);
        QApplication::processEvents();
        return Form->ListMenu();
    }

    // Runs Act on the next modal dialog of kind T once it is shown; gives up after 5 seconds.
    // A dialog that Act leaves open is closed a second later, as a failure, so that the test
    // ends.
    template <class T>
    static void OnModal(std::function<void(T*)> Act) {
        auto* Timer = new QTimer;
        auto Ticks = std::make_shared<int>(0);
        QObject::connect(Timer, &QTimer::timeout, [Timer, Ticks, Act] {
            T* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if ((!Dialog || !Dialog->isVisible()) && ++*Ticks < 500) return;
            Timer->stop();
            Timer->deleteLater();
            if (!Dialog) return;
            Act(Dialog);
            QTimer::singleShot(1000, Dialog, [Dialog] {
                if (!Dialog->isVisible()) return;
                ADD_FAILURE() << Dialog->metaObject()->className() << " stayed open";
                static_cast<QDialog*>(Dialog)->reject();
            });
        });
        Timer->start(10);
    }

    // Chooses File of the kind Filter in the next file dialog, after checking its caption.
    static void ChooseFile(const char* Caption, const std::string& File, const char* Filter) {
        OnModal<QFileDialog>([=](QFileDialog* Dialog) {
            EXPECT_EQ(Dialog->windowTitle(), Caption);
            EXPECT_EQ(Dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_TRUE(Dialog->nameFilters().contains(Filter)) << Filter;
            Dialog->selectNameFilter(Filter);
            // The dialog leaves the name field alone while it has the focus.
            if (QWidget* Focus = QApplication::focusWidget()) Focus->clearFocus();
            Dialog->selectFile(QString::fromStdString(File));
            static_cast<QDialog*>(Dialog)->accept(); // the file dialog checks the name
        });
    }

    // The records of a CSV file without quoted fields, each split at Separator.
    static std::vector<std::vector<std::string>> Records(const std::string& File, char Separator) {
        std::vector<std::vector<std::string>> Result;
        const std::string Bytes = test::ReadWholeFile(File);
        std::size_t Start = 0;
        while (Start < Bytes.size()) {
            const std::size_t End = Bytes.find("\r\n", Start);
            if (End == std::string::npos) break;
            std::vector<std::string> Fields;
            std::size_t F = Start;
            for (std::size_t Sep; (Sep = Bytes.find(Separator, F)) < End; F = Sep + 1)
                Fields.push_back(Bytes.substr(F, Sep - F));
            Fields.push_back(Bytes.substr(F, End - F));
            Result.push_back(Fields);
            Start = End + 2;
        }
        return Result;
    }

    std::vector<std::string> RowFields(int R) const {
        const TCustomerCells Cells = Row(R);
        return {Cells.begin(), Cells.end()};
    }

    // A click on grid row GridRow of the list, with Modifiers.
    void ClickRow(int GridRow, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        const TRect Cell = Form->RL1->CellRect(1, GridRow);
        QTest::mouseClick(Form->RL1->viewport(), Qt::LeftButton, Modifiers,
                          QPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
    }

    // The tab-separated line a copy gives for data row R.
    std::string CopiedLine(int R) const {
        std::string Line;
        for (const std::string& Cell : RowFields(R))
            Line += (Line.empty() ? "" : "\t") + Cell;
        return Line + "\n";
    }

    test::TTempDir Dir;

    // The entries of the menu as it shows them, separators as "-".
    static std::vector<std::string> Entries(const QMenu* Menu) {
        std::vector<std::string> Result;
        for (const QAction* A : Menu->actions())
            Result.push_back(A->isSeparator() ? "-" : A->text().toStdString());
        return Result;
    }
};

TEST_F(DemoListMenu, OpensAtTheRightClickWithItsEntries) {
    const QPoint At(120, 60);
    TListMenu* Menu = RightClick(At);
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->isVisible());
    EXPECT_EQ(Menu->pos(), Form->RL1->viewport()->mapToGlobal(At));
    EXPECT_EQ(Entries(Menu),
              (std::vector<std::string>{"&Copy\tCtrl+C", "-", "Export &HTML\u2026",
                                        "Export C&SV\u2026", "-", "&Filter\u2026", "C&lear Filter",
                                        "-", "Add 1,000,000 customers"}));
    QTest::keyClick(Menu, Qt::Key_Escape);
    EXPECT_FALSE(Menu->isVisible());
    EXPECT_EQ(Form->RL1->NrOfRows(), 25) << "closing the menu does nothing";

    // The menu key goes to the list itself, which has the focus.
    QContextMenuEvent Key(QContextMenuEvent::Keyboard, QPoint(30, 30),
                          Form->RL1->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(Form->RL1, &Key);
    QApplication::processEvents();
    EXPECT_TRUE(Menu->isVisible());
    Menu->close();
}

TEST_F(DemoListMenu, ExportsCSVWithTheChosenSeparator) {
    const std::vector<std::string> Header = {"Cust.No.", "First Name", "Last Name",
                                             "City",     "Country",    "Expiration Date"};
    const struct {
        const char* Filter;
        const char* Chosen; // as typed into the dialog
        const char* Written;
        char Separator;
    } Cases[] = {
        {"CSV, comma-separated (*.csv)", "comma.csv", "comma.csv", ','},
        {"CSV, semicolon-separated (*.csv)", "semicolon", "semicolon.csv", ';'},
        {"Text, tab-separated (*.txt *.tsv)", "tabs.tsv", "tabs.tsv", '\t'},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Filter);
        ChooseFile("Export CSV", Dir.File(C.Chosen), C.Filter);
        RightClick({40, 40})->ActExportCSV->trigger();
        const auto Written = Records(Dir.File(C.Written), C.Separator);
        ASSERT_EQ(Written.size(), 26u);
        EXPECT_EQ(Written[0], Header);
        EXPECT_EQ(Written[1], RowFields(1));
        EXPECT_EQ(Written[25], RowFields(25));
    }
    EXPECT_EQ(Dir.Listing(), "comma.csv semicolon.csv tabs.tsv");
    EXPECT_FALSE(Form->Progress()->Running());
}

TEST_F(DemoListMenu, ExportsHTMLOfTheRowsInTheirOrder) {
    Form->RL1->SortByColumn(3, 0, false);
    ChooseFile("Export HTML", Dir.File("customers"), "HTML Files (*.html *.htm)");
    RightClick({40, 40})->ActExportHTML->trigger();
    const std::string HTML = test::ReadWholeFile(Dir.File("customers.html"));
    EXPECT_NE(HTML.find("<th>Expiration Date</th>"), std::string::npos);
    const std::size_t First = HTML.find("<td>" + Form->RL1->GetCell(3, 1) + "</td>");
    const std::size_t Last = HTML.find("<td>" + Form->RL1->GetCell(3, 25) + "</td>");
    ASSERT_NE(First, std::string::npos);
    ASSERT_NE(Last, std::string::npos);
    EXPECT_LT(First, Last) << "the rows as the list shows them";
}

// The application's own export handler still runs, and a long export shows its progress.
TEST_F(DemoListMenu, ShowsTheProgressOfALongExportAndKeepsTheHandler) {
    Form->AddCustomers(2000 - Form->RL1->NrOfRows());
    bool SeenVisible = false;
    QString Label;
    qint64 Now = 0; // the progress display's clock, in milliseconds
    Form->Progress()->SetClock([&Now] { return Now; });
    Form->RL1->OnBeforeHTMLExport = [&](TObject* Sender, std::string& Text, int Col, int Row) {
        EXPECT_EQ(Sender, Form->RL1);
        if (Row == 1 && Col == 2) Text = "FIRST";
        if (Col != 1) return;
        if (QProgressDialog* Dialog = Form->Progress()->Dialog(); Dialog && Dialog->isVisible()) {
            SeenVisible = true;
            Label = Dialog->labelText();
        }
        // A slow disk: 2000 rows take two seconds.
        ++Now;
    };
    ChooseFile("Export CSV", Dir.File("all.csv"), "CSV, comma-separated (*.csv)");
    RightClick({40, 40})->ActExportCSV->trigger();
    EXPECT_TRUE(SeenVisible);
    EXPECT_EQ(Label, "Exporting\u2026");
    EXPECT_FALSE(Form->Progress()->Running());
    const auto Written = Records(Dir.File("all.csv"), ',');
    ASSERT_EQ(Written.size(), 2001u);
    EXPECT_EQ(Written[1][1], "FIRST");
    EXPECT_EQ(Written[2000], RowFields(2000));
}

TEST_F(DemoListMenu, CancellingTheFileDialogWritesNothing) {
    for (QAction* Act : {Form->ListMenu()->ActExportHTML, Form->ListMenu()->ActExportCSV}) {
        OnModal<QFileDialog>([&](QFileDialog* Dialog) {
            if (QWidget* Focus = QApplication::focusWidget()) Focus->clearFocus();
            Dialog->selectFile(QString::fromStdString(Dir.File("never.csv")));
            Dialog->reject();
        });
        RightClick({40, 40});
        Act->trigger();
    }
    EXPECT_EQ(Dir.Listing(), "");
}

TEST_F(DemoListMenu, ReportsAnExportItCannotWrite) {
    // Typed into the dialog in the temporary folder: a file in a folder that does not exist.
    OnModal<QFileDialog>([&](QFileDialog* Dialog) {
        Dialog->setDirectory(QString::fromStdString(Dir.Path()));
        if (QWidget* Focus = QApplication::focusWidget()) Focus->clearFocus();
        Dialog->selectFile("missing/customers.csv");
        static_cast<QDialog*>(Dialog)->accept();
    });
    QString Message;
    OnModal<QMessageBox>([&](QMessageBox* Box) {
        EXPECT_EQ(Box->icon(), QMessageBox::Critical);
        Message = Box->text();
        Box->accept();
    });
    RightClick({40, 40})->ActExportCSV->trigger();
    const QString File = QDir(QString::fromStdString(Dir.Path())).filePath("missing/customers.csv");
    EXPECT_TRUE(Message.startsWith("Could not export to " + File + ":\n")) << Message.toStdString();
    EXPECT_FALSE(Form->Progress()->Running());
    EXPECT_EQ(Dir.Listing(), "");
}

TEST_F(DemoListMenu, CopiesTheSelectedRowsInTheOrderShown) {
    Form->RL1->SortByColumn(3, 0, false);
    ClickRow(5);
    ClickRow(2, Qt::ControlModifier);
    const int Upper = Form->RL1->DataRowOf(2), Lower = Form->RL1->DataRowOf(5);
    QApplication::clipboard()->clear();
    TListMenu* Menu = RightClick({40, 40});
    ASSERT_TRUE(Menu->ActCopy->isEnabled());
    Menu->ActCopy->trigger();
    const QMimeData* Copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(Copied, nullptr);
    EXPECT_EQ(Copied->text().toStdString(), CopiedLine(Upper) + CopiedLine(Lower));
    ASSERT_TRUE(Copied->hasHtml());
    EXPECT_NE(Copied->html().indexOf(QString::fromStdString("<td>" + Row(Upper)[2] + "</td>")), -1);
}

TEST_F(DemoListMenu, FiltersThroughItsDialogCopiesWhatIsShownAndClearsAgain) {
    // The customers whose city holds "an" in any case, as the list should show them.
    std::vector<int> Expected;
    for (int R = 1; R <= 25; ++R) {
        std::string City = Row(R)[3];
        for (char& C : City)
            C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
        if (City.find("an") != std::string::npos) Expected.push_back(R);
    }
    ASSERT_GT(Expected.size(), 1u);
    ASSERT_LT(Expected.size(), 25u);

    EXPECT_FALSE(RightClick({40, 40})->ActClearFilter->isEnabled()) << "no filter to clear";
    OnModal<TFilterDialog>([](TFilterDialog* Dialog) {
        EXPECT_EQ(Dialog->windowTitle(), "Filter");
        ASSERT_EQ(Dialog->ColumnBox->count(), 7);
        EXPECT_EQ(Dialog->ColumnBox->itemText(0), "All columns");
        EXPECT_EQ(Dialog->ColumnBox->itemText(4), "City");
        EXPECT_EQ(Dialog->Text(), "");
        EXPECT_EQ(Dialog->Column(), 0);
        QTest::keyClicks(Dialog->TextEdit, "aN");
        Dialog->ColumnBox->setCurrentIndex(4);
        Dialog->accept();
    });
    Form->ListMenu()->ActFilter->trigger();
    ASSERT_TRUE(Form->RL1->IsFiltered());
    EXPECT_EQ(Form->RL1->FilterText(), "aN");
    EXPECT_EQ(Form->RL1->FilterColumn(), 4);
    ASSERT_EQ(Form->RL1->ShownRowCount(), static_cast<int>(Expected.size()));
    for (std::size_t I = 0; I < Expected.size(); ++I)
        EXPECT_EQ(Form->RL1->DataRowOf(static_cast<int>(I) + 1), Expected[I]);

    // Copy takes the row clicked among those shown.
    ClickRow(2);
    RightClick({40, 40})->ActCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), CopiedLine(Expected[1]));

    // The dialog opens on the filter as it is; cancelling keeps it.
    TListMenu* Menu = RightClick({40, 40});
    EXPECT_TRUE(Menu->ActClearFilter->isEnabled());
    OnModal<TFilterDialog>([](TFilterDialog* Dialog) {
        EXPECT_EQ(Dialog->Text(), "aN");
        EXPECT_EQ(Dialog->Column(), 4);
        Dialog->reject();
    });
    Menu->ActFilter->trigger();
    EXPECT_EQ(Form->RL1->ShownRowCount(), static_cast<int>(Expected.size()));

    Menu->ActClearFilter->trigger();
    EXPECT_FALSE(Form->RL1->IsFiltered());
    EXPECT_EQ(Form->RL1->ShownRowCount(), 25);

    // An empty text clears the filter too.
    Form->RL1->SetFilter("an", 0);
    ASSERT_TRUE(Form->RL1->IsFiltered());
    OnModal<TFilterDialog>([](TFilterDialog* Dialog) {
        Dialog->TextEdit->clear();
        Dialog->accept();
    });
    RightClick({40, 40})->ActFilter->trigger();
    EXPECT_FALSE(Form->RL1->IsFiltered());
    EXPECT_EQ(Form->RL1->ShownRowCount(), 25);
}

// Customers First, Middle and Last as the program's generator draws them after the 25 of the
// start, without keeping the million in between.
std::vector<TCustomerCells> CustomersAt(const std::vector<int>& Numbers) {
    TRandom Random(kProgramSeed);
    std::vector<TCustomerCells> Result;
    for (int N = 1; N <= Numbers.back(); ++N) {
        TCustomerCells Cells = DrawCustomer(N, Random);
        if (std::find(Numbers.begin(), Numbers.end(), N) != Numbers.end())
            Result.push_back(std::move(Cells));
    }
    return Result;
}

TEST_F(DemoListMenu, AddsAMillionCustomersNumberedOnInOnePaint) {
    TListMenu* Menu = RightClick({40, 40});
    const int Paints = Form->RL1->PaintCount();
    Menu->ActAddMillion->trigger();
    ASSERT_EQ(Form->RL1->NrOfRows(), 25 + TListMenu::kMillion);
    EXPECT_EQ(Form->RL1->PaintCount() - Paints, 1);
    const std::vector<int> Numbers = {1, 25, 26, 500000, 25 + TListMenu::kMillion};
    const std::vector<TCustomerCells> Expected = CustomersAt(Numbers);
    for (std::size_t I = 0; I < Numbers.size(); ++I)
        EXPECT_EQ(Row(Numbers[I]), Expected[I]) << "row " << Numbers[I];
    EXPECT_FALSE(Form->Progress()->Running());
    EXPECT_EQ(Form->Progress()->Dialog(), nullptr);
}

} // namespace
} // namespace qvt

// The list's wheel, its context menu and the progress dialog of long operations.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>

#include "qvt/demo/filterdialog.h"
#include "qvt/demo/form1.h"
#include "qvt/demo/listmenu.h"
#include "qvt/demo/progressdisplay.h"
#include "qvt/listview/reportlistview.h"

namespace qvt {

namespace {

// The hourglass for as long as it lives.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The kinds of file an export can write, as its file dialog offers them.
struct TExportKind {
    const char* Filter;
    const char* Suffix;
    char Separator; // CSV only
};

const TExportKind kHTMLKinds[] = {{"HTML Files (*.html *.htm)", "html", 0}};
const TExportKind kCSVKinds[] = {
    {"CSV, comma-separated (*.csv)", "csv", ','},
    {"CSV, semicolon-separated (*.csv)", "csv", ';'},
    {"Text, tab-separated (*.txt *.tsv)", "txt", '\t'},
};

// Asks for the file to export to; an empty name when the user cancels. Kind gets the index of
// the chosen file kind.
template <std::size_t N>
QString AskExportFile(QWidget* Parent, const QString& Caption, const TExportKind (&Kinds)[N],
                      std::size_t& Kind) {
    QFileDialog Dialog(Parent, Caption);
    Dialog.setObjectName(QStringLiteral("ExportDialog"));
    // Qt's own dialog, as the window's file commands use, the same on every desktop.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList Filters;
    for (const TExportKind& K : Kinds)
        Filters << QString::fromLatin1(K.Filter);
    Dialog.setNameFilters(Filters);
    Dialog.setDefaultSuffix(QString::fromLatin1(Kinds[0].Suffix));
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&](const QString& Filter) {
        const auto I = static_cast<std::size_t>(Filters.indexOf(Filter));
        if (I < N) Dialog.setDefaultSuffix(QString::fromLatin1(Kinds[I].Suffix));
    });
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    const qsizetype Chosen = Filters.indexOf(Dialog.selectedNameFilter());
    Kind = Chosen > 0 ? static_cast<std::size_t>(Chosen) : 0;
    return Dialog.selectedFiles().first();
}

} // namespace

void TForm1::AttachListExtras() {
    FProgress = new TProgressDisplay(this);
    FListMenu = new TListMenu(RL1);
    RL1->OnMouseWheelDown = [this](TObject* Sender, TShiftState Shift, TPoint MousePos,
                                   bool& Handled) {
        RL1MouseWheelDown(Sender, Shift, MousePos, Handled);
    };
    RL1->OnMouseWheelUp = [this](TObject* Sender, TShiftState Shift, TPoint MousePos,
                                 bool& Handled) {
        RL1MouseWheelUp(Sender, Shift, MousePos, Handled);
    };
    RL1->OnPercentDone = [this](TObject* Sender, int Percent) { RL1PercentDone(Sender, Percent); };
    RL1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The scroll area reports the request in its viewport's coordinates.
    connect(RL1, &QWidget::customContextMenuRequested, this, &TForm1::RL1ContextPopup);
    connect(FListMenu->ActCopy, &QAction::triggered, this, &TForm1::MenuCopyClick);
    connect(FListMenu->ActFilter, &QAction::triggered, this, &TForm1::MenuFilterClick);
    connect(FListMenu->ActClearFilter, &QAction::triggered, this, &TForm1::MenuClearFilterClick);
    connect(FListMenu->ActExportHTML, &QAction::triggered, this, &TForm1::MenuExportHTMLClick);
    connect(FListMenu->ActExportCSV, &QAction::triggered, this, &TForm1::MenuExportCSVClick);
    connect(FListMenu->ActAddMillion, &QAction::triggered, this, &TForm1::MenuAddMillionClick);
}

// ==== Wheel ====================================================================================

void TForm1::RL1MouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
    // The scroll bar ends where the last row comes fully into view; so does the wheel.
    const int Last = RL1->verticalScrollBar()->maximum() - RL1->HeaderRowCount() + 1;
    if (RL1->TopRow() < Last) RL1->SetTopRow(RL1->TopRow() + 1);
    Handled = true;
}

void TForm1::RL1MouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
    RL1->SetTopRow(RL1->TopRow() - 1); // held at the first row
    Handled = true;
}

// ==== Progress =================================================================================

void TForm1::RL1PercentDone(TObject*, int PercentDone) {
    FProgress->PercentDone(PercentDone);
}

void TForm1::AddCustomers(int Count) {
    if (Count <= 0) return;
    RL1->SetPaintLock(true);
    FProgress->PercentDone(0);
    // One resize for all of them: a row at a time costs about a third more, and under a filter
    // every append rebuilds the index of the rows shown.
    const int First = RL1->AppendRow();
    RL1->SetNrOfRows(First + Count - 1);
    const int Last = RL1->NrOfRows(); // less than asked for when memory ran out
    const std::int64_t Total = Last - First + 1;
    const int Step = static_cast<int>(std::max<std::int64_t>(Total / 100, 1));
    for (int Number = First; Number <= Last; ++Number) {
        FillCustomer(Number, Number);
        const std::int64_t Done = std::int64_t{Number} - First + 1;
        if (Done % Step == 0) FProgress->PercentDone(static_cast<int>(Done * 100 / Total));
    }
    FProgress->PercentDone(100);
    RL1->SetPaintLock(false);
}

// ==== Context menu =============================================================================

void TForm1::RL1ContextPopup(const QPoint& Pos) {
    FListMenu->ActCopy->setEnabled(RL1->ShownRowCount() > 0);
    FListMenu->ActClearFilter->setEnabled(RL1->IsFiltered());
    FListMenu->popup(RL1->viewport()->mapToGlobal(Pos));
}

void TForm1::MenuCopyClick() {
    RL1->CopyToClipboard();
}

void TForm1::MenuFilterClick() {
    std::vector<std::string> Names;
    for (int Col = 1; Col <= RL1->NrOfColumns(); ++Col)
        Names.push_back(RL1->GetColumnName(Col));
    TFilterDialog Dialog(this, Names);
    Dialog.SetText(RL1->FilterText());
    Dialog.SetColumn(RL1->FilterColumn());
    if (Dialog.exec() != QDialog::Accepted) return;
    // A search through a million rows takes a moment.
    const TWaitCursor Wait;
    if (Dialog.Text().empty())
        RL1->ClearFilter();
    else
        RL1->SetFilter(Dialog.Text(), Dialog.Column());
}

void TForm1::MenuClearFilterClick() {
    RL1->ClearFilter();
}

void TForm1::MenuExportHTMLClick() {
    std::size_t Kind = 0;
    const QString Name = AskExportFile(this, QStringLiteral("Export HTML"), kHTMLKinds, Kind);
    if (Name.isEmpty()) return;
    ExportReport(Name, [this](const std::string& File) { RL1->ExportHTMLFile(File); });
}

void TForm1::MenuExportCSVClick() {
    std::size_t Kind = 0;
    const QString Name = AskExportFile(this, QStringLiteral("Export CSV"), kCSVKinds, Kind);
    if (Name.isEmpty()) return;
    const char Separator = kCSVKinds[Kind].Separator;
    ExportReport(
        Name, [this, Separator](const std::string& File) { RL1->ExportCSVFile(File, Separator); });
}

void TForm1::ExportReport(const QString& FileName,
                          const std::function<void(const std::string&)>& Write) {
    // The exports ask for every cell's text; the rows passing by measure the progress.
    const TBeforeHTMLExportEvent Previous = RL1->OnBeforeHTMLExport;
    const std::int64_t Total = std::max(RL1->ShownRowCount(), 1);
    const std::int64_t Step = std::max<std::int64_t>(Total / 100, 1);
    std::int64_t Done = 0;
    int LastRow = -1;
    RL1->OnBeforeHTMLExport = [&](TObject* Sender, std::string& Text, int Col, int Row) {
        if (Previous) Previous(Sender, Text, Col, Row);
        if (Row == LastRow) return;
        LastRow = Row;
        if (++Done % Step == 0)
            FProgress->PercentDone(
                static_cast<int>(std::min<std::int64_t>(Done * 100 / Total, 99)));
    };
    FProgress->SetLabel(QStringLiteral("Exporting\u2026"));
    FProgress->PercentDone(0);
    bool Failed = false;
    QString Error;
    try {
        Write(QFile::encodeName(FileName).toStdString());
    } catch (const std::exception& E) {
        Failed = true;
        Error = QString::fromLocal8Bit(E.what());
    }
    FProgress->PercentDone(100);
    RL1->OnBeforeHTMLExport = Previous;
    if (Failed)
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Could not export to %1:\n%2").arg(FileName, Error));
}

void TForm1::MenuAddMillionClick() {
    FProgress->SetLabel(QStringLiteral("Adding 1,000,000 customers\u2026"));
    AddCustomers(TListMenu::kMillion);
}

} // namespace qvt

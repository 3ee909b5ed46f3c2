/*
 * Sets up the demo window and passes its simple controls on to the report list. The constructor
 * loads the form, publishes its widgets as members and then attaches the handlers, which rely on
 * those members. Showing the window fills the list through FillCustomer, which adding rows uses
 * too. Bulk changes run between two SetPaintLock calls.
 */
#include "qvt/demo/form1.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include "qvt/colsel/colsel.h"
#include "qvt/demo/customers.h"
#include "qvt/demo/formload.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/random.h"
#include "qvt/qtplatform/drawgrid.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "ui_form1.h"

namespace qvt {

TForm1::TForm1(QWidget* Parent) : QWidget(Parent), FUi(std::make_unique<Ui::TForm1>()) {
    FUi->setupUi(this);
    FinishFormLoading(this);
    // A dialog border: a title and a close box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // These are plain aliases of widgets that setupUi created; the window's widget tree owns them.
    // They must be set before the handlers below are attached.
    Label5 = FUi->Label5;
    RL1 = FUi->RL1;
    BButAddRow = FUi->BButAddRow;
    BButUnsort = FUi->BButUnsort;
    SBCheckedCol1 = FUi->SBCheckedCol1;
    BButLoadXML = FUi->BButLoadXML;
    ButStoreXML = FUi->ButStoreXML;
    Label1 = FUi->Label1;
    CSText = FUi->CSText;
    Label2 = FUi->Label2;
    CSBkg1 = FUi->CSBkg1;
    SpeedButton1 = FUi->SpeedButton1;
    Label3 = FUi->Label3;
    CSBkg2 = FUi->CSBkg2;
    SpeedButton2 = FUi->SpeedButton2;
    Label4 = FUi->Label4;
    SBarRowPat = FUi->SBarRowPat;
    CBVertLines = FUi->CBVertLines;
    CBHorzLines = FUi->CBHorzLines;
    BButExit = FUi->BButExit;

    // The library's controls raise their events as functions rather than signals.
    CSText->OnChange = [this](TObject*) { CSTextChange(); };
    CSBkg1->OnChange = [this](TObject*) { CSBkg1Change(); };
    CSBkg2->OnChange = [this](TObject*) { CSBkg2Change(); };
    RL1->OnDblClick = [this](TObject*) { RL1DblClick(); };
    SetUpCommands();
    AttachListExtras();
    AttachFocusRing();
}

TForm1::~TForm1() {
    // The base destructor deletes the child widgets after this class's part is gone, and a focus
    // change then would still call the ring's lambda on it.
    disconnect(FFocusRing);
}

// Hiding the window and showing it again runs FormShow once more, which replaces the customers
// with newly drawn ones.
void TForm1::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Spontaneous shows come from the window system (a window restored), not from show().
    if (!Event->spontaneous()) FormShow();
}

// The flag selects the customer source in FillCustomer and the encoding tells the list how to read
// it, so both change together.
void TForm1::UseUtf8() {
    FUtf8 = true;
    RL1->SetTextEncoding(teUtf8);
}

void TForm1::FillCustomer(int Row, int Number) {
    const TCustomerCells Cells =
        FUtf8 ? DrawWorldCustomer(Number, ProgramRandom()) : DrawCustomer(Number, ProgramRandom());
    // List columns count from 1 and cells from 0: Cells[0], the number, goes to column 1.
    for (int Col = 1; Col <= kCustomerColumns; ++Col)
        RL1->SetCell(Col, Row, Cells[Col - 1]);
}

void TForm1::FormShow() {
    RL1->SetPaintLock(true);
    static const char* const kColumnNames[kCustomerColumns] = {
        "Cust.No.", "First Name", "Last Name", "City", "Country", "Expiration Date"};
    for (int Col = 1; Col <= kCustomerColumns; ++Col)
        RL1->SetColumnName(Col, kColumnNames[Col - 1]);
    for (int Row = 1; Row <= RL1->NrOfRows(); ++Row)
        FillCustomer(Row, Row);
    RL1->SetPaintLock(false);
    // Under NativeLook the colours the list is drawn in come from the palette.
    auto Shown = [this](TReportListView::ColorRole Role, TColor Classic) {
        return RL1->NativeLook() ? FromQColor(RL1->EffectiveColor(Role)) : Classic;
    };
    // Setting SelColor raises no OnChange, so showing the colours here does not write them back to
    // the list.
    CSText->SetSelColor(Shown(TReportListView::TextColor, RL1->ColorText()));
    CSBkg1->SetSelColor(Shown(TReportListView::BkgdNormalColor, RL1->ColorBkgdNormal()));
    CSBkg2->SetSelColor(Shown(TReportListView::BkgdShadedColor, RL1->ColorBkgdShaded()));
    RL1->SetColumnFormat(1, "[i][60]0001");
    // RL1RequestEditOptions replaces "$request$" with the country names when a row is edited; it
    // looks for this exact text in column 5.
    RL1->SetColumnFormat(5, "[l][200]$request$");
    RL1->SetColumnFormat(6, "[dyyyy-MM-dd][120]");
}

void TForm1::BButAddRowClick() {
    RL1->SetPaintLock(true);
    for (int I = 0; I < 100; ++I) {
        // The new row's index doubles as the customer number: after 25 rows, this adds 26 to 125.
        const int Number = RL1->AppendRow();
        FillCustomer(Number, Number);
    }
    RL1->SetPaintLock(false);
}

void TForm1::BButUnsortClick() {
    RL1->Unsort();
}

void TForm1::SBCheckedCol1Click() {
    RL1->SetCheckBoxColumn(1, SBCheckedCol1->isChecked());
}

void TForm1::SBarRowPatChange() {
    RL1->SetRowColPattern(SBarRowPat->value());
}

void TForm1::SetGridLine(bool On, unsigned Option) {
    const TGridOptions Options = RL1->Options();
    // Only the given bit is set or cleared, so the list's other grid options survive.
    RL1->SetOptions(On ? Options | Option : Options & ~Option);
}

void TForm1::CBVertLinesClick() {
    SetGridLine(CBVertLines->isChecked(), goVertLine);
}

void TForm1::CBHorzLinesClick() {
    SetGridLine(CBHorzLines->isChecked(), goHorzLine);
}

void TForm1::BButExitClick() {
    close();
}

} // namespace qvt

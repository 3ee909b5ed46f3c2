// TForm1: the demo's one window, a report list view on the left and a column of controls that
// exercise it on the right. Layout and control settings come from the form (form1.ui); the
// handlers are slots of the window, those of the colour, file and row-editing commands in
// form1_commands.cpp.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qvt/platform/color.h"
#include "qvt/platform/object.h"
#include "qvt/qtplatform/controls.h"

class QCheckBox;
class QColorDialog;
class QFileDialog;
class QLabel;
class QPoint;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace Ui {
class TForm1;
}

namespace qvt {

class TColSel;
class TListMenu;
class TProgressDisplay;
class TReportListView;

class TForm1 : public QWidget, public TObject {
    Q_OBJECT

public:
    // Reads the form: every control with its settings; the list is filled when first shown.
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The controls, named as in the form.
    QLabel* Label5;
    TReportListView* RL1;
    QPushButton* BButAddRow;
    QPushButton* BButUnsort;
    QToolButton* SBCheckedCol1;
    QPushButton* BButLoadXML;
    QPushButton* ButStoreXML;
    QLabel* Label1;
    TColSel* CSText;
    QLabel* Label2;
    TColSel* CSBkg1;
    QToolButton* SpeedButton1;
    QLabel* Label3;
    TColSel* CSBkg2;
    QToolButton* SpeedButton2;
    QLabel* Label4;
    QScrollBar* SBarRowPat;
    QCheckBox* CBVertLines;
    QCheckBox* CBHorzLines;
    QPushButton* BButExit;
    // Qt's own dialogs, kept for the window's life so that each starts where it was left.
    QColorDialog* ColorDialog1;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

    // Qt's look and keys (form1_native.cpp): the list's NativeLook on, its colours and the
    // window's from the palette, the wheel left to the list, colour names "#RRGGBB", and a
    // window that may be resized (not below its form size), the list growing with it and the
    // commands staying at its right edge. Call before the window is first shown.
    void UseNativeLook();
    bool NativeLookUsed() const { return FNativeLook; }
    // UTF-8 texts (--utf8): the list in UTF-8 mode, and customers that include people of other
    // scripts (DrawWorldCustomer). Call before the window is first shown.
    void UseUtf8();
    bool Utf8Used() const { return FUtf8; }

public slots:
    // Column names, 25 customers, the selectors' colours from the list, the column formats.
    void FormShow();
    // Appends 100 customers numbered on from the last row.
    void BButAddRowClick();
    void BButUnsortClick();
    // Column 1 becomes a check-box column while SBCheckedCol1 is down.
    void SBCheckedCol1Click();
    void SBarRowPatChange();
    void CBVertLinesClick();
    void CBHorzLinesClick();
    void BButExitClick();

    // Colour, file and row-editing commands (form1_commands.cpp).
    void CSTextChange();
    void CSBkg1Change();
    void CSBkg2Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ButStoreXMLClick();
    void BButLoadXMLClick();
    void RL1DblClick();

    // The list's wheel, context menu and progress dialog (form1_list.cpp).
    void RL1MouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void RL1MouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void RL1PercentDone(TObject* Sender, int PercentDone);
    // Opens the context menu at Pos, in the list's viewport coordinates.
    void RL1ContextPopup(const QPoint& Pos);
    void MenuCopyClick();
    void MenuExportHTMLClick();
    void MenuExportCSVClick();
    // Asks for the text and column of the filter; an empty text clears it.
    void MenuFilterClick();
    void MenuClearFilterClick();
    void MenuAddMillionClick();

public:
    // Appends Count customers numbered on from the last row, in one paint; a long run shows
    // the progress dialog.
    void AddCustomers(int Count);
    TListMenu* ListMenu() const { return FListMenu; }
    TProgressDisplay* Progress() const { return FProgress; }

    // OnRequestEditFormat of RL1: column 5's "$request$" becomes the list of countries.
    void RL1RequestEditOptions(TObject* Sender, int Col, int Row, std::string& Format);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // Draws the focus ring (form1_focus.cpp).
    void paintEvent(QPaintEvent* Event) override;

private:
    // Customer Number, drawn from the program's generator, into data row Row.
    void FillCustomer(int Row, int Number);
    void SetGridLine(bool On, unsigned Option);
    void AttachListExtras();
    // The focus ring around the controls that show no focus of their own (form1_focus.cpp).
    void AttachFocusRing();
    bool RingsFocus(const QWidget* W) const;
    // Writes the report with Write into FileName, showing progress; an error is reported in a
    // message box.
    void ExportReport(const QString& FileName,
                      const std::function<void(const std::string&)>& Write);

    // The dialogs of the colour and file commands, and the row editor's format request.
    void SetUpCommands();
    // Runs ColorDialog1; false when the user cancels.
    bool PickColor(TColor& Color);

    QMetaObject::Connection FFocusRing;
    TListMenu* FListMenu = nullptr;
    TProgressDisplay* FProgress = nullptr;

    std::unique_ptr<Ui::TForm1> FUi;
    bool FNativeLook = false;
    bool FUtf8 = false;
    QSize FFormSize;                                   // the size the form lays out
    QSize FListSize;                                   // the list's size in it
    std::vector<std::pair<QWidget*, QRect>> FCommands; // the controls right of the list
};

} // namespace qvt

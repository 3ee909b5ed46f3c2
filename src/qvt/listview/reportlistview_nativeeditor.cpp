// TReportListView: the row editor's own dialog under NativeLook. It takes the application's
// font (not the list's) and ends in a QDialogButtonBox with OK and Cancel at the bottom, in the
// order of the platform's dialogs; the fields keep the classic layout above it.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

constexpr int kMargin = 8; // around the fields and the button box

} // namespace

TReportListView::TNativeEditorFrame
TReportListView::NativeEditorFrame(QDialog* Form, const std::string& OkCaption,
                                   const std::string& CancelCaption) {
    Form->setFont(QApplication::font(Form));
    TNativeEditorFrame Frame;
    Frame.Box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Form);
    Frame.Box->button(QDialogButtonBox::Ok)->setText(FromStoredText(OkCaption, TextEncoding()));
    QPushButton* Cancel = Frame.Box->button(QDialogButtonBox::Cancel);
    Cancel->setText(FromStoredText(CancelCaption, TextEncoding()));
    connect(Frame.Box, &QDialogButtonBox::accepted, this, [this] { EditorOkClick(this); });
    connect(Frame.Box, &QDialogButtonBox::rejected, this, [this] { EditorCancelClick(this); });
    FEditorCancelButton = Cancel;
    Frame.TopMargin = kMargin;
    Frame.ExtraHeight = 2 * kMargin + Frame.Box->sizeHint().height();
    return Frame;
}

void TReportListView::PlaceNativeEditorFrame(QDialog* Form, const TNativeEditorFrame& Frame,
                                             QScrollArea* Scroller, int ClientWidth,
                                             int ClientHeight) {
    const QSize Hint = Frame.Box->sizeHint();
    const int Width = std::max(ClientWidth, Hint.width() + 2 * kMargin);
    Form->setFixedSize(Width, ClientHeight);
    const int BoxTop = ClientHeight - kMargin - Hint.height();
    Frame.Box->setGeometry(kMargin, BoxTop, Width - 2 * kMargin, Hint.height());
    // A page of fields too tall for the screen scrolls above the buttons.
    if (Scroller) Scroller->setGeometry(0, 0, Width, std::max(0, BoxTop - kMargin));
}

} // namespace qvt

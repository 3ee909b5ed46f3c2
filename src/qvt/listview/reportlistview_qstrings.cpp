// TReportListView: the QString forms of the text functions, each converting through the data
// object's text encoding and going through the std::string function of the same meaning, so
// that limits, events and repaints are the same.
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

QString TReportListView::columnFormat(int Col) const {
    return FromStoredText(GetColumnFormat(Col), TextEncoding());
}

void TReportListView::setColumnFormat(int Col, const QString& Format) {
    SetColumnFormat(Col, ToStoredText(Format, TextEncoding()));
}

void TReportListView::setFilter(const QString& Text, int Column) {
    SetFilter(ToStoredText(Text, TextEncoding()), Column);
}

QString TReportListView::filterText() const {
    return FromStoredText(FilterText(), TextEncoding());
}

QString TReportListView::comment() const {
    return FromStoredText(FData->Comment, TextEncoding());
}

void TReportListView::setComment(const QString& Text) {
    FData->Comment = ToStoredText(Text, TextEncoding());
}

QString TReportListView::reportId() const {
    return FromStoredText(FData->Id, TextEncoding());
}

void TReportListView::setReportId(const QString& Id) {
    FData->Id = ToStoredText(Id, TextEncoding());
}

QString TReportListView::cellHintAt(int X, int Y) {
    return FromStoredText(CellHintAt(X, Y), TextEncoding());
}

int TReportListView::runRowEditor(int Row, QDialog* Form, int X, int Y, const QString& Caption,
                                  const QString& OkCaption, const QString& CancelCaption) {
    const TTextEncoding E = TextEncoding();
    return RunRowEditor(Row, Form, X, Y, ToStoredText(Caption, E), ToStoredText(OkCaption, E),
                        ToStoredText(CancelCaption, E));
}

} // namespace qvt

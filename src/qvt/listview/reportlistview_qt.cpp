// TReportListView: the Qt-style conveniences, converting texts through Windows-1252 and colours
// through the colour helpers, and always going through the control's own setters.
#include <QFile>
#include <array>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

struct TColorAccess {
    TColor (TReportListView::*Get)() const;
    void (TReportListView::*Set)(TColor);
};

// In the order of TReportListView::ColorRole.
constexpr std::array<TColorAccess, 19> kColorAccess = {{
    {&TReportListView::ColorText, &TReportListView::SetColorText},
    {&TReportListView::ColorBkgdNormal, &TReportListView::SetColorBkgdNormal},
    {&TReportListView::ColorBkgdShaded, &TReportListView::SetColorBkgdShaded},
    {&TReportListView::ColorHigh, &TReportListView::SetColorHigh},
    {&TReportListView::ColorHighText, &TReportListView::SetColorHighText},
    {&TReportListView::ColorSelectedRow, &TReportListView::SetColorSelectedRow},
    {&TReportListView::ColorSelectedRowText, &TReportListView::SetColorSelectedRowText},
    {&TReportListView::ColorSelectedCol, &TReportListView::SetColorSelectedCol},
    {&TReportListView::ColorSelectedColText, &TReportListView::SetColorSelectedColText},
    {&TReportListView::ColorSelectedBoth, &TReportListView::SetColorSelectedBoth},
    {&TReportListView::ColorSelectedBothText, &TReportListView::SetColorSelectedBothText},
    {&TReportListView::ColorCommonHd, &TReportListView::SetColorCommonHd},
    {&TReportListView::ColorCommonHdText, &TReportListView::SetColorCommonHdText},
    {&TReportListView::ColorColumnHd, &TReportListView::SetColorColumnHd},
    {&TReportListView::ColorColumnHdText, &TReportListView::SetColorColumnHdText},
    {&TReportListView::ColorDisabledBkgd, &TReportListView::SetColorDisabledBkgd},
    {&TReportListView::ColorDisabledText, &TReportListView::SetColorDisabledText},
    {&TReportListView::InterRowIndicatorColor, &TReportListView::SetInterRowIndicatorColor},
    {&TReportListView::ColorEmptyMsg, &TReportListView::SetColorEmptyMsg},
}};
static_assert(kColorAccess.size() == TReportListView::EmptyMsgColor + 1);

const TColorAccess* AccessOf(TReportListView::ColorRole Role) {
    const auto Index = static_cast<std::size_t>(Role);
    return Index < kColorAccess.size() ? &kColorAccess[Index] : nullptr;
}

} // namespace

QString TReportListView::cellText(int Col, int Row) const {
    return FromStoredText(GetCell(Col, Row), TextEncoding());
}

void TReportListView::setCellText(int Col, int Row, const QString& Text) {
    SetCell(Col, Row, ToStoredText(Text, TextEncoding()));
}

QString TReportListView::columnName(int Col) const {
    return FromStoredText(GetColumnName(Col), TextEncoding());
}

void TReportListView::setColumnName(int Col, const QString& Name) {
    SetColumnName(Col, ToStoredText(Name, TextEncoding()));
}

QColor TReportListView::color(ColorRole Role) const {
    const TColorAccess* A = AccessOf(Role);
    return A ? ToQColor((this->*A->Get)()) : QColor();
}

void TReportListView::setColor(ColorRole Role, const QColor& Color) {
    if (const TColorAccess* A = AccessOf(Role)) (this->*A->Set)(FromQColor(Color));
}

// The QColor properties number the roles 0 .. 18 in the enumeration's order.
static_assert(TReportListView::EmptyMsgColor == 18);

QColor TReportListView::RoleColor(int Role) const {
    return color(static_cast<ColorRole>(Role));
}

void TReportListView::SetRoleColor(int Role, const QColor& Color) {
    setColor(static_cast<ColorRole>(Role), Color);
}

bool TReportListView::loadXmlFile(const QString& FileName, const QString& Id) {
    return LoadXMLFile(QFile::encodeName(FileName).toStdString(), ToStoredText(Id, TextEncoding()));
}

void TReportListView::storeXmlFile(const QString& FileName, const QString& Id) {
    StoreXMLFile(QFile::encodeName(FileName).toStdString(), ToStoredText(Id, TextEncoding()));
}

QString TReportListView::errorString() const {
    if (FFileErrorIsLatest) return FFileError; // reportlistview_qtfiles.cpp
    // The system's error texts come in the locale's encoding; the reader's own are ASCII.
    return QString::fromLocal8Bit(FData->ErrorString());
}

} // namespace qvt

// TReportListView: the Qt-style conveniences, converting texts through Windows-1252 and colours
// through the colour helpers, and always going through the control's own setters; and the one
// table of the colour settings by ColorRole, which color(), setColor(), the marks of the
// settings the application set and the data cells' colours all read.
#include <QFile>
#include <array>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

const TReportListView::TColorSetting* TReportListView::ColorSettingOf(ColorRole Role) {
    // In the order of ColorRole.
    static constexpr std::array<TColorSetting, 19> kSettings = {{
        {&TReportListView::FColorText, &TReportListView::SetColorText},
        {&TReportListView::FColorBkgdNormal, &TReportListView::SetColorBkgdNormal},
        {&TReportListView::FColorBkgdShaded, &TReportListView::SetColorBkgdShaded},
        {&TReportListView::FColorHigh, &TReportListView::SetColorHigh},
        {&TReportListView::FColorHighText, &TReportListView::SetColorHighText},
        {&TReportListView::FColorSelectedRow, &TReportListView::SetColorSelectedRow},
        {&TReportListView::FColorSelectedRowText, &TReportListView::SetColorSelectedRowText},
        {&TReportListView::FColorSelectedCol, &TReportListView::SetColorSelectedCol},
        {&TReportListView::FColorSelectedColText, &TReportListView::SetColorSelectedColText},
        {&TReportListView::FColorSelectedBoth, &TReportListView::SetColorSelectedBoth},
        {&TReportListView::FColorSelectedBothText, &TReportListView::SetColorSelectedBothText},
        {&TReportListView::FColorCommonHd, &TReportListView::SetColorCommonHd},
        {&TReportListView::FColorCommonHdText, &TReportListView::SetColorCommonHdText},
        {&TReportListView::FColorColumnHd, &TReportListView::SetColorColumnHd},
        {&TReportListView::FColorColumnHdText, &TReportListView::SetColorColumnHdText},
        {&TReportListView::FColorDisabledBkgd, &TReportListView::SetColorDisabledBkgd},
        {&TReportListView::FColorDisabledText, &TReportListView::SetColorDisabledText},
        {&TReportListView::FInterRowIndicatorColor, &TReportListView::SetInterRowIndicatorColor},
        {&TReportListView::FColorEmptyMsg, &TReportListView::SetColorEmptyMsg},
    }};
    static_assert(kSettings.size() == EmptyMsgColor + 1);
    const auto Index = static_cast<std::size_t>(Role);
    return Index < kSettings.size() ? &kSettings[Index] : nullptr;
}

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
    const TColorSetting* S = ColorSettingOf(Role);
    return S ? ToQColor(this->*S->Field) : QColor();
}

void TReportListView::setColor(ColorRole Role, const QColor& Color) {
    if (const TColorSetting* S = ColorSettingOf(Role)) (this->*S->Set)(FromQColor(Color));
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

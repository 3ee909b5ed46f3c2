// TReportListViewColors: the list view's colour settings as QColor properties, for setProperty,
// Designer's colour editor and QML, beside the integer (TColor) properties a form stores. They
// live in this base of TReportListView so that the list view's own properties stay those a form
// stores, in its order. Each reads and writes through TReportListView::color() and setColor(),
// so the setter's repaint and setup event are the same; the names are the integer ones in lower
// camel case (ColorText and colorText).
#pragma once

#include <QColor>

#include "qvt/qtplatform/drawgrid.h"

namespace qvt {

class TReportListViewColors : public TCustomDrawGrid {
    Q_OBJECT
    Q_PROPERTY(QColor colorText READ colorText WRITE setColorText)
    Q_PROPERTY(QColor colorBkgdNormal READ colorBkgdNormal WRITE setColorBkgdNormal)
    Q_PROPERTY(QColor colorBkgdShaded READ colorBkgdShaded WRITE setColorBkgdShaded)
    Q_PROPERTY(QColor colorHigh READ colorHigh WRITE setColorHigh)
    Q_PROPERTY(QColor colorHighText READ colorHighText WRITE setColorHighText)
    Q_PROPERTY(QColor colorSelectedRow READ colorSelectedRow WRITE setColorSelectedRow)
    Q_PROPERTY(QColor colorSelectedRowText READ colorSelectedRowText WRITE setColorSelectedRowText)
    Q_PROPERTY(QColor colorSelectedCol READ colorSelectedCol WRITE setColorSelectedCol)
    Q_PROPERTY(QColor colorSelectedColText READ colorSelectedColText WRITE setColorSelectedColText)
    Q_PROPERTY(QColor colorSelectedBoth READ colorSelectedBoth WRITE setColorSelectedBoth)
    Q_PROPERTY(
        QColor colorSelectedBothText READ colorSelectedBothText WRITE setColorSelectedBothText)
    Q_PROPERTY(QColor colorCommonHd READ colorCommonHd WRITE setColorCommonHd)
    Q_PROPERTY(QColor colorCommonHdText READ colorCommonHdText WRITE setColorCommonHdText)
    Q_PROPERTY(QColor colorColumnHd READ colorColumnHd WRITE setColorColumnHd)
    Q_PROPERTY(QColor colorColumnHdText READ colorColumnHdText WRITE setColorColumnHdText)
    Q_PROPERTY(QColor colorDisabledBkgd READ colorDisabledBkgd WRITE setColorDisabledBkgd)
    Q_PROPERTY(QColor colorDisabledText READ colorDisabledText WRITE setColorDisabledText)
    Q_PROPERTY(
        QColor interRowIndicatorColor READ interRowIndicatorColor WRITE setInterRowIndicatorColor)
    Q_PROPERTY(QColor colorEmptyMsg READ colorEmptyMsg WRITE setColorEmptyMsg)

public:
    using TCustomDrawGrid::TCustomDrawGrid;

    QColor colorText() const { return RoleColor(0); }
    void setColorText(const QColor& Color) { SetRoleColor(0, Color); }
    QColor colorBkgdNormal() const { return RoleColor(1); }
    void setColorBkgdNormal(const QColor& Color) { SetRoleColor(1, Color); }
    QColor colorBkgdShaded() const { return RoleColor(2); }
    void setColorBkgdShaded(const QColor& Color) { SetRoleColor(2, Color); }
    QColor colorHigh() const { return RoleColor(3); }
    void setColorHigh(const QColor& Color) { SetRoleColor(3, Color); }
    QColor colorHighText() const { return RoleColor(4); }
    void setColorHighText(const QColor& Color) { SetRoleColor(4, Color); }
    QColor colorSelectedRow() const { return RoleColor(5); }
    void setColorSelectedRow(const QColor& Color) { SetRoleColor(5, Color); }
    QColor colorSelectedRowText() const { return RoleColor(6); }
    void setColorSelectedRowText(const QColor& Color) { SetRoleColor(6, Color); }
    QColor colorSelectedCol() const { return RoleColor(7); }
    void setColorSelectedCol(const QColor& Color) { SetRoleColor(7, Color); }
    QColor colorSelectedColText() const { return RoleColor(8); }
    void setColorSelectedColText(const QColor& Color) { SetRoleColor(8, Color); }
    QColor colorSelectedBoth() const { return RoleColor(9); }
    void setColorSelectedBoth(const QColor& Color) { SetRoleColor(9, Color); }
    QColor colorSelectedBothText() const { return RoleColor(10); }
    void setColorSelectedBothText(const QColor& Color) { SetRoleColor(10, Color); }
    QColor colorCommonHd() const { return RoleColor(11); }
    void setColorCommonHd(const QColor& Color) { SetRoleColor(11, Color); }
    QColor colorCommonHdText() const { return RoleColor(12); }
    void setColorCommonHdText(const QColor& Color) { SetRoleColor(12, Color); }
    QColor colorColumnHd() const { return RoleColor(13); }
    void setColorColumnHd(const QColor& Color) { SetRoleColor(13, Color); }
    QColor colorColumnHdText() const { return RoleColor(14); }
    void setColorColumnHdText(const QColor& Color) { SetRoleColor(14, Color); }
    QColor colorDisabledBkgd() const { return RoleColor(15); }
    void setColorDisabledBkgd(const QColor& Color) { SetRoleColor(15, Color); }
    QColor colorDisabledText() const { return RoleColor(16); }
    void setColorDisabledText(const QColor& Color) { SetRoleColor(16, Color); }
    QColor interRowIndicatorColor() const { return RoleColor(17); }
    void setInterRowIndicatorColor(const QColor& Color) { SetRoleColor(17, Color); }
    QColor colorEmptyMsg() const { return RoleColor(18); }
    void setColorEmptyMsg(const QColor& Color) { SetRoleColor(18, Color); }

protected:
    // Role is a TReportListView::ColorRole, in the order of the properties above.
    virtual QColor RoleColor(int Role) const = 0;
    virtual void SetRoleColor(int Role, const QColor& Color) = 0;
};

} // namespace qvt

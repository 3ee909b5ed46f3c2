/// \file
/// The `QColor` colour properties of the report list view, `qvt::TReportListViewColors`.
#pragma once

#include <QColor>

#include "qvt/qtplatform/drawgrid.h"

namespace qvt {

/// The list view's colour settings as `QColor` properties, for `setProperty()`, Designer's colour
/// editor and QML, beside the integer (`TColor`) properties a form stores.
///
/// They live in this base of TReportListView so that the list view's own properties stay those a
/// form stores, in its order. Each reads and writes through `TReportListView::color()` and
/// `TReportListView::setColor()`, so the setter's repaint and setup event are the same; the names
/// are the integer ones in lower camel case (`colorText` for `ColorText`), so that
/// `setProperty("colorText", QColor(Qt::red))` works. Reading resolves a system colour to its
/// current RGB value, `clNone` reads as transparent, and an invalid or fully transparent `QColor`
/// is written as `clNone`.
class TReportListViewColors : public TCustomDrawGrid {
    Q_OBJECT
    /// `ColorText` as a `QColor`: the text of data rows in no other state.
    Q_PROPERTY(QColor colorText READ colorText WRITE setColorText)
    /// `ColorBkgdNormal` as a `QColor`: the background of the unshaded row bands.
    Q_PROPERTY(QColor colorBkgdNormal READ colorBkgdNormal WRITE setColorBkgdNormal)
    /// `ColorBkgdShaded` as a `QColor`: the background of the shaded row bands.
    Q_PROPERTY(QColor colorBkgdShaded READ colorBkgdShaded WRITE setColorBkgdShaded)
    /// `ColorHigh` as a `QColor`: the background of the highlighted row and column.
    Q_PROPERTY(QColor colorHigh READ colorHigh WRITE setColorHigh)
    /// `ColorHighText` as a `QColor`: the text of the highlighted row and column.
    Q_PROPERTY(QColor colorHighText READ colorHighText WRITE setColorHighText)
    /// `ColorSelectedRow` as a `QColor`: the background of selected rows.
    Q_PROPERTY(QColor colorSelectedRow READ colorSelectedRow WRITE setColorSelectedRow)
    /// `ColorSelectedRowText` as a `QColor`: the text of selected rows.
    Q_PROPERTY(QColor colorSelectedRowText READ colorSelectedRowText WRITE setColorSelectedRowText)
    /// `ColorSelectedCol` as a `QColor`: the background of selected columns.
    Q_PROPERTY(QColor colorSelectedCol READ colorSelectedCol WRITE setColorSelectedCol)
    /// `ColorSelectedColText` as a `QColor`: the text of selected columns.
    Q_PROPERTY(QColor colorSelectedColText READ colorSelectedColText WRITE setColorSelectedColText)
    /// `ColorSelectedBoth` as a `QColor`: the background of cells whose row and column are both
    /// selected.
    Q_PROPERTY(QColor colorSelectedBoth READ colorSelectedBoth WRITE setColorSelectedBoth)
    /// `ColorSelectedBothText` as a `QColor`: the text of cells whose row and column are both
    /// selected.
    Q_PROPERTY(
        QColor colorSelectedBothText READ colorSelectedBothText WRITE setColorSelectedBothText)
    /// `ColorCommonHd` as a `QColor`: the background of the common header.
    Q_PROPERTY(QColor colorCommonHd READ colorCommonHd WRITE setColorCommonHd)
    /// `ColorCommonHdText` as a `QColor`: the text of the common header.
    Q_PROPERTY(QColor colorCommonHdText READ colorCommonHdText WRITE setColorCommonHdText)
    /// `ColorColumnHd` as a `QColor`: the background of the column headers and of a fixed first
    /// column.
    Q_PROPERTY(QColor colorColumnHd READ colorColumnHd WRITE setColorColumnHd)
    /// `ColorColumnHdText` as a `QColor`: the text of the column headers.
    Q_PROPERTY(QColor colorColumnHdText READ colorColumnHdText WRITE setColorColumnHdText)
    /// `ColorDisabledBkgd` as a `QColor`: the background of disabled rows.
    Q_PROPERTY(QColor colorDisabledBkgd READ colorDisabledBkgd WRITE setColorDisabledBkgd)
    /// `ColorDisabledText` as a `QColor`: the text of disabled rows.
    Q_PROPERTY(QColor colorDisabledText READ colorDisabledText WRITE setColorDisabledText)
    /// `InterRowIndicatorColor` as a `QColor`: the inter-row indicator line and the drop mark of a
    /// dragged column.
    Q_PROPERTY(
        QColor interRowIndicatorColor READ interRowIndicatorColor WRITE setInterRowIndicatorColor)
    /// `ColorEmptyMsg` as a `QColor`: the text of the message over an empty view.
    Q_PROPERTY(QColor colorEmptyMsg READ colorEmptyMsg WRITE setColorEmptyMsg)

public:
    /// The grid's constructor; the colours themselves live in the list view derived from this.
    using TCustomDrawGrid::TCustomDrawGrid;

    /// \name Colours as QColor
    /// Each pair reads and writes the `TReportListView` colour setting of the same name in
    /// upper camel case, whose page says what it colours and its default.
    ///@{

    /// `TReportListView::ColorText()` as a `QColor`: the text of data rows in no other state.
    QColor colorText() const { return RoleColor(0); }
    /// \copydoc colorText() const
    void setColorText(const QColor& Color) { SetRoleColor(0, Color); }
    /// `TReportListView::ColorBkgdNormal()` as a `QColor`: the background of the unshaded row
    /// bands.
    QColor colorBkgdNormal() const { return RoleColor(1); }
    /// \copydoc colorBkgdNormal() const
    void setColorBkgdNormal(const QColor& Color) { SetRoleColor(1, Color); }
    /// `TReportListView::ColorBkgdShaded()` as a `QColor`: the background of the shaded row bands.
    QColor colorBkgdShaded() const { return RoleColor(2); }
    /// \copydoc colorBkgdShaded() const
    void setColorBkgdShaded(const QColor& Color) { SetRoleColor(2, Color); }
    /// `TReportListView::ColorHigh()` as a `QColor`: the background of the highlighted row and
    /// column.
    QColor colorHigh() const { return RoleColor(3); }
    /// \copydoc colorHigh() const
    void setColorHigh(const QColor& Color) { SetRoleColor(3, Color); }
    /// `TReportListView::ColorHighText()` as a `QColor`: the text of the highlighted row and
    /// column.
    QColor colorHighText() const { return RoleColor(4); }
    /// \copydoc colorHighText() const
    void setColorHighText(const QColor& Color) { SetRoleColor(4, Color); }
    /// `TReportListView::ColorSelectedRow()` as a `QColor`: the background of selected rows.
    QColor colorSelectedRow() const { return RoleColor(5); }
    /// \copydoc colorSelectedRow() const
    void setColorSelectedRow(const QColor& Color) { SetRoleColor(5, Color); }
    /// `TReportListView::ColorSelectedRowText()` as a `QColor`: the text of selected rows.
    QColor colorSelectedRowText() const { return RoleColor(6); }
    /// \copydoc colorSelectedRowText() const
    void setColorSelectedRowText(const QColor& Color) { SetRoleColor(6, Color); }
    /// `TReportListView::ColorSelectedCol()` as a `QColor`: the background of selected columns.
    QColor colorSelectedCol() const { return RoleColor(7); }
    /// \copydoc colorSelectedCol() const
    void setColorSelectedCol(const QColor& Color) { SetRoleColor(7, Color); }
    /// `TReportListView::ColorSelectedColText()` as a `QColor`: the text of selected columns.
    QColor colorSelectedColText() const { return RoleColor(8); }
    /// \copydoc colorSelectedColText() const
    void setColorSelectedColText(const QColor& Color) { SetRoleColor(8, Color); }
    /// `TReportListView::ColorSelectedBoth()` as a `QColor`: the background of cells whose row and
    /// column are both selected.
    QColor colorSelectedBoth() const { return RoleColor(9); }
    /// \copydoc colorSelectedBoth() const
    void setColorSelectedBoth(const QColor& Color) { SetRoleColor(9, Color); }
    /// `TReportListView::ColorSelectedBothText()` as a `QColor`: the text of cells whose row and
    /// column are both selected.
    QColor colorSelectedBothText() const { return RoleColor(10); }
    /// \copydoc colorSelectedBothText() const
    void setColorSelectedBothText(const QColor& Color) { SetRoleColor(10, Color); }
    /// `TReportListView::ColorCommonHd()` as a `QColor`: the background of the common header.
    QColor colorCommonHd() const { return RoleColor(11); }
    /// \copydoc colorCommonHd() const
    void setColorCommonHd(const QColor& Color) { SetRoleColor(11, Color); }
    /// `TReportListView::ColorCommonHdText()` as a `QColor`: the text of the common header.
    QColor colorCommonHdText() const { return RoleColor(12); }
    /// \copydoc colorCommonHdText() const
    void setColorCommonHdText(const QColor& Color) { SetRoleColor(12, Color); }
    /// `TReportListView::ColorColumnHd()` as a `QColor`: the background of the column headers and
    /// of a fixed first column.
    QColor colorColumnHd() const { return RoleColor(13); }
    /// \copydoc colorColumnHd() const
    void setColorColumnHd(const QColor& Color) { SetRoleColor(13, Color); }
    /// `TReportListView::ColorColumnHdText()` as a `QColor`: the text of the column headers.
    QColor colorColumnHdText() const { return RoleColor(14); }
    /// \copydoc colorColumnHdText() const
    void setColorColumnHdText(const QColor& Color) { SetRoleColor(14, Color); }
    /// `TReportListView::ColorDisabledBkgd()` as a `QColor`: the background of disabled rows.
    QColor colorDisabledBkgd() const { return RoleColor(15); }
    /// \copydoc colorDisabledBkgd() const
    void setColorDisabledBkgd(const QColor& Color) { SetRoleColor(15, Color); }
    /// `TReportListView::ColorDisabledText()` as a `QColor`: the text of disabled rows.
    QColor colorDisabledText() const { return RoleColor(16); }
    /// \copydoc colorDisabledText() const
    void setColorDisabledText(const QColor& Color) { SetRoleColor(16, Color); }
    /// `TReportListView::InterRowIndicatorColor()` as a `QColor`: the inter-row indicator line and
    /// the drop mark of a dragged column.
    QColor interRowIndicatorColor() const { return RoleColor(17); }
    /// \copydoc interRowIndicatorColor() const
    void setInterRowIndicatorColor(const QColor& Color) { SetRoleColor(17, Color); }
    /// `TReportListView::ColorEmptyMsg()` as a `QColor`: the text of the message over an empty
    /// view.
    QColor colorEmptyMsg() const { return RoleColor(18); }
    /// \copydoc colorEmptyMsg() const
    void setColorEmptyMsg(const QColor& Color) { SetRoleColor(18, Color); }
    ///@}

protected:
    /// The colour of \p Role, a `TReportListView::ColorRole` (0 to 18, in the order of the
    /// properties above), as `TReportListView::color()` gives it.
    virtual QColor RoleColor(int Role) const = 0;
    /// Sets the colour of \p Role as `TReportListView::setColor()` does.
    virtual void SetRoleColor(int Role, const QColor& Color) = 0;
};

} // namespace qvt

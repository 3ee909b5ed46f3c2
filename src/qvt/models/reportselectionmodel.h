#pragma once

#include <QItemSelectionModel>

namespace qvt {

class TReportTableModel;

/// TReportSelectionModel: a QItemSelectionModel over a TReportTableModel that keeps the view's
/// selected rows in step with the rows' selected flags in the data object, both ways. A row
/// selected in a Qt view (any cell of it) sets its flag, and a list view over the same data
/// shows it selected; flags set by the list view (clicks, setSelectedRows) select whole rows in
/// the Qt view once the model reports the change. Model row r is data row r + 1.
class TReportSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    /// A selection model over \p Model that selects the rows whose flag is set now, and follows
    /// every change the model reports from then on.
    explicit TReportSelectionModel(TReportTableModel* Model, QObject* Parent = nullptr);

    /// Selects the rows whose flag is set, and only those, at once (it also happens after every
    /// change the model reports).
    void SyncFromFlags();

private:
    void WriteFlags(const QItemSelection& Selected, const QItemSelection& Deselected);
    TReportTableModel* FModel;
    bool FSyncing = false;
};

} // namespace qvt

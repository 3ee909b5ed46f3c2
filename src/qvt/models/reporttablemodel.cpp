// TReportTableModel: reading and writing through the data object, and turning the table's
// change events into the model's notifications.
#include "qvt/models/reporttablemodel.h"

#include <QMetaObject>
#include <algorithm>
#include <vector>

#include "qvt/qtplatform/win1252.h"

namespace qvt {

// The model's link in the handler chains of its table's change and reorder events and of the
// data object's row count notice. Each chain forwards to the handler that was attached before,
// and to the model while it lives; a link outliving its model (because a later handler
// captured it) only forwards.
// The link is held by the model and by every chain, and freed by the last of them. The chains
// run on the table's thread only, so the count is a plain int: a shared pointer's atomic count,
// paid twice for every cell written, was a tenth of a million-row fill.
struct TReportTableModel::TLink {
    int Holders = 0;
    TReportTableModel* Model = nullptr;
    TNotifyEvent PreviousChange;
    TNotifyEvent PreviousReorder;
    TNotifyEvent PreviousRowCount;

    static TLink* Hold(TLink* Link) {
        ++Link->Holders;
        return Link;
    }
    static void Release(TLink* Link) {
        if (--Link->Holders == 0) delete Link;
    }
    // A hold for the length of a call.
    struct THold {
        TLink* Link;
        explicit THold(TLink* L) : Link(Hold(L)) {}
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;
        ~THold() { Release(Link); }
    };
};

template <auto Previous, void (TReportTableModel::*Handler)()>
struct TReportTableModel::TChain {
    TLink* Link;
    explicit TChain(TLink* L) : Link(TLink::Hold(L)) {}
    TChain(const TChain& Other) : Link(TLink::Hold(Other.Link)) {}
    TChain& operator=(const TChain&) = delete;
    ~TChain() { TLink::Release(Link); }

    void operator()(TObject* Sender) const {
        const TLink::THold Keep(Link); // a handler may replace the chain, and this object with it
        const TNotifyEvent& Before = Keep.Link->*Previous;
        if (Before) Before(Sender);
        if (Keep.Link->Model) (Keep.Link->Model->*Handler)();
    }
};

namespace {

// Puts Head in front of Event, keeping the handler that was there in Previous.
template <class THead>
void Chain(TNotifyEvent& Event, TNotifyEvent& Previous, THead Head) {
    Previous = std::move(Event);
    Event = std::move(Head);
}

// Takes the chain of Link out of Event when it is still first in line there.
template <class THead, class TLinkPtr>
void Unchain(TNotifyEvent& Event, TNotifyEvent& Previous, const TLinkPtr& Link) {
    const THead* Head = Event.target<THead>();
    if (Head && Head->Link == Link) Event = std::move(Previous);
}

} // namespace

// A component owned by the data object: the data object frees it when it is destroyed, which
// tells the model that its data is gone.
class TReportTableModel::TSentinel : public TComponent {
public:
    TSentinel(TRLData& Data, TReportTableModel* Model) : TComponent(&Data), FModel(Model) {}
    ~TSentinel() override {
        if (FModel) FModel->DataDestroyed();
    }
    TReportTableModel* FModel;
};

TReportTableModel::TReportTableModel(TRLData& Data, QObject* Parent)
    : QAbstractTableModel(Parent), FData(&Data) {
    FSentinel = new TSentinel(Data, this);
    FRows = FData->NrOfRows();
    FLowestRows = FRows;
    FColumns = FData->NrOfColumns();
    FOrderStamp = FData->StringTable()->OrderStamp();
    Attach();
}

TReportTableModel::~TReportTableModel() {
    Detach();
    if (FSentinel) {
        FSentinel->FModel = nullptr;
        delete FSentinel; // leaves the data object's list of components
    }
}

void TReportTableModel::DataDestroyed() {
    // The table went before its owner's components: nothing of it may be touched now.
    FSentinel = nullptr;
    FOutOfChanges = false;
    if (FLink) {
        FLink->Model = nullptr;
        TLink::Release(FLink);
        FLink = nullptr;
    }
    FData = nullptr;
    FPending = false;
    FLowestRows = 0;
    if (FReordering) {
        // A reorder announced must end before the reset: the records are gone with the
        // table, so no index keeps a place and no row is left.
        FReordering = false;
        const QModelIndexList Old = persistentIndexList();
        changePersistentIndexList(Old, QModelIndexList(Old.size()));
        FRows = 0;
        FColumns = 0;
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    beginResetModel();
    FRows = 0;
    FColumns = 0;
    endResetModel();
}

void TReportTableModel::Attach() {
    if (!FData) return;
    FLink = TLink::Hold(new TLink);
    FLink->Model = this;
    FOutOfChanges = false;
    TStringArray* Table = FData->StringTable();
    Chain(Table->OnChange, FLink->PreviousChange,
          TChain<&TLink::PreviousChange, &TReportTableModel::TableChanged>{FLink});
    Chain(Table->OnBeforeReorder, FLink->PreviousReorder,
          TChain<&TLink::PreviousReorder, &TReportTableModel::BeforeReorder>{FLink});
    Chain(FData->OnRowCountChange, FLink->PreviousRowCount,
          TChain<&TLink::PreviousRowCount, &TReportTableModel::RowCountChanged>{FLink});
}

void TReportTableModel::Detach() {
    if (!FLink || !FData) return;
    FOutOfChanges = false; // then the change chain holds nothing of this model
    TStringArray* Table = FData->StringTable();
    Unchain<TChain<&TLink::PreviousChange, &TReportTableModel::TableChanged>>(
        Table->OnChange, FLink->PreviousChange, FLink);
    Unchain<TChain<&TLink::PreviousReorder, &TReportTableModel::BeforeReorder>>(
        Table->OnBeforeReorder, FLink->PreviousReorder, FLink);
    Unchain<TChain<&TLink::PreviousRowCount, &TReportTableModel::RowCountChanged>>(
        FData->OnRowCountChange, FLink->PreviousRowCount, FLink);
    FLink->Model = nullptr;
    TLink::Release(FLink);
    FLink = nullptr;
}

void TReportTableModel::TableChanged() {
    // The first change after a reorder was announced is the reorder done.
    if (FReordering) EndReorder();
    Queue();
}

void TReportTableModel::Queue() {
    if (FPending) return;
    FPending = true;
    QMetaObject::invokeMethod(this, &TReportTableModel::Sync, Qt::QueuedConnection);
    if (!FReordering) StepOutOfChanges();
}

// Once a report is queued, further changes of cells add nothing to it, so the model leaves the
// table's change chain until the report: a fill's million cell writes then reach only the
// handlers before it. It can leave only while first in line (a later handler holds its chain
// as its own predecessor), and stays while a reorder waits for the change that ends it.
// Row count changes and reorder announcements keep reaching it.
void TReportTableModel::StepOutOfChanges() {
    if (!FData || !FLink) return;
    TNotifyEvent& Event = FData->StringTable()->OnChange;
    const auto* Head =
        Event.target<TChain<&TLink::PreviousChange, &TReportTableModel::TableChanged>>();
    if (!Head || Head->Link != FLink) return;
    FOutOfChanges = true;
    Event = std::move(FLink->PreviousChange); // frees the chain, which may be running now
}

void TReportTableModel::StepIntoChanges() {
    if (!FOutOfChanges) return;
    FOutOfChanges = false;
    if (FData && FLink)
        Chain(FData->StringTable()->OnChange, FLink->PreviousChange,
              TChain<&TLink::PreviousChange, &TReportTableModel::TableChanged>{FLink});
}

void TReportTableModel::RowCountChanged() {
    if (FData) FLowestRows = std::min(FLowestRows, FData->NrOfRows());
    TableChanged();
}

// ---- Change reports ----------------------------------------------------------------------------

void TReportTableModel::BeforeReorder() {
    if (!FData) return;
    // What came before is reported in the order it came in, so that the announcement below
    // finds the views in step with the table as it stands.
    if (FReordering) EndReorder();
    Sync();
    FReordering = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    Queue(); // a clear restores the order without a change report: the report ends it then
}

void TReportTableModel::EndReorder() {
    FReordering = false;
    FOrderStamp = FData->StringTable()->OrderStamp();
    RemapPersistentRows();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TReportTableModel::Sync() {
    if (!FData) return;
    StepIntoChanges();
    if (FReordering) EndReorder();
    if (!FPending) return;
    FPending = false;
    const int Rows = FData->NrOfRows();
    const int Columns = FData->NrOfColumns();
    const std::uint64_t Stamp = FData->StringTable()->OrderStamp();
    const int Lowest = std::min(FLowestRows, Rows);
    FLowestRows = Rows;
    // A new column count, or a new row order that nobody announced (the table's contents
    // exchanged for a loaded report's, a raw row index write): the old order cannot be read any
    // more, so no place can be kept.
    if (Columns != FColumns || Stamp != FOrderStamp) {
        beginResetModel();
        FRows = Rows;
        FColumns = Columns;
        FOrderStamp = Stamp;
        endResetModel();
        return;
    }
    // Rows that left are removed, also when as many came back since: those are new rows.
    if (Lowest < FRows) {
        beginRemoveRows(QModelIndex(), Lowest, FRows - 1);
        FRows = Lowest;
        endRemoveRows();
    }
    if (Rows > FRows) {
        beginInsertRows(QModelIndex(), FRows, Rows - 1);
        FRows = Rows;
        endInsertRows();
    }
    // The table says only that something changed: any cell may have new contents.
    if (FRows > 0 && FColumns > 0) emit dataChanged(index(0, 0), index(FRows - 1, FColumns - 1));
}

void TReportTableModel::RemapPersistentRows() {
    const QModelIndexList Old = persistentIndexList();
    if (Old.isEmpty()) return;
    // Physical row -> model row, for the time of the remap only. The table may hold fewer rows
    // than the views know of yet (a resize in progress): a record beyond them is gone.
    const TStringArray* Table = FData->StringTable();
    const int Known = std::min(FRows, Table->NrOfRows());
    std::vector<int> RowOf(static_cast<std::size_t>(Table->NrOfRows()) + 1, -1);
    for (int r = 1; r <= Known; ++r) {
        const int Phys = Table->GetRowIndex(r);
        if (Phys >= 1 && Phys < int(RowOf.size())) RowOf[static_cast<std::size_t>(Phys)] = r - 1;
    }
    QModelIndexList New;
    New.reserve(Old.size());
    for (const QModelIndex& I : Old) {
        const quintptr Phys = I.internalId();
        const int Row = Phys >= 1 && Phys < RowOf.size() ? RowOf[Phys] : -1;
        New.append(Row >= 0 ? index(Row, I.column()) : QModelIndex());
    }
    changePersistentIndexList(Old, New);
}

void TReportTableModel::Reload() {
    if (!FData) return;
    if (FReordering) EndReorder();
    Detach();
    beginResetModel();
    FRows = FData->NrOfRows();
    FLowestRows = FRows;
    FColumns = FData->NrOfColumns();
    FOrderStamp = FData->StringTable()->OrderStamp();
    FPending = false;
    endResetModel();
    Attach();
}

// ---- Reading -----------------------------------------------------------------------------------

bool TReportTableModel::IsCell(const QModelIndex& Index) const {
    // Views ask about the invalid index routinely; that is no fault worth a warning.
    return FData && Index.isValid() && Index.model() == this && Index.row() < FRows &&
           Index.column() < FColumns;
}

int TReportTableModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FRows;
}

int TReportTableModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FColumns;
}

QModelIndex TReportTableModel::index(int Row, int Column, const QModelIndex& Parent) const {
    if (!FData || !hasIndex(Row, Column, Parent)) return QModelIndex();
    const int Phys = FData->StringTable()->GetRowIndex(Row + 1);
    return createIndex(Row, Column, static_cast<quintptr>(std::max(Phys, 0)));
}

QVariant TReportTableModel::data(const QModelIndex& Index, int Role) const {
    if (!IsCell(Index)) return QVariant();
    const int Col = Index.column() + 1, Row = Index.row() + 1;
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromStoredText(FData->GetCell(Col, Row), FData->TextEncoding());
    case Qt::CheckStateRole:
        if (!FData->IsCheckColumn(Col)) return QVariant();
        return FData->IsCellChecked(Col, Row) ? Qt::Checked : Qt::Unchecked;
    case DisabledRole:
        return (FData->StringTable()->GetRowAttrib(Row) & kRowDisabled) != 0;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TReportTableModel::flags(const QModelIndex& Index) const {
    if (!IsCell(Index)) return Qt::NoItemFlags;
    const int Row = Index.row() + 1;
    if (FData->StringTable()->GetRowAttrib(Row) & kRowDisabled) return Qt::ItemNeverHasChildren;
    Qt::ItemFlags Flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
    if (FData->IsCheckColumn(Index.column() + 1)) Flags |= Qt::ItemIsUserCheckable;
    return Flags;
}

QVariant TReportTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) return QVariant();
    if (Orientation == Qt::Horizontal) {
        if (Section < 0 || Section >= FColumns) return QVariant();
        return FromStoredText(FData->GetColumnName(Section + 1), FData->TextEncoding());
    }
    if (Section < 0 || Section >= FRows) return QVariant();
    return Section + 1;
}

QHash<int, QByteArray> TReportTableModel::roleNames() const {
    QHash<int, QByteArray> Names = QAbstractTableModel::roleNames();
    Names.insert(Qt::CheckStateRole, "checkState");
    Names.insert(DisabledRole, "disabled");
    return Names;
}

// ---- Writing -----------------------------------------------------------------------------------

bool TReportTableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!IsCell(Index)) return false;
    if (!(flags(Index) & Qt::ItemIsEnabled)) return false;
    const int Col = Index.column() + 1, Row = Index.row() + 1;
    if (Role == Qt::EditRole) {
        FData->SetCell(Col, Row, ToStoredText(Value.toString(), FData->TextEncoding()));
    } else if (Role == Qt::CheckStateRole && FData->IsCheckColumn(Col)) {
        FData->SetCellChecked(Col, Row, Value.toInt() == Qt::Checked);
    } else {
        return false;
    }
    Sync();
    return true;
}

void TReportTableModel::sort(int Column, Qt::SortOrder Order) {
    if (!FData) return;
    if (Column < 0) {
        FData->Unsort();
    } else if (Column < FColumns) {
        const bool Ascending = Order == Qt::AscendingOrder;
        FData->SortColumn = Column + 1;
        FData->SecondarySortColumn = -1;
        FData->SortAscending = Ascending;
        FData->SortRows(Column + 1, -1, Ascending);
    }
    Sync();
}

void TReportTableModel::SetTextEncoding(TTextEncoding Value) {
    if (!FData || Value == FData->TextEncoding()) return;
    FData->SetTextEncoding(Value);
    Reload();
}

} // namespace qvt

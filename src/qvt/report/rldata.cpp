#include "qvt/report/rldata.h"

#include <new>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/memory.h"
#include "qvt/platform/shortstring.h"

namespace qvt {

namespace {

std::string DefaultColumnName(int Col) {
    return "C-" + std::to_string(Col);
}

constexpr char kFailedToInitialize[] = "\": failed to initialize (out of memory)";
constexpr char kNotEnoughMemory[] = "\": not enough memory on heap";

// Detaches a table's change notification for a bulk rewrite and attaches it again, without
// firing it, when the rewrite ends, also when it ends by an exception.
class TSilentTable {
public:
    explicit TSilentTable(TStringArray& Table) : FTable(Table), FNotify(std::move(Table.OnChange)) {
        FTable.OnChange = nullptr;
    }
    ~TSilentTable() { FTable.OnChange = std::move(FNotify); }
    TSilentTable(const TSilentTable&) = delete;
    TSilentTable& operator=(const TSilentTable&) = delete;

private:
    TStringArray& FTable;
    TNotifyEvent FNotify;
};

} // namespace

// ----------------------------------------------------------------------------------------------
// Construction and sizes
// ----------------------------------------------------------------------------------------------

TRLData::TRLData(TComponent* AOwner) : TComponent(AOwner) {
    FStringTable = std::make_unique<TStringArray>();
    FStringTable->SetAllocRowsBy(10);
    FStringTable->Resize(FNrOfColumns, 1);
    FStringTable->Clear();
    try {
        FColumns.resize(1);
        FColumns[0].Name = DefaultColumnName(1);
    } catch (const std::bad_alloc&) {
        throw EQvtRLDataError(ComponentMessage(Name(), kFailedToInitialize));
    }
    HookStringTable();
}

TRLData::~TRLData() = default;

void TRLData::HookStringTable() {
    FStringTable->OnBeforeSortExchange = [this](TObject*, const std::string& In, std::string& Out) {
        // Relay of the table's sort-key hook, with this object as Sender.
        if (OnBeforeSortExchange) OnBeforeSortExchange(this, In, Out);
    };
    // Without an application handler the relay has nothing to ask: the sort takes its fast path.
    FStringTable->SortKeyHookActive = [this] { return bool(OnBeforeSortExchange); };
    // Rows back in their stored order are no longer sorted: the sort mark must not say they are.
    FStringTable->OnOrderReset = [this](TObject*) { ForgetSort(); };
}

void TRLData::UpdateProgress(int Rows) {
    SetProgressTotal((std::int64_t(FNrOfColumns) + 1) * Rows);
}

void TRLData::SetNrOfColumns(int Value) {
    const int N = std::max(Value, 1);
    // A table that could not take the new size keeps the old one, and so does this object:
    // the column count never names columns the table lacks.
    if (!FStringTable->Resize(N, std::max(FNrOfRows, 1))) return;
    const int Old = FNrOfColumns;
    try {
        if (N > Old && !MemoryCanHold(std::uint64_t(N - Old) * sizeof(TColumn)))
            throw std::bad_alloc();
        FColumns.resize(static_cast<std::size_t>(N));
    } catch (const std::bad_alloc&) {
        FStringTable->Resize(Old, std::max(FNrOfRows, 1));
        throw EQvtRLDataError(ComponentMessage(Name(), kNotEnoughMemory));
    }
    for (int k = Old + 1; k <= N; ++k)
        FColumns[std::size_t(k - 1)] = TColumn{DefaultColumnName(k), {}, cmNone};
    FNrOfColumns = N;
    UpdateProgress(std::max(FNrOfRows, 1));
}

void TRLData::SetNrOfRows(int Value) {
    const int R = std::max(Value, 0);
    const int OldRows = FNrOfRows;
    if (!FStringTable->Resize(FNrOfColumns, std::max(R, 1))) return;
    // With no rows the table keeps one row outside the report; a row that comes back into the
    // report must arrive empty.
    if (OldRows == 0 && R >= 1) {
        const TSilentTable Silent(*FStringTable);
        for (int c = 0; c <= FNrOfColumns; ++c)
            if (!FStringTable->GetCell(c, 1).empty()) FStringTable->SetCell(c, 1, {});
        FStringTable->SetRowAttrib(1, 0);
    }
    // Between none and one row the table keeps its size, and tells nothing.
    if (R != OldRows) ForgetSort();
    FNrOfRows = R;
    UpdateProgress(R);
    if (R != OldRows && OnRowCountChange) OnRowCountChange(this);
}

// ----------------------------------------------------------------------------------------------
// Columns
// ----------------------------------------------------------------------------------------------

std::string TRLData::GetColumnName(int Col) const {
    return ValidColumn(Col) ? FColumns[std::size_t(Col - 1)].Name : std::string();
}

void TRLData::SetColumnName(int Col, const std::string& Name) {
    if (ValidColumn(Col)) FColumns[std::size_t(Col - 1)].Name = FCodec->Keep(Name, kMaxColumnName);
}

std::string TRLData::GetColumnFormat(int Col) const {
    return ValidColumn(Col) ? FColumns[std::size_t(Col - 1)].Format : std::string();
}

void TRLData::SetColumnFormat(int Col, const std::string& Format) {
    if (ValidColumn(Col))
        FColumns[std::size_t(Col - 1)].Format = FCodec->Keep(Format, kMaxColumnFormat);
}

TCheckMode TRLData::GetCheckMode(int Col) const {
    return ValidColumn(Col) ? FColumns[std::size_t(Col - 1)].Mode : cmNone;
}

bool TRLData::IsCheckBoxColumn(int Col) const {
    return GetCheckMode(Col) == cmBox;
}

bool TRLData::IsCheckColumn(int Col) const {
    return GetCheckMode(Col) != cmNone;
}

void TRLData::SetCheckBoxColumn(int Col, bool Box) {
    SetCheckMode(Col, Box ? cmBox : cmNone);
}

void TRLData::SetCheckMode(int Col, TCheckMode Mode) {
    if (!ValidColumn(Col) || Mode == GetCheckMode(Col)) return;
    const TCheckMode Old = GetCheckMode(Col);
    // The rewrite below notifies nobody; the handler comes back without being fired.
    const TSilentTable Silent(*FStringTable);
    FColumns[std::size_t(Col - 1)].Mode = Mode;
    if (Old == cmNone) {
        for (int r = 1; r <= FNrOfRows; ++r) {
            const std::string Text = FStringTable->GetCell(Col, r);
            if (!Text.empty()) FStringTable->SetCell(Col, r, KeptCell(" " + Text));
        }
    } else if (Mode == cmNone) {
        for (int r = 1; r <= FNrOfRows; ++r) {
            const std::string Text = FStringTable->GetCell(Col, r);
            if (!Text.empty()) FStringTable->SetCell(Col, r, Text.substr(1));
        }
    } else if (Mode == cmRadio) {
        SetColumnChecked(Col, false, false);
    }
}

// ----------------------------------------------------------------------------------------------
// Cells and marks
// ----------------------------------------------------------------------------------------------

std::string TRLData::GetCell(int Col, int Row) const {
    if (!ValidCell(Col, Row)) return {};
    std::string Text = FStringTable->GetCell(Col, Row);
    if (IsCheckColumn(Col) && !Text.empty()) Text.erase(0, 1);
    return Text;
}

void TRLData::SetCell(int Col, int Row, const std::string& Text) {
    if (!ValidCell(Col, Row)) return;
    if (!IsCheckColumn(Col)) {
        if (FCodec->Encoding == teWindows1252)
            FStringTable->SetCell(Col, Row, Text);
        else
            FStringTable->SetCell(Col, Row, KeptCell(Text));
        return;
    }
    const std::string Stored = FStringTable->GetCell(Col, Row);
    const char Mark = Stored.empty() ? ' ' : Stored[0];
    FStringTable->SetCell(Col, Row, KeptCell(Mark + Text));
}

bool TRLData::IsCellChecked(int Col, int Row) const {
    if (!ValidCell(Col, Row) || !IsCheckColumn(Col)) return false;
    const std::string Stored = FStringTable->GetCell(Col, Row);
    return !Stored.empty() && Stored[0] != ' ';
}

void TRLData::WriteMark(int Col, int Row, bool Checked) {
    std::string Stored = FStringTable->GetCell(Col, Row);
    const char Mark = Checked ? 'X' : ' ';
    if (Stored.empty())
        Stored.assign(1, Mark);
    else
        Stored[0] = Mark;
    FStringTable->SetCell(Col, Row, Stored);
}

void TRLData::SetCellChecked(int Col, int Row, bool Checked) {
    if (!ValidCell(Col, Row) || !IsCheckColumn(Col)) return;
    if (GetCheckMode(Col) == cmRadio) SetColumnChecked(Col, false, false);
    WriteMark(Col, Row, Checked);
}

void TRLData::SetColumnChecked(int Col, bool Checked, bool SkipDisabled) {
    if (!ValidColumn(Col)) return;
    for (int r = 1; r <= FNrOfRows; ++r) {
        if (SkipDisabled && (FStringTable->GetRowAttrib(r) & kRowDisabled)) continue;
        WriteMark(Col, r, Checked);
    }
}

void TRLData::Unsort() {
    ForgetSort();
    FStringTable->Unsort();
}

// ----------------------------------------------------------------------------------------------
// Copying
// ----------------------------------------------------------------------------------------------

void TRLData::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TRLData*>(Source);
    if (!Other) {
        TComponent::Assign(Source);
        return;
    }
    if (Other == this) return;
    // The new table is built completely before anything of this object changes.
    auto Table = std::make_unique<TStringArray>();
    Table->Assign(Other->FStringTable.get());
    Table->OnChange = nullptr;
    Table->OnPercentDone = nullptr;
    std::vector<TColumn> Columns;
    try {
        Columns = Other->FColumns;
    } catch (const std::bad_alloc&) {
        throw EQvtRLDataError(ComponentMessage(Name(), kNotEnoughMemory));
    }

    FNrOfColumns = Other->FNrOfColumns;
    FNrOfRows = Other->FNrOfRows;
    SortColumn = Other->SortColumn;
    SecondarySortColumn = Other->SecondarySortColumn;
    SortAscending = Other->SortAscending;
    HeaderSortAscending = Other->HeaderSortAscending;
    Comment = Other->Comment;
    FCommonHeader = Other->FCommonHeader;
    OnBeforeSortExchange = Other->OnBeforeSortExchange;
    Id = Other->Id;
    FCodec = Other->FCodec;
    FCollation = Other->FCollation;
    UpdateProgress(std::max(FNrOfRows, 1));
    FStringTable = std::move(Table);
    FColumns = std::move(Columns);
    HookStringTable();
}

void TRLData::AssignTo(TPersistent* Dest) const {
    // Only a data object can take a data object; an ancestor's Assign would hand it back here.
    if (auto* Data = dynamic_cast<TRLData*>(Dest))
        Data->Assign(this);
    else
        TComponent::AssignTo(Dest);
}

} // namespace qvt

// The text encoding of a data object: the setter that converts a filled report, and the
// setters whose texts have no byte limit but must still be well-formed.
#include "qvt/report/rldata.h"

#include <string_view>

namespace qvt {

namespace {

constexpr std::size_t kNoLimit = std::string::npos;

} // namespace

void TRLData::SetCommonHeader(const std::string& Value) {
    if (FCodec->Encoding == teWindows1252)
        FCommonHeader = Value;
    else
        FCommonHeader = FCodec->Keep(Value, kNoLimit);
}

void TRLData::SetTextEncoding(TTextEncoding Value) {
    const TTextCodec& To = TextCodec(Value);
    if (&To == FCodec) return;
    const TTextEncoding From = FCodec->Encoding;
    const auto Recode = [&](std::string_view Text, std::size_t Max) {
        return RecodeText(Text, From, To.Encoding, Max);
    };
    // Names, formats and the other texts are converted before any of them is replaced.
    std::vector<TColumn> Columns = FColumns;
    for (TColumn& Column : Columns) {
        Column.Name = Recode(Column.Name, kMaxColumnName);
        Column.Format = Recode(Column.Format, kMaxColumnFormat);
    }
    std::string Header = Recode(FCommonHeader, kNoLimit);
    std::string NewComment = Recode(Comment, kNoLimit);
    std::string NewId = Recode(Id, kNoLimit);

    // Cells go one by one: a check column's mark is one ASCII byte, the same in both encodings.
    bool CellsChanged = false;
    {
        TStringArray& Table = *FStringTable;
        TNotifyEvent Notify = std::move(Table.OnChange);
        Table.OnChange = nullptr;
        try {
            for (int r = 1; r <= FNrOfRows; ++r)
                for (int c = 0; c <= FNrOfColumns; ++c) {
                    const std::string_view Stored = Table.CellText(c, r);
                    if (Stored.empty()) continue;
                    std::string Text = Recode(Stored, kShortStringMax);
                    if (Text == Stored) continue;
                    Table.SetCell(c, r, Text);
                    CellsChanged = true;
                }
        } catch (...) {
            Table.OnChange = std::move(Notify);
            throw;
        }
        Table.OnChange = std::move(Notify);
    }
    FColumns = std::move(Columns);
    FCommonHeader = std::move(Header);
    Comment = std::move(NewComment);
    Id = std::move(NewId);
    FCodec = &To;
    if (CellsChanged && FStringTable->OnChange) FStringTable->OnChange(FStringTable.get());
}

} // namespace qvt

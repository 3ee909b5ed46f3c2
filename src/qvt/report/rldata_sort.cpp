// Sorting a report by its encoding's rules or by a locale's collation. The classic case (a
// Windows-1252 report without a collation) is the string table's own comb sort, with its order
// of comparisons and its progress. The others compute each row's key once (the folded UTF-8
// text, or the collation's sort key, made once for each distinct text), on up to four threads
// when no application hook is asked, and order the rows by their keys' ranks, stably: rows with
// equal keys keep their order.
#include <algorithm>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qvt/report/collation.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/textfold.h"
#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

// The keys of a range of rows, in one buffer: row i's key is Bytes[Spans[i].first, + second).
// Rows with the same text share one key.
struct TKeyBlock {
    std::string Bytes;
    std::vector<std::pair<std::size_t, std::size_t>> Spans;
};

int CompareBytes(std::string_view A, std::string_view B) {
    const std::size_t Common = std::min(A.size(), B.size());
    const int Order = Common ? std::memcmp(A.data(), B.data(), Common) : 0;
    if (Order != 0) return Order;
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Dense ranks of the keys: equal keys share one, a smaller key has a smaller one.
std::vector<std::uint32_t> KeyRanks(const std::vector<std::string_view>& Keys) {
    std::unordered_map<std::string_view, std::uint32_t> Ids;
    Ids.reserve(Keys.size() / 4 + 16);
    std::vector<std::uint32_t> Id(Keys.size());
    std::vector<std::string_view> Distinct;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const auto [It, Added] = Ids.try_emplace(Keys[i], std::uint32_t(Distinct.size()));
        if (Added) Distinct.push_back(Keys[i]);
        Id[i] = It->second;
    }
    std::vector<std::uint32_t> Order(Distinct.size());
    for (std::size_t k = 0; k < Order.size(); ++k)
        Order[k] = std::uint32_t(k);
    std::sort(Order.begin(), Order.end(), [&](std::uint32_t A, std::uint32_t B) {
        return CompareBytes(Distinct[A], Distinct[B]) < 0;
    });
    std::vector<std::uint32_t> RankOf(Distinct.size());
    for (std::size_t k = 0; k < Order.size(); ++k)
        RankOf[Order[k]] = std::uint32_t(k);
    for (std::uint32_t& I : Id)
        I = RankOf[I];
    return Id;
}

} // namespace

void TRLData::SetSortCollation(const std::string& Locale) {
    if (Locale == SortCollation()) return;
    FCollation = Locale.empty() ? nullptr : std::make_shared<const TCollation>(Locale);
}

std::string TRLData::SortCollation() const {
    return FCollation ? FCollation->Locale() : std::string();
}

void TRLData::SortRows(int Col, int SecondCol, bool Ascending) {
    TStringArray& Table = *FStringTable;
    if (!FCollation && FCodec->Encoding == teWindows1252) {
        Table.SortByColumn(Col, SecondCol, Ascending);
        return;
    }
    if (Table.OnPercentDone) Table.OnPercentDone(&Table, 0);
    const int N = FNrOfRows;
    if (N > 1) SortRowsByKeys(Col, SecondCol, Ascending);
    if (Table.OnPercentDone) Table.OnPercentDone(&Table, 100);
}

void TRLData::SortRowsByKeys(int Col, int SecondCol, bool Ascending) {
    TStringArray& Table = *FStringTable;
    const auto N = static_cast<std::size_t>(FNrOfRows);
    // The table's hook, as its own sort asks it (the data object's or an owner's relay).
    const bool Hooked =
        Table.OnBeforeSortExchange && (!Table.SortKeyHookActive || Table.SortKeyHookActive());
    const bool Utf8 = FCodec->Encoding == teUtf8;
    const bool HasSecond = SecondCol > 0 && SecondCol <= FNrOfColumns;
    const bool KeyInRange = Col >= 0 && Col <= FNrOfColumns;

    // Keys of rows [First, Last) of the current order, for column C, into Block.
    auto MakeKeys = [&](int C, std::size_t First, std::size_t Last, TKeyBlock& Block,
                        const TCollation* Collation) {
        std::string Hooked1, Utf8Text;
        // A collation key costs far more than a look-up, and reports repeat their texts (names,
        // places): each distinct stored text gets its key once. A column whose first few
        // thousand texts hardly repeat (numbers, mail addresses) is keyed without looking. Hooked
        // texts are not kept (the hook may answer differently for the same text).
        std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> Known;
        bool Reuse = Collation && !Hooked;
        std::size_t Repeats = 0;
        constexpr std::size_t kTrial = 4096;
        Block.Spans.reserve(Last - First);
        for (std::size_t i = First; i < Last; ++i) {
            const std::string_view Stored = Table.CellText(C, int(i) + 1);
            if (Reuse && i - First == kTrial && Repeats < kTrial / 8) {
                Reuse = false;
                Known = {};
            }
            if (Reuse) {
                const auto Found = Known.find(Stored);
                if (Found != Known.end()) {
                    ++Repeats;
                    Block.Spans.push_back(Found->second);
                    continue;
                }
            }
            std::string_view Text = Stored;
            if (Hooked) {
                const std::string In(Text);
                Hooked1 = In;
                Table.OnBeforeSortExchange(&Table, In, Hooked1);
                Text = Hooked1;
            }
            const std::size_t Start = Block.Bytes.size();
            if (Collation) {
                if (!Utf8) {
                    Utf8Text = Win1252ToUtf8(Text);
                    Text = Utf8Text;
                }
                Collation->AppendSortKey(Block.Bytes, Text);
            } else {
                AppendFolded(Block.Bytes, Text, {teUtf8, false, false});
            }
            Block.Spans.emplace_back(Start, Block.Bytes.size() - Start);
            if (Reuse) Known.emplace(Stored, Block.Spans.back());
        }
    };
    // Every key of a column, in blocks made side by side; the hook, being the application's,
    // is asked on this thread only.
    auto ColumnKeys = [&](int C, std::vector<std::string_view>& Keys,
                          std::vector<TKeyBlock>& Blocks) {
        Keys.resize(N);
        if (C < 0 || C > FNrOfColumns) return; // every key empty
        const std::size_t Threads = Hooked ? 1 : std::clamp<std::size_t>(N / 50000, 1, 4);
        Blocks.assign(Threads, {});
        std::vector<std::unique_ptr<TCollation>> Copies;
        for (std::size_t t = 0; t < Threads; ++t)
            Copies.push_back(FCollation ? std::make_unique<TCollation>(*FCollation) : nullptr);
        auto Range = [&](std::size_t t) {
            return std::make_pair(N * t / Threads, N * (t + 1) / Threads);
        };
        std::vector<std::thread> Workers;
        for (std::size_t t = 1; t < Threads; ++t)
            Workers.emplace_back([&, t] {
                MakeKeys(C, Range(t).first, Range(t).second, Blocks[t], Copies[t].get());
            });
        MakeKeys(C, Range(0).first, Range(0).second, Blocks[0], Copies[0].get());
        for (std::thread& W : Workers)
            W.join();
        for (std::size_t t = 0; t < Threads; ++t) {
            std::size_t Row = Range(t).first;
            for (const auto& [Start, Length] : Blocks[t].Spans)
                Keys[Row++] = std::string_view(Blocks[t].Bytes).substr(Start, Length);
        }
    };

    std::vector<std::string_view> Keys, Seconds;
    std::vector<TKeyBlock> KeyBlocks, SecondBlocks;
    if (KeyInRange)
        ColumnKeys(Col, Keys, KeyBlocks);
    else
        Keys.resize(N);
    if (HasSecond) ColumnKeys(SecondCol, Seconds, SecondBlocks);

    // Each distinct key gets its rank among all keys once; the rows are then ordered by their
    // ranks, which compare as numbers: reports repeat their texts (names, places), and the
    // comparisons of the sort touch no key bytes at all.
    std::vector<std::uint32_t> Ranks = KeyRanks(Keys);
    std::vector<std::uint32_t> SecondRanks =
        HasSecond ? KeyRanks(Seconds) : std::vector<std::uint32_t>();
    struct TEntry {
        std::uint32_t Rank, Second;
        std::uint32_t Row; // from 0, in the order before the sort
    };
    std::vector<TEntry> Entries(N);
    for (std::size_t i = 0; i < N; ++i)
        Entries[i] = {Ranks[i], HasSecond ? SecondRanks[i] : 0u, std::uint32_t(i)};
    std::vector<std::uint32_t>().swap(Ranks);
    std::vector<std::uint32_t>().swap(SecondRanks);
    if (Ascending)
        std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
            return A.Rank != B.Rank ? A.Rank < B.Rank : A.Second < B.Second;
        });
    else
        std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
            return A.Rank != B.Rank ? A.Rank > B.Rank : A.Second > B.Second;
        });

    std::vector<std::int32_t> Physical(N);
    for (std::size_t i = 0; i < N; ++i)
        Physical[i] = Table.GetRowIndex(int(i) + 1);
    // Announced as the table's own sorts announce theirs, with the old order still readable, so
    // that an item model moves its persistent indexes instead of resetting.
    if (Table.OnBeforeReorder) Table.OnBeforeReorder(&Table);
    for (std::size_t i = 0; i < N; ++i)
        Table.SetRowIndex(int(i) + 1, Physical[Entries[i].Row]);
    if (Table.OnChange) Table.OnChange(&Table);
}

} // namespace qvt

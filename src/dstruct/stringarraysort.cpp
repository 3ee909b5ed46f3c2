// Sorting of the string table: a comb sort over the row order.
//
// The order of comparisons, the exchanges and the progress values are fixed by the algorithm,
// so two implementations share them exactly:
//   - with a sort-key hook, every comparison asks the hook for its keys afresh;
//   - without one, the keys are the stored texts, which cannot change during the sort, so they
//     are looked up once per row and compared in place, with a folded 16-byte prefix that
//     decides most comparisons without touching the pages.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "dstruct/stringarray.h"
#include "platform/shortstring.h"

namespace qvt {

namespace {

constexpr std::int64_t NextGap(std::int64_t Gap) {
    const std::int64_t Next = Gap * 10 / 13;
    return Next == 0 ? 1 : Next;
}

// The number of comparisons a run of passes down to gap 1 makes, plus one more pass: the
// denominator of the progress values.
std::int64_t WorkEstimate(std::int64_t Rows) {
    std::int64_t Total = 0, Gap = Rows;
    do {
        Gap = NextGap(Gap);
        Total += Rows - Gap;
    } while (Gap != 1);
    return Total + Rows;
}

int Percent(std::int64_t Done, std::int64_t Work) {
    return static_cast<int>(std::nearbyint(double(Done) / double(Work) * 100.0));
}

// Texts compare by their folded character codes; a proper prefix is the smaller one.
int CompareFolded(const std::uint8_t* A, std::size_t LengthA, const std::uint8_t* B,
                  std::size_t LengthB) {
    const std::size_t Common = std::min(LengthA, LengthB);
    for (std::size_t i = 0; i < Common; ++i) {
        const auto Ca = static_cast<std::uint8_t>(LowerAZ(char(A[i])));
        const auto Cb = static_cast<std::uint8_t>(LowerAZ(char(B[i])));
        if (Ca != Cb) return Ca < Cb ? -1 : 1;
    }
    return LengthA == LengthB ? 0 : (LengthA < LengthB ? -1 : 1);
}

int CompareFolded(const std::string& A, const std::string& B) {
    return CompareFolded(reinterpret_cast<const std::uint8_t*>(A.data()), A.size(),
                         reinterpret_cast<const std::uint8_t*>(B.data()), B.size());
}

// The passes of the comb sort over Rows entries counted from 0: ExchangeIfOutOfOrder(i, i + gap)
// exchanges a pair that is out of order and says whether it did; PassDone(comparisons so far)
// follows every pass. The last pass has gap 1 and exchanges nothing.
template <class TExchange, class TPassDone>
void CombSort(std::int64_t Rows, TExchange&& ExchangeIfOutOfOrder, TPassDone&& PassDone) {
    std::int64_t Gap = Rows, Comparisons = 0;
    bool Exchanged;
    do {
        Gap = NextGap(Gap);
        Exchanged = false;
        for (std::int64_t i = 0; i + Gap < Rows; ++i)
            if (ExchangeIfOutOfOrder(std::size_t(i), std::size_t(i + Gap))) Exchanged = true;
        Comparisons += Rows - Gap;
        PassDone(Comparisons);
    } while (Gap != 1 || Exchanged);
}

bool ShouldExchange(int Order, bool Ascending) {
    return Ascending ? Order > 0 : Order < 0;
}

// A row's keys for the fast path. The entries that the passes move hold the first 16 folded
// characters of the key (big-endian, zero-padded) and its length, which decide nearly every
// comparison; the rest of a row's keys waits in a side table, so that each pass streams as few
// bytes as possible.
struct TSortEntry {
    std::uint64_t Prefix[2];
    std::uint32_t Index; // into the side table
    std::uint8_t Length;
};

struct TSortRow {
    const std::uint8_t* Key; // length-prefixed; an empty cell points at Empty
    const std::uint8_t* Second;
    std::int32_t PhysRow;
};

const std::uint8_t Empty[1] = {0};

std::uint64_t FoldedPrefix(const std::uint8_t* Text, int From) {
    std::uint64_t Prefix = 0;
    const int Length = Text[0];
    for (int i = From; i < From + 8; ++i) {
        const std::uint8_t C =
            i < Length ? static_cast<std::uint8_t>(LowerAZ(char(Text[1 + i]))) : 0;
        Prefix = (Prefix << 8) | C;
    }
    return Prefix;
}

int CompareEntries(const TSortEntry& A, const TSortEntry& B, const TSortRow* Rows, bool HasSecond) {
    int Order = 0;
    bool Decided = false;
    for (int Part = 0; Part < 2 && !Decided; ++Part) {
        if (A.Prefix[Part] != B.Prefix[Part]) {
            Order = A.Prefix[Part] < B.Prefix[Part] ? -1 : 1;
            Decided = true;
        } else if (std::min(A.Length, B.Length) <= 8 * (Part + 1)) {
            // A text that ends inside equal prefixes is a prefix of the other (its padding
            // equals the other's characters there), so the lengths decide.
            Order = A.Length == B.Length ? 0 : (A.Length < B.Length ? -1 : 1);
            Decided = true;
        }
    }
    if (!Decided)
        Order = CompareFolded(Rows[A.Index].Key + 17, std::size_t(A.Length - 16),
                              Rows[B.Index].Key + 17, std::size_t(B.Length - 16));
    if (Order != 0 || !HasSecond) return Order;
    const std::uint8_t* SecondA = Rows[A.Index].Second;
    const std::uint8_t* SecondB = Rows[B.Index].Second;
    return CompareFolded(SecondA + 1, SecondA[0], SecondB + 1, SecondB[0]);
}

} // namespace

std::string TStringArray::SortKey(int Col, int Row) const {
    std::string Key = GetCell(Col, Row);
    if (OnBeforeSortExchange) {
        std::string Out = Key;
        OnBeforeSortExchange(const_cast<TStringArray*>(this), Key, Out);
        return Out;
    }
    return Key;
}

void TStringArray::SortByColumn(int Col, int SecondCol, bool Ascending) {
    if (OnPercentDone) OnPercentDone(this, 0);
    const std::int64_t Work = WorkEstimate(FNrOfRows);
    if (FNrOfRows > 1) {
        if (OnBeforeSortExchange || !SortFast(Col, SecondCol, Ascending, Work))
            SortWithHook(Col, SecondCol, Ascending, Work);
        OrderChanged();
        Changed();
    }
    if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::SortWithHook(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    CombSort(
        FNrOfRows,
        [&](std::size_t Low, std::size_t High) {
            const int A = int(Low) + 1, B = int(High) + 1;
            int Order = CompareFolded(SortKey(Col, A), SortKey(Col, B));
            if (Order == 0 && SecondCol > 0)
                Order = CompareFolded(SortKey(SecondCol, A), SortKey(SecondCol, B));
            if (!ShouldExchange(Order, Ascending)) return false;
            std::swap(FRowOrder[Low], FRowOrder[High]);
            return true;
        },
        [&](std::int64_t Comparisons) {
            if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
        });
}

bool TStringArray::SortFast(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    std::vector<TSortEntry> Entries;
    std::vector<TSortRow> Rows;
    try {
        Entries.resize(static_cast<std::size_t>(FNrOfRows));
        Rows.resize(static_cast<std::size_t>(FNrOfRows));
    } catch (const std::bad_alloc&) {
        return false; // no room for the keys: sort through the slow path instead
    }
    const bool KeyInRange = Col >= 0 && Col <= FNrOfColumns;
    const bool HasSecond = SecondCol > 0;
    const bool SecondInRange = HasSecond && SecondCol <= FNrOfColumns;
    auto TextOf = [this](int C, int PhysRow) {
        const std::uint32_t Handle = FHandles[Slot(C, PhysRow)];
        return Handle ? TextAt(Handle) : Empty;
    };
    for (int r = 0; r < FNrOfRows; ++r) {
        TSortRow& Row = Rows[std::size_t(r)];
        Row.PhysRow = FRowOrder[r];
        Row.Key = KeyInRange ? TextOf(Col, Row.PhysRow) : Empty;
        Row.Second = SecondInRange ? TextOf(SecondCol, Row.PhysRow) : Empty;
        TSortEntry& E = Entries[std::size_t(r)];
        E.Prefix[0] = FoldedPrefix(Row.Key, 0);
        E.Prefix[1] = FoldedPrefix(Row.Key, 8);
        E.Index = static_cast<std::uint32_t>(r);
        E.Length = Row.Key[0];
    }

    TSortEntry* const Entry = Entries.data();
    CombSort(
        FNrOfRows,
        [&](std::size_t Low, std::size_t High) {
            if (!ShouldExchange(CompareEntries(Entry[Low], Entry[High], Rows.data(), HasSecond),
                                Ascending))
                return false;
            std::swap(Entry[Low], Entry[High]);
            return true;
        },
        [&](std::int64_t Comparisons) {
            if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
        });

    for (int r = 0; r < FNrOfRows; ++r)
        FRowOrder[r] = Rows[Entries[std::size_t(r)].Index].PhysRow;
    return true;
}

} // namespace qvt

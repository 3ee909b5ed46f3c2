// Sorting of the string table: a comb sort over the row order.
//
// The order of comparisons, the exchanges and the progress values are fixed by the algorithm,
// so two implementations share them exactly:
//   - with a sort-key hook, every comparison asks the hook for its keys afresh;
//   - without one, the keys are the stored texts, which cannot change during the sort, so they
//     are looked up once per row and compared in place, with a folded 8-byte prefix that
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

bool ShouldExchange(int Order, bool Ascending) {
    return Ascending ? Order > 0 : Order < 0;
}

// A row's keys for the fast path: length-prefixed texts (an empty cell points at Empty).
struct TSortEntry {
    std::uint64_t Prefix; // the first 8 folded characters, big-endian, zero-padded
    const std::uint8_t* Key;
    const std::uint8_t* Second;
    std::int32_t PhysRow;
};

const std::uint8_t Empty[1] = {0};

std::uint64_t FoldedPrefix(const std::uint8_t* Text) {
    std::uint64_t Prefix = 0;
    const int Length = Text[0];
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t C =
            i < Length ? static_cast<std::uint8_t>(LowerAZ(char(Text[1 + i]))) : 0;
        Prefix = (Prefix << 8) | C;
    }
    return Prefix;
}

int CompareEntries(const TSortEntry& A, const TSortEntry& B, bool HasSecond) {
    int Order;
    if (A.Prefix != B.Prefix)
        Order = A.Prefix < B.Prefix ? -1 : 1;
    else
        Order = CompareFolded(A.Key + 1, A.Key[0], B.Key + 1, B.Key[0]);
    if (Order != 0 || !HasSecond) return Order;
    return CompareFolded(A.Second + 1, A.Second[0], B.Second + 1, B.Second[0]);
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
        Changed();
    }
    if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::SortWithHook(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    const std::int64_t Rows = FNrOfRows;
    std::int64_t Gap = Rows, Comparisons = 0;
    bool Exchanged;
    do {
        Gap = NextGap(Gap);
        Exchanged = false;
        for (std::int64_t i = 1; i + Gap <= Rows; ++i) {
            const int A = static_cast<int>(i), B = static_cast<int>(i + Gap);
            int Order = CompareFolded(SortKey(Col, A), SortKey(Col, B));
            if (Order == 0 && SecondCol > 0)
                Order = CompareFolded(SortKey(SecondCol, A), SortKey(SecondCol, B));
            if (ShouldExchange(Order, Ascending)) {
                std::swap(FRowOrder[A - 1], FRowOrder[B - 1]);
                Exchanged = true;
            }
            ++Comparisons;
        }
        if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
    } while (Gap != 1 || Exchanged);
}

bool TStringArray::SortFast(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    std::vector<TSortEntry> Entries;
    try {
        Entries.resize(static_cast<std::size_t>(FNrOfRows));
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
        TSortEntry& E = Entries[std::size_t(r)];
        E.PhysRow = FRowOrder[r];
        E.Key = KeyInRange ? TextOf(Col, E.PhysRow) : Empty;
        E.Second = SecondInRange ? TextOf(SecondCol, E.PhysRow) : Empty;
        E.Prefix = FoldedPrefix(E.Key);
    }

    const std::int64_t Rows = FNrOfRows;
    std::int64_t Gap = Rows, Comparisons = 0;
    bool Exchanged;
    do {
        Gap = NextGap(Gap);
        Exchanged = false;
        const std::size_t Pairs = static_cast<std::size_t>(Rows - Gap);
        TSortEntry* Low = Entries.data();
        TSortEntry* High = Entries.data() + Gap;
        for (std::size_t i = 0; i < Pairs; ++i) {
            if (ShouldExchange(CompareEntries(Low[i], High[i], HasSecond), Ascending)) {
                std::swap(Low[i], High[i]);
                Exchanged = true;
            }
        }
        Comparisons += static_cast<std::int64_t>(Pairs);
        if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
    } while (Gap != 1 || Exchanged);

    for (int r = 0; r < FNrOfRows; ++r)
        FRowOrder[r] = Entries[std::size_t(r)].PhysRow;
    return true;
}

} // namespace qvt

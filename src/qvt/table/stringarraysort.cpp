// Sorting of the string table: a comb sort over the row order.
//
// The order of comparisons, the exchanges and the progress values are fixed by the algorithm,
// so two implementations share them exactly:
//   - with a sort-key hook, every comparison asks the hook for its keys afresh;
//   - without one, the keys are the stored texts, which cannot change during the sort, so they
//     are looked up once per row and compared in place, with a folded 16-byte prefix that
//     decides most comparisons without touching the pages.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "qvt/platform/shortstring.h"
#include "qvt/table/stringarray.h"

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

// Not limited to 100: passes beyond the estimate report more. Only a value beyond the range of
// int, which no real table reaches, is held at its end.
int Percent(std::int64_t Done, std::int64_t Work) {
    const double Value = std::nearbyint(double(Done) / double(Work) * 100.0);
    return Value >= double(INT_MAX) ? INT_MAX : static_cast<int>(Value);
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
// follows every pass. The last pass has gap 1 and exchanges nothing. Ahead(i, i + gap) is told
// the pair that comes kAhead comparisons later, so that its keys can be fetched in time.
constexpr std::int64_t kAhead = 16;

template <class TExchange, class TPassDone, class TAhead>
void CombSort(std::int64_t Rows, TExchange&& ExchangeIfOutOfOrder, TPassDone&& PassDone,
              TAhead&& Ahead) {
    std::int64_t Gap = Rows, Comparisons = 0;
    bool Exchanged;
    do {
        Gap = NextGap(Gap);
        Exchanged = false;
        for (std::int64_t i = 0; i + Gap < Rows; ++i) {
            if (i + kAhead + Gap < Rows)
                Ahead(std::size_t(i + kAhead), std::size_t(i + kAhead + Gap));
            if (ExchangeIfOutOfOrder(std::size_t(i), std::size_t(i + Gap))) Exchanged = true;
        }
        Comparisons += Rows - Gap;
        PassDone(Comparisons);
    } while (Gap != 1 || Exchanged);
}

template <class TExchange, class TPassDone>
void CombSort(std::int64_t Rows, TExchange&& ExchangeIfOutOfOrder, TPassDone&& PassDone) {
    CombSort(Rows, ExchangeIfOutOfOrder, PassDone, [](std::size_t, std::size_t) {});
}

bool ShouldExchange(int Order, bool Ascending) {
    return Ascending ? Order > 0 : Order < 0;
}

// A row's keys for the fast path. The entries that the passes move hold the first 16 folded
// characters of the key (big-endian, zero-padded) and its length, which decide nearly every
// comparison; the rest of a row's key waits in a side table, so that each pass streams as few
// bytes as possible.
struct TSortEntry {
    std::uint64_t Prefix[2];
    std::uint32_t Index; // into the side table
    std::uint8_t Length;
};

// With a tie-break column the entry also carries the rank of the row's second key among all
// second keys (equal texts share a rank), so that a tie on the first key is decided without
// looking up a text: nearly every comparison of such a sort is one.
struct TTieBreakEntry : TSortEntry {
    std::uint32_t SecondRank;
};

struct TSortRow {
    const std::uint8_t* Key; // length-prefixed; an empty cell points at Empty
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

int CompareEntries(const TSortEntry& A, const TSortEntry& B, const TSortRow* Rows) {
    for (int Part = 0; Part < 2; ++Part) {
        if (A.Prefix[Part] != B.Prefix[Part]) return A.Prefix[Part] < B.Prefix[Part] ? -1 : 1;
        // A text that ends inside equal prefixes is a prefix of the other (its padding equals
        // the other's characters there), so the lengths decide.
        if (std::min(A.Length, B.Length) <= 8 * (Part + 1))
            return A.Length == B.Length ? 0 : (A.Length < B.Length ? -1 : 1);
    }
    return CompareFolded(Rows[A.Index].Key + 17, std::size_t(A.Length - 16), Rows[B.Index].Key + 17,
                         std::size_t(B.Length - 16));
}

int CompareEntries(const TTieBreakEntry& A, const TTieBreakEntry& B, const TSortRow* Rows) {
    const int Order = CompareEntries(static_cast<const TSortEntry&>(A), B, Rows);
    if (Order != 0) return Order;
    return A.SecondRank == B.SecondRank ? 0 : (A.SecondRank < B.SecondRank ? -1 : 1);
}

// Dense ranks of the texts: equal texts (folded) share a rank, a smaller text has a smaller one.
// Raises std::bad_alloc.
std::vector<std::uint32_t> FoldedRanks(const std::vector<const std::uint8_t*>& Texts) {
    struct TKey {
        std::uint64_t Prefix;
        std::uint32_t Index;
        std::uint8_t Length;
    };
    std::vector<TKey> Keys(Texts.size());
    for (std::size_t i = 0; i < Texts.size(); ++i)
        Keys[i] = {FoldedPrefix(Texts[i], 0), std::uint32_t(i), Texts[i][0]};
    auto Compare = [&](const TKey& A, const TKey& B) {
        if (A.Prefix != B.Prefix) return A.Prefix < B.Prefix ? -1 : 1;
        // Equal prefixes: a text that ends inside them is decided by the lengths, without
        // reading the texts (most keys of a column of names are that short).
        if (std::min(A.Length, B.Length) <= 8)
            return A.Length == B.Length ? 0 : (A.Length < B.Length ? -1 : 1);
        const std::uint8_t* Ta = Texts[A.Index];
        const std::uint8_t* Tb = Texts[B.Index];
        return CompareFolded(Ta + 9, std::size_t(Ta[0] - 8), Tb + 9, std::size_t(Tb[0] - 8));
    };
    std::sort(Keys.begin(), Keys.end(),
              [&](const TKey& A, const TKey& B) { return Compare(A, B) < 0; });
    std::vector<std::uint32_t> Ranks(Texts.size());
    std::uint32_t Rank = 0;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        if (i > 0 && Compare(Keys[i - 1], Keys[i]) != 0) ++Rank;
        Ranks[Keys[i].Index] = Rank;
    }
    return Ranks;
}

} // namespace

void TStringArray::SortByColumn(int Col, int SecondCol, bool Ascending) {
    if (OnPercentDone) OnPercentDone(this, 0);
    const std::int64_t Work = WorkEstimate(FNrOfRows);
    if (FNrOfRows > 1) {
        BeforeReorder();
        if (SortHooked() || !SortFast(Col, SecondCol, Ascending, Work))
            SortWithHook(Col, SecondCol, Ascending, Work);
        OrderChanged();
        Changed();
    }
    if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::SortWithHook(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    const std::size_t N = static_cast<std::size_t>(FNrOfRows);
    const bool HasSecond = SecondCol > 0;
    // A column outside the table reads "" for every row: its handles are all 0.
    const bool KeyInRange = Col >= 0 && Col <= FNrOfColumns;
    const bool SecondInRange = HasSecond && SecondCol <= FNrOfColumns;
    auto TextOf = [this](std::uint32_t Handle) { return Handle ? TextAt(Handle) : Empty; };
    auto HandleOf = [this](bool InRange, int C, std::size_t Low) {
        return InRange ? FHandles[Slot(C, FRowOrder[Low])] : 0u;
    };
    std::string In, KeyA, KeyB;
    // The key of a text, through the hook when one is assigned (this path also serves a sort
    // without one that found no room for the fast path's arrays). The buffers are reused, so
    // that a sort allocates nothing per key.
    auto Ask = [&](const std::uint8_t* Text, std::string& Key) {
        Key.assign(reinterpret_cast<const char*>(Text + 1), Text[0]);
        if (OnBeforeSortExchange) {
            In.assign(Key);
            OnBeforeSortExchange(this, In, Key);
        }
    };
    const auto PassDone = [&](std::int64_t Comparisons) {
        if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
    };
    auto Passes = [&](auto&& KeyText, auto&& SecondText, auto&& Exchange, auto&& Ahead) {
        CombSort(
            FNrOfRows,
            [&](std::size_t Low, std::size_t High) {
                Ask(KeyText(Low), KeyA);
                Ask(KeyText(High), KeyB);
                int Order = CompareFolded(KeyA, KeyB);
                if (Order == 0 && HasSecond) {
                    Ask(SecondText(Low), KeyA);
                    Ask(SecondText(High), KeyB);
                    Order = CompareFolded(KeyA, KeyB);
                }
                if (!ShouldExchange(Order, Ascending)) return false;
                Exchange(Low, High);
                return true;
            },
            PassDone, Ahead);
    };

    // The handles of the rows' keys, resolved once and moved along with the row order, so that
    // a pass reads them in sequence and can fetch the texts of the pairs ahead: the texts
    // themselves lie scattered over the pages once the rows are mixed.
    std::vector<std::uint32_t> Keys, Seconds;
    try {
        Keys.resize(N);
        if (SecondInRange) Seconds.resize(N);
    } catch (const std::bad_alloc&) {
        // No room for them: look every handle up through the row order instead.
        Passes(
            [&](std::size_t Low) { return TextOf(HandleOf(KeyInRange, Col, Low)); },
            [&](std::size_t Low) { return TextOf(HandleOf(SecondInRange, SecondCol, Low)); },
            [&](std::size_t Low, std::size_t High) { std::swap(FRowOrder[Low], FRowOrder[High]); },
            [](std::size_t, std::size_t) {});
        return;
    }
    for (std::size_t r = 0; r < N; ++r) {
        Keys[r] = HandleOf(KeyInRange, Col, r);
        if (SecondInRange) Seconds[r] = HandleOf(true, SecondCol, r);
    }
    Passes([&](std::size_t Low) { return TextOf(Keys[Low]); },
           [&](std::size_t Low) { return SecondInRange ? TextOf(Seconds[Low]) : Empty; },
           [&](std::size_t Low, std::size_t High) {
               std::swap(Keys[Low], Keys[High]);
               if (SecondInRange) std::swap(Seconds[Low], Seconds[High]);
               std::swap(FRowOrder[Low], FRowOrder[High]);
           },
           [&](std::size_t Low, std::size_t High) {
               __builtin_prefetch(TextOf(Keys[Low]));
               __builtin_prefetch(TextOf(Keys[High]));
           });
}

namespace {

// The comb sort of the fast path over prepared entries; writes the resulting row order.
template <class TEntry>
void SortEntries(std::vector<TEntry>& Entries, const std::vector<TSortRow>& Rows, bool Ascending,
                 std::int32_t* RowOrder, const std::function<void(std::int64_t)>& PassDone) {
    TEntry* const Entry = Entries.data();
    CombSort(
        std::int64_t(Entries.size()),
        [&](std::size_t Low, std::size_t High) {
            if (!ShouldExchange(CompareEntries(Entry[Low], Entry[High], Rows.data()), Ascending))
                return false;
            std::swap(Entry[Low], Entry[High]);
            return true;
        },
        PassDone);
    for (std::size_t r = 0; r < Entries.size(); ++r)
        RowOrder[r] = Rows[Entries[r].Index].PhysRow;
}

} // namespace

bool TStringArray::SortFast(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    const bool KeyInRange = Col >= 0 && Col <= FNrOfColumns;
    // A tie-break column outside the table reads "" for every row: all ties stay ties.
    const bool HasSecond = SecondCol > 0 && SecondCol <= FNrOfColumns;
    auto TextOf = [this](int C, int PhysRow) {
        const std::uint32_t Handle = FHandles[Slot(C, PhysRow)];
        return Handle ? TextAt(Handle) : Empty;
    };
    const auto PassDone = [&](std::int64_t Comparisons) {
        if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
    };
    const std::size_t N = static_cast<std::size_t>(FNrOfRows);
    std::vector<TSortRow> Rows;
    std::vector<TSortEntry> Plain;
    std::vector<TTieBreakEntry> Tied;
    std::vector<std::uint32_t> Ranks;
    try {
        Rows.resize(N);
        if (HasSecond) {
            std::vector<const std::uint8_t*> Seconds(N);
            for (std::size_t r = 0; r < N; ++r)
                Seconds[r] = TextOf(SecondCol, FRowOrder[r]);
            Ranks = FoldedRanks(Seconds);
            Tied.resize(N);
        } else {
            Plain.resize(N);
        }
    } catch (const std::bad_alloc&) {
        return false; // no room for the keys: sort through the slow path instead
    }
    auto Prepare = [&](TSortEntry& E, std::size_t r) {
        TSortRow& Row = Rows[r];
        Row.PhysRow = FRowOrder[r];
        Row.Key = KeyInRange ? TextOf(Col, Row.PhysRow) : Empty;
        E.Prefix[0] = FoldedPrefix(Row.Key, 0);
        E.Prefix[1] = FoldedPrefix(Row.Key, 8);
        E.Index = static_cast<std::uint32_t>(r);
        E.Length = Row.Key[0];
    };
    if (HasSecond) {
        for (std::size_t r = 0; r < N; ++r) {
            Prepare(Tied[r], r);
            Tied[r].SecondRank = Ranks[r];
        }
        SortEntries(Tied, Rows, Ascending, FRowOrder.data(), PassDone);
    } else {
        for (std::size_t r = 0; r < N; ++r)
            Prepare(Plain[r], r);
        SortEntries(Plain, Rows, Ascending, FRowOrder.data(), PassDone);
    }
    return true;
}

// ==== Stable sort ==============================================================================

namespace {

// A row's keys for the stable sort: the value class (0 a value, 1 a text), the value, the rank
// of its text among all the column's texts and that of its tie-break text, so that a comparison
// reads no text.
struct TStableEntry {
    double Value;
    std::uint32_t Rank;
    std::uint32_t SecondRank;
    std::int32_t PhysRow;
    std::uint8_t Class;
};

// Below 0 when A goes before B in an ascending sort, 0 for equal keys; both of one class.
int CompareStable(const TStableEntry& A, const TStableEntry& B) {
    if (A.Class == 0) {
        if (A.Value != B.Value) return A.Value < B.Value ? -1 : 1;
    } else if (A.Rank != B.Rank) {
        return A.Rank < B.Rank ? -1 : 1;
    }
    return A.SecondRank == B.SecondRank ? 0 : (A.SecondRank < B.SecondRank ? -1 : 1);
}

} // namespace

void TStringArray::SortStable(int Col, int SecondCol, bool Ascending,
                              const TSortValueReader& ValueOf) {
    if (OnPercentDone) OnPercentDone(this, 0);
    const std::size_t N = static_cast<std::size_t>(FNrOfRows);
    if (N > 1) {
        BeforeReorder();
        const bool KeyInRange = Col >= 0 && Col <= FNrOfColumns;
        const bool HasSecond = SecondCol > 0 && SecondCol <= FNrOfColumns;
        const bool Hooked = SortHooked();
        // Hooked keys are held here, length-prefixed like the pages' texts.
        std::vector<std::uint8_t> HookedKeys;
        std::vector<std::size_t> HookedAt;
        std::string In, Key;
        auto StoreKey = [&](int C, std::size_t r) {
            Key.assign(CellText(C, int(r) + 1));
            In.assign(Key);
            OnBeforeSortExchange(this, In, Key);
            const std::string Short = ShortStr(Key);
            HookedAt.push_back(HookedKeys.size());
            HookedKeys.push_back(std::uint8_t(Short.size()));
            HookedKeys.insert(HookedKeys.end(), Short.begin(), Short.end());
        };
        auto TextOf = [this](int C, int PhysRow) {
            const std::uint32_t Handle = FHandles[Slot(C, PhysRow)];
            return Handle ? TextAt(Handle) : Empty;
        };
        std::vector<TStableEntry> Entries(N);
        std::vector<std::uint32_t> Ranks;
        if (HasSecond) {
            std::vector<const std::uint8_t*> Seconds(N);
            if (Hooked) {
                for (std::size_t r = 0; r < N; ++r)
                    StoreKey(SecondCol, r);
                for (std::size_t r = 0; r < N; ++r)
                    Seconds[r] = HookedKeys.data() + HookedAt[r];
            } else {
                for (std::size_t r = 0; r < N; ++r)
                    Seconds[r] = TextOf(SecondCol, FRowOrder[r]);
            }
            Ranks = FoldedRanks(Seconds);
            HookedKeys.clear();
            HookedAt.clear();
        }
        if (Hooked && KeyInRange) {
            for (std::size_t r = 0; r < N; ++r)
                StoreKey(Col, r);
        }
        std::vector<const std::uint8_t*> Texts(N);
        for (std::size_t r = 0; r < N; ++r)
            Texts[r] = !KeyInRange ? Empty
                       : Hooked    ? HookedKeys.data() + HookedAt[r]
                                   : TextOf(Col, FRowOrder[r]);
        std::vector<std::size_t> TextRows; // the entries without a value
        for (std::size_t r = 0; r < N; ++r) {
            TStableEntry& E = Entries[r];
            E.PhysRow = FRowOrder[r];
            E.SecondRank = HasSecond ? Ranks[r] : 0;
            E.Rank = 0;
            E.Value = 0;
            E.Class = 1;
            double Value = 0;
            const std::uint8_t* KeyText = Texts[r];
            if (ValueOf &&
                ValueOf(std::string_view(reinterpret_cast<const char*>(KeyText + 1), KeyText[0]),
                        Value) &&
                !std::isnan(Value)) {
                E.Value = Value;
                E.Class = 0;
            } else {
                TextRows.push_back(r);
            }
        }
        // Ranks only for the texts: a column of numbers has few or none.
        std::vector<const std::uint8_t*> RankedTexts(TextRows.size());
        for (std::size_t i = 0; i < TextRows.size(); ++i)
            RankedTexts[i] = Texts[TextRows[i]];
        const std::vector<std::uint32_t> TextRanks = FoldedRanks(RankedTexts);
        for (std::size_t i = 0; i < TextRows.size(); ++i)
            Entries[TextRows[i]].Rank = TextRanks[i];
        std::stable_sort(Entries.begin(), Entries.end(),
                         [Ascending](const TStableEntry& A, const TStableEntry& B) {
                             // Texts after values in either direction.
                             if (A.Class != B.Class) return A.Class < B.Class;
                             const int Order = CompareStable(A, B);
                             return Ascending ? Order < 0 : Order > 0;
                         });
        for (std::size_t r = 0; r < N; ++r)
            FRowOrder[r] = Entries[r].PhysRow;
        OrderChanged();
        Changed();
    }
    if (OnPercentDone) OnPercentDone(this, 100);
}

} // namespace qvt

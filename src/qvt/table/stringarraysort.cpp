// Sorting of the string table: a comb sort over the row order.
//
// The order of comparisons, the exchanges and the progress values are fixed by the algorithm,
// so two implementations share them exactly:
//   - with a sort-key hook, every comparison asks the hook for its keys afresh;
//   - without one, the keys are the stored texts, which cannot change during the sort, so each
//     row's key is ranked once beforehand (sortkeys.cpp) and the passes compare and move
//     four-byte ranks beside the row order, four pairs at a time where the gap allows.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qvt/platform/shortstring.h"
#include "qvt/table/sortkeys_p.h"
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

// The texts' comparison (sortkeys_p.h), also for std::string.
using qvt::CompareFolded;

int CompareFolded(const std::string& A, const std::string& B) {
    return CompareFolded(reinterpret_cast<const std::uint8_t*>(A.data()), A.size(),
                         reinterpret_cast<const std::uint8_t*>(B.data()), B.size());
}

// The passes of the comb sort over Rows entries counted from 0: Pass(gap) compares every pair
// (i, i + gap) in order of i, exchanges those out of order and says whether it exchanged any;
// PassDone(comparisons so far) follows every pass. The last pass has gap 1 and exchanges
// nothing.
template <class TPass, class TPassDone>
void CombPasses(std::int64_t Rows, TPass&& Pass, TPassDone&& PassDone) {
    std::int64_t Gap = Rows, Comparisons = 0;
    bool Exchanged;
    do {
        Gap = NextGap(Gap);
        Exchanged = Pass(Gap);
        Comparisons += Rows - Gap;
        PassDone(Comparisons);
    } while (Gap != 1 || Exchanged);
}

// The same, one pair at a time: ExchangeIfOutOfOrder(i, i + gap) exchanges a pair that is out
// of order and says whether it did. Ahead(i, i + gap) is told the pair that comes kAhead
// comparisons later, so that its keys can be fetched in time.
constexpr std::int64_t kAhead = 16;

template <class TExchange, class TPassDone, class TAhead>
void CombSort(std::int64_t Rows, TExchange&& ExchangeIfOutOfOrder, TPassDone&& PassDone,
              TAhead&& Ahead) {
    CombPasses(
        Rows,
        [&](std::int64_t Gap) {
            bool Exchanged = false;
            for (std::int64_t i = 0; i + Gap < Rows; ++i) {
                if (i + kAhead + Gap < Rows)
                    Ahead(std::size_t(i + kAhead), std::size_t(i + kAhead + Gap));
                if (ExchangeIfOutOfOrder(std::size_t(i), std::size_t(i + Gap))) Exchanged = true;
            }
            return Exchanged;
        },
        PassDone);
}

bool ShouldExchange(int Order, bool Ascending) {
    return Ascending ? Order > 0 : Order < 0;
}

const std::uint8_t Empty[1] = {0};

#if defined(__SSE2__)
// Four pairs (Low[k], High[k]) of ranks with their row order entries, exchanged where out of
// order; whether any was. The pairs do not overlap (the gap is at least 4), so all four are
// taken at once.
template <bool Ascending>
__m128i ExchangeFour(std::int32_t* RankLow, std::int32_t* RankHigh, std::int32_t* OrderLow,
                     std::int32_t* OrderHigh) {
    const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(RankLow));
    const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(RankHigh));
    const __m128i Out = Ascending ? _mm_cmpgt_epi32(A, B) : _mm_cmplt_epi32(A, B);
    const __m128i Oa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(OrderLow));
    const __m128i Ob = _mm_loadu_si128(reinterpret_cast<const __m128i*>(OrderHigh));
    auto Pick = [&](__m128i Keep, __m128i Take) {
        return _mm_or_si128(_mm_andnot_si128(Out, Keep), _mm_and_si128(Out, Take));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(RankLow), Pick(A, B));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(RankHigh), Pick(B, A));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(OrderLow), Pick(Oa, Ob));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(OrderHigh), Pick(Ob, Oa));
    return Out;
}
constexpr std::size_t kAtOnce = 4;
#endif

// One pass of the comb sort over the ranks and the row order side by side. Taking four pairs
// at once gives the same result as one at a time: a pair never reads what another pair of its
// four writes when the gap is at least 4.
template <bool Ascending>
bool RankPass(std::int32_t* Rank, std::int32_t* Order, std::size_t Rows, std::size_t Gap) {
    const std::size_t Pairs = Rows - Gap;
    bool Any = false;
    std::size_t i = 0;
#if defined(__SSE2__)
    if (Gap >= kAtOnce) {
        __m128i Out = _mm_setzero_si128();
        for (; i + kAtOnce <= Pairs; i += kAtOnce)
            Out = _mm_or_si128(
                Out, ExchangeFour<Ascending>(Rank + i, Rank + i + Gap, Order + i, Order + i + Gap));
        Any = _mm_movemask_epi8(Out) != 0;
    }
#endif
    for (; i < Pairs; ++i) {
        const std::int32_t A = Rank[i], B = Rank[i + Gap];
        if (Ascending ? A > B : A < B) {
            Rank[i] = B;
            Rank[i + Gap] = A;
            std::swap(Order[i], Order[i + Gap]);
            Any = true;
        }
    }
    return Any;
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

bool TStringArray::SortFast(int Col, int SecondCol, bool Ascending, std::int64_t Work) {
    // A tie-break column outside the table reads "" for every row: all ties stay ties.
    const bool HasSecond = SecondCol > 0 && SecondCol <= FNrOfColumns;
    const TSortKeys Keys{FHandles.data(),
                         Width(),
                         FRowOrder.data(),
                         FPages.data(),
                         {Col, HasSecond ? SecondCol : -1},
                         HasSecond ? 2 : 1};
    const std::size_t N = static_cast<std::size_t>(FNrOfRows);
    // The sort's work space stays within a fifth of what the table holds, where the ranks and
    // their marks leave room for a cache; a table that holds little still gets a small one.
    const std::size_t Budget = MemoryUsed() / 5, Ranking = N * 4 + N / 8 + N / 16;
    const std::size_t CacheBytes =
        std::max<std::size_t>(Budget > Ranking ? Budget - Ranking : 0, std::size_t(1) << 17);
    std::vector<std::uint32_t> Ranks;
    try {
        RankSortKeys(Keys, N, CacheBytes, Ranks);
    } catch (const std::bad_alloc&) {
        return false; // no room for the ranks: sort through the slow path instead
    }
    auto* const Rank = reinterpret_cast<std::int32_t*>(Ranks.data());
    std::int32_t* const Order = FRowOrder.data();
    CombPasses(
        FNrOfRows,
        [&](std::int64_t Gap) {
            return Ascending ? RankPass<true>(Rank, Order, N, std::size_t(Gap))
                             : RankPass<false>(Rank, Order, N, std::size_t(Gap));
        },
        [&](std::int64_t Comparisons) {
            if (OnPercentDone) OnPercentDone(this, Percent(Comparisons, Work));
        });
    return true;
}

// ==== Stable sort ==============================================================================

namespace {

// The first eight folded characters of a text from From on, big-endian, zero-padded.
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

void TStringArray::SortByStoredRanks(int Col, int SecondCol, bool Ascending) {
    const std::size_t N = static_cast<std::size_t>(FNrOfRows);
    const TSortKeys Keys{FHandles.data(), Width(),          FRowOrder.data(),
                         FPages.data(),   {Col, SecondCol}, SecondCol >= 0 ? 2 : 1};
    std::vector<std::uint32_t> Ranks;
    RankSortKeys(Keys, N, std::max<std::size_t>(MemoryUsed() / 5, std::size_t(1) << 17), Ranks);
    // A stable counting sort: Starts[k] is where the rows of the k-th key in the sort's
    // direction begin; each rank then becomes its row's place, taken in row order, so equal
    // keys keep their order. The ranks are below N (at most 2^31 - 1), and so are the places.
    std::uint32_t Distinct = 0; // the number of distinct keys
    for (const std::uint32_t R : Ranks)
        Distinct = std::max(Distinct, R + 1);
    {
        std::vector<std::uint32_t> Starts(std::size_t(Distinct) + 1, 0);
        auto Slot = [&](std::uint32_t R) { return Ascending ? R : Distinct - 1 - R; };
        for (const std::uint32_t R : Ranks)
            ++Starts[std::size_t(Slot(R)) + 1];
        for (std::size_t k = 1; k <= Distinct; ++k)
            Starts[k] += Starts[k - 1];
        for (std::uint32_t& R : Ranks)
            R = Starts[Slot(R)]++;
    }
    std::vector<std::int32_t> Sorted(N);
    for (std::size_t r = 0; r < N; ++r)
        Sorted[Ranks[r]] = FRowOrder[r];
    std::copy(Sorted.begin(), Sorted.end(), FRowOrder.begin());
}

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
        // Without a hook and a value reader the stored texts are ranked as the default sort
        // ranks them, the tie-break column included, and the rows are counted into place by
        // rank: ranks are dense and below N, so no comparison sort is needed.
        if (!Hooked && !ValueOf) {
            SortByStoredRanks(Col, HasSecond ? SecondCol : -1, Ascending);
            OrderChanged();
            Changed();
            if (OnPercentDone) OnPercentDone(this, 100);
            return;
        }
        std::vector<TStableEntry> Entries(N);
        std::vector<std::uint32_t> Ranks;
        // The tie-break ranks on their own, for equal values and hooked keys; the stored
        // ranks below hold them for texts.
        if (HasSecond && (Hooked || ValueOf)) {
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
            E.SecondRank = Ranks.empty() ? 0 : Ranks[r];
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

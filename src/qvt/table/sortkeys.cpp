// Ranking the rows' keys in little room. The physical rows are ranked, which reads handles and
// pages in their stored order, and the ranks then follow the row order to the logical rows.
// The rank array first holds the rows in key order, sorted in place: buckets by the first two
// folded characters (counted, then filled), then each bucket through a small cache of 7-character
// prefixes, or, while it is larger than the cache, split further by its next character in place.
// Where the key changes along that order a bit is set; turning the order into each row's place in
// it (a permutation inverted in place) and counting the bits before that place gives the row's
// rank.
#include "qvt/table/sortkeys_p.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace qvt {

namespace {

const std::uint8_t kEmpty[1] = {0};

// The folded character at Depth of a length-prefixed text, plus 1; 0 once the text has ended,
// which sorts it before every text that goes on.
inline unsigned Digit(const std::uint8_t* Text, std::size_t Depth) {
    return Depth < Text[0] ? unsigned(std::uint8_t(LowerAZ(char(Text[1 + Depth])))) + 1 : 0;
}

// The cache's key of a text from From on: its next seven folded characters (big-endian,
// zero-padded past the end) and, in the low byte, how many characters it has from there, 8
// standing for more than seven. Keys compare as the texts do, except that two equal keys with
// a low byte of 8 leave the characters after the seventh to decide.
inline std::uint64_t CacheKey(const std::uint8_t* Text, std::size_t From) {
    std::uint64_t Key = 0;
    const std::size_t Length = Text[0];
    for (std::size_t i = From; i < From + 7; ++i) {
        const std::uint8_t C = i < Length ? std::uint8_t(LowerAZ(char(Text[1 + i]))) : 0;
        Key = (Key << 8) | C;
    }
    return (Key << 8) | std::min<std::size_t>(Length - From, 8);
}

constexpr unsigned kDigits = 257;           // an ended text, and 256 characters
constexpr std::uint32_t kPlaced = 1u << 31; // marks an entry moved in place
constexpr std::size_t kWithoutBuckets = 4096;
constexpr std::size_t kAhead = 16; // how far ahead a fill asks for a text

// Moving entries along the cycles of a permutation in place reads one scattered entry after
// another, each waiting for the one before. So the cycles are cut into stretches that start at
// every kStride-th entry (whose first value is saved, so that the stretch ending there may
// overwrite it), and kWalkers stretches are walked side by side, each asking for its next entry
// ahead. Cycles without a start are walked alone afterwards. Values stay below kPlaced; moved
// entries carry it.
constexpr std::size_t kStride = 64, kWalkers = 16;

// Order[place] = row becomes Order[row] = place | kPlaced.
void InvertInPlace(std::uint32_t* Order, std::size_t Rows) {
    std::vector<std::uint32_t> Saved((Rows + kStride - 1) / kStride);
    for (std::size_t s = 0; s < Saved.size(); ++s)
        Saved[s] = Order[s * kStride];
    struct TWalker {
        std::uint32_t Place, Row; // Order[Row] becomes Place
    } W[kWalkers];
    std::size_t Active = 0, Next = 0;
    auto Start = [&](TWalker& Walker) {
        if (Next == Saved.size()) return false;
        Walker = {std::uint32_t(Next * kStride), Saved[Next]};
        ++Next;
        return true;
    };
    while (Active < kWalkers && Start(W[Active]))
        ++Active;
    while (Active > 0) {
        for (std::size_t i = 0; i < Active;) {
            TWalker& Walker = W[i];
            if (Walker.Row % kStride == 0) { // the next stretch's start: saved already
                Order[Walker.Row] = Walker.Place | kPlaced;
                if (!Start(Walker)) Walker = W[--Active];
                continue;
            }
            const std::uint32_t Row = Order[Walker.Row];
            Order[Walker.Row] = Walker.Place | kPlaced;
            Walker = {Walker.Row, Row};
            __builtin_prefetch(Order + Row);
            ++i;
        }
    }
    for (std::size_t k = 0; k < Rows; ++k) {
        if (Order[k] & kPlaced) continue;
        std::uint32_t Place = std::uint32_t(k), Row = Order[k];
        for (;;) {
            const std::uint32_t After = Order[Row];
            Order[Row] = Place | kPlaced;
            if (Row == k) break;
            Place = Row;
            Row = After;
        }
    }
}

// Values[r] := Values[RowOrder[r] - 1] | kPlaced.
void GatherInPlace(std::uint32_t* Values, std::size_t Rows, const std::int32_t* RowOrder) {
    auto From = [RowOrder](std::size_t To) { return std::uint32_t(RowOrder[To] - 1); };
    std::vector<std::uint32_t> Saved((Rows + kStride - 1) / kStride);
    for (std::size_t s = 0; s < Saved.size(); ++s)
        Saved[s] = Values[s * kStride];
    struct TWalker {
        std::uint32_t To, From; // Values[To] takes Values[From]
    } W[kWalkers];
    std::size_t Active = 0, Next = 0;
    auto Start = [&](TWalker& Walker) {
        if (Next == Saved.size()) return false;
        Walker = {std::uint32_t(Next * kStride), From(Next * kStride)};
        ++Next;
        return true;
    };
    while (Active < kWalkers && Start(W[Active]))
        ++Active;
    while (Active > 0) {
        for (std::size_t i = 0; i < Active;) {
            TWalker& Walker = W[i];
            if (Walker.From % kStride == 0) { // a stretch's start: its value is saved
                Values[Walker.To] = Saved[Walker.From / kStride] | kPlaced;
                if (!Start(Walker)) Walker = W[--Active];
                continue;
            }
            Values[Walker.To] = Values[Walker.From] | kPlaced;
            Walker = {Walker.From, From(Walker.From)};
            __builtin_prefetch(Values + Walker.From);
            __builtin_prefetch(RowOrder + Walker.From);
            ++i;
        }
    }
    for (std::size_t r = 0; r < Rows; ++r) {
        if (Values[r] & kPlaced) continue;
        const std::uint32_t First = Values[r];
        std::size_t To = r;
        for (std::size_t F = From(To); F != r; F = From(To)) {
            Values[To] = Values[F] | kPlaced;
            To = F;
        }
        Values[To] = First | kPlaced;
    }
}

// A row of a group in the cache: the key of its text from the group's depth on (where all
// texts of the group agree before), and how many characters the text has from there.
struct TCached {
    std::uint64_t Key;
    std::uint32_t Pos; // physical row - 1
    std::uint8_t Rest;
};

class TRanker {
public:
    TRanker(const TSortKeys& Keys, std::size_t Rows, std::size_t CacheEntries, std::uint32_t* Order)
        : FKeys(Keys), FRows(Rows), FOrder(Order), FMarks(Rows / 64 + 1, 0),
          FCache(std::max<std::size_t>(std::min(CacheEntries, Rows), 2)) {
        // A column outside the table reads "" for every row.
        for (int Level = 0; Level < 2; ++Level) {
            const int Col = Level < Keys.Levels ? Keys.Cols[Level] : -1;
            FCols[Level] = Col >= 0 && std::size_t(Col) < Keys.Width ? Col : -1;
        }
    }

    void Run() {
        // Buckets pay for their two passes once sorting the rows at once costs more.
        if (FRows <= kWithoutBuckets) {
            std::iota(FOrder, FOrder + FRows, 0u);
            Group(0, FRows, 0, 0);
        } else {
            Buckets();
        }
        Ranks();
        if (FKeys.RowOrder) FollowRowOrder();
    }

private:
    // The key text of level Level of physical row Pos + 1.
    const std::uint32_t* HandleOf(int Level, std::uint32_t Pos) const {
        return FKeys.Handles + std::size_t(Pos) * FKeys.Width + std::size_t(FCols[Level]);
    }
    const std::uint8_t* Text(int Level, std::uint32_t Pos) const {
        if (FCols[Level] < 0) return kEmpty;
        const std::uint32_t Handle = *HandleOf(Level, Pos);
        if (Handle == 0) return kEmpty;
        return FKeys.Pages[(Handle >> 16) - 1].get() + ((Handle & 0xFFFF) - 1);
    }
    void Mark(std::size_t k) { FMarks[k >> 6] |= std::uint64_t(1) << (k & 63); }
    bool Marked(std::size_t k) const { return (FMarks[k >> 6] >> (k & 63)) & 1; }

    // The rows of the first level, counted into buckets by their first two characters.
    void Buckets() {
        auto Digit2 = [this](std::uint32_t Pos) {
            const std::uint8_t* T = Text(0, Pos);
            return Digit(T, 0) * kDigits + Digit(T, 1);
        };
        std::vector<std::uint32_t> Ends(kDigits * kDigits, 0);
        for (std::uint32_t Pos = 0; Pos < FRows; ++Pos)
            ++Ends[Digit2(Pos)];
        std::vector<std::uint32_t> Counts = Ends;
        std::uint32_t Sum = 0;
        for (std::uint32_t& E : Ends) {
            const std::uint32_t Count = E;
            E = Sum;
            Sum += Count;
        }
        for (std::uint32_t Pos = 0; Pos < FRows; ++Pos)
            FOrder[Ends[Digit2(Pos)]++] = Pos;
        for (unsigned d = 0; d < kDigits * kDigits; ++d) {
            if (Counts[d] == 0) continue;
            const std::size_t End = Ends[d], Begin = End - Counts[d];
            // A text of fewer than two characters has ended in its bucket: all are alike.
            if (d % kDigits == 0)
                Equal(Begin, End, 0);
            else
                Group(Begin, End, 0, 2);
        }
    }

    // Rows Begin .. End - 1 of the order, whose keys agree on level Level before Depth: sorts
    // them by that level's key and sets the marks from Begin to End.
    void Group(std::size_t Begin, std::size_t End, int Level, std::size_t Depth) {
        if (End - Begin == 1) {
            Mark(Begin);
        } else if (End - Begin <= FCache.size()) {
            Cached(Begin, End, Level, Depth);
        } else if (AllEqual(Begin, End, Level, Depth)) {
            Equal(Begin, End, Level);
        } else {
            Split(Begin, End, Level, Depth);
        }
    }

    // Rows whose keys of level Level are equal: the next level decides, if there is one.
    void Equal(std::size_t Begin, std::size_t End, int Level) {
        Mark(Begin);
        if (Level == 0 && FKeys.Levels > 1 && End - Begin > 1) Group(Begin, End, 1, 0);
    }

    bool AllEqual(std::size_t Begin, std::size_t End, int Level, std::size_t Depth) const {
        const std::uint8_t* First = Text(Level, FOrder[Begin]);
        for (std::size_t k = Begin + 1; k < End; ++k) {
            const std::uint8_t* T = Text(Level, FOrder[k]);
            if (T[0] != First[0] ||
                CompareFolded(T + 1 + Depth, T[0] - Depth, First + 1 + Depth, T[0] - Depth) != 0)
                return false;
        }
        return true;
    }

    // A group larger than the cache, split in place by the character at Depth.
    void Split(std::size_t Begin, std::size_t End, int Level, std::size_t Depth) {
        auto DigitOf = [&](std::uint32_t Pos) { return Digit(Text(Level, Pos), Depth); };
        std::vector<std::size_t> Next(kDigits, 0), Ends(kDigits, 0);
        for (std::size_t k = Begin; k < End; ++k)
            ++Ends[DigitOf(FOrder[k])];
        std::size_t Sum = Begin;
        for (unsigned d = 0; d < kDigits; ++d) {
            Next[d] = Sum;
            Sum += Ends[d];
            Ends[d] = Sum;
        }
        for (unsigned d = 0; d < kDigits; ++d) {
            while (Next[d] < Ends[d]) {
                std::uint32_t Pos = FOrder[Next[d]];
                for (unsigned Own = DigitOf(Pos); Own != d; Own = DigitOf(Pos))
                    std::swap(Pos, FOrder[Next[Own]++]);
                FOrder[Next[d]++] = Pos;
            }
        }
        std::size_t From = Begin;
        for (unsigned d = 0; d < kDigits; ++d) {
            if (Ends[d] > From) {
                if (d == 0)
                    Equal(From, Ends[d], Level); // the texts end at Depth
                else
                    Group(From, Ends[d], Level, Depth + 1);
            }
            From = Ends[d];
        }
    }

    int Compare(const TCached& A, const TCached& B, int Level, std::size_t Depth) const {
        if (A.Key != B.Key) return A.Key < B.Key ? -1 : 1;
        if ((A.Key & 0xFF) < 8) return 0; // both end within the key, alike
        const std::size_t From = 1 + Depth + 7;
        return CompareFolded(Text(Level, A.Pos) + From, std::size_t(A.Rest - 7),
                             Text(Level, B.Pos) + From, std::size_t(B.Rest - 7));
    }

    void Cached(std::size_t Begin, std::size_t End, int Level, std::size_t Depth) {
        const std::size_t N = End - Begin;
        TCached* const C = FCache.data();
        for (std::size_t j = 0; j < N; ++j) {
            // The rows lie scattered: their handles and texts are asked for ahead.
            if (FCols[Level] >= 0 && j + 2 * kAhead < N) {
                __builtin_prefetch(HandleOf(Level, FOrder[Begin + j + 2 * kAhead]));
                __builtin_prefetch(Text(Level, FOrder[Begin + j + kAhead]));
            }
            const std::uint32_t Pos = FOrder[Begin + j];
            const std::uint8_t* T = Text(Level, Pos);
            C[j] = {CacheKey(T, Depth), Pos, std::uint8_t(T[0] - Depth)};
        }
        bool Alike = true;
        for (std::size_t j = 1; j < N && Alike; ++j)
            Alike = Compare(C[0], C[j], Level, Depth) == 0;
        if (Alike) {
            Equal(Begin, End, Level);
            return;
        }
        std::sort(C, C + N, [&](const TCached& A, const TCached& B) {
            if (A.Key != B.Key) return A.Key < B.Key;
            return (A.Key & 0xFF) == 8 && Compare(A, B, Level, Depth) < 0;
        });
        Mark(Begin);
        for (std::size_t j = 0; j < N; ++j) {
            FOrder[Begin + j] = C[j].Pos;
            if (j > 0 && Compare(C[j - 1], C[j], Level, Depth) != 0) Mark(Begin + j);
        }
        if (Level > 0 || FKeys.Levels < 2) return;
        // Runs of equal keys go on to the tie-break level; the cache is free again.
        for (std::size_t From = Begin; From < End;) {
            std::size_t To = From + 1;
            while (To < End && !Marked(To))
                ++To;
            if (To - From > 1) Group(From, To, 1, 0);
            From = To;
        }
    }

    // The order becomes each row's rank: its place in the order, less the places before it
    // where the key did not change.
    void Ranks() {
        std::vector<std::uint32_t> Before(FMarks.size());
        std::uint32_t Count = 0;
        for (std::size_t w = 0; w < FMarks.size(); ++w) {
            Before[w] = Count;
            Count += std::uint32_t(std::popcount(FMarks[w]));
        }
        InvertInPlace(FOrder, FRows);
        for (std::size_t r = 0; r < FRows; ++r) {
            const std::uint32_t Place = FOrder[r] & ~kPlaced;
            const std::uint64_t Upto =
                FMarks[Place >> 6] & ((std::uint64_t(2) << (Place & 63)) - 1);
            FOrder[r] = Before[Place >> 6] + std::uint32_t(std::popcount(Upto)) - 1;
        }
    }

    // Rank[r] := Rank[RowOrder[r] - 1]: the ranks of the physical rows move to the logical rows.
    void FollowRowOrder() {
        GatherInPlace(FOrder, FRows, FKeys.RowOrder);
        for (std::size_t r = 0; r < FRows; ++r)
            FOrder[r] &= ~kPlaced;
    }

    const TSortKeys& FKeys;
    int FCols[2];
    const std::size_t FRows;
    std::uint32_t* const FOrder;
    std::vector<std::uint64_t> FMarks; // bit k: the key at place k differs from the one before
    std::vector<TCached> FCache;
};

} // namespace

void RankSortKeys(const TSortKeys& Keys, std::size_t Rows, std::size_t CacheBytes,
                  std::vector<std::uint32_t>& Ranks) {
    Ranks.resize(Rows);
    TRanker(Keys, Rows, CacheBytes / sizeof(TCached), Ranks.data()).Run();
}

} // namespace qvt

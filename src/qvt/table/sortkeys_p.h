// The string table's sort keys: how two texts compare, and the ranks of the rows' keys for a
// sort without a hook.
//
// A sort without a hook compares stored texts, which cannot change while it runs, so how two
// rows compare is known beforehand: each row gets the dense rank of its key (rows whose keys
// are equal, folded, share a rank; a smaller key has a smaller rank), and the passes compare
// four-byte ranks instead of texts. The key of a row is the text of a first column, with equal
// ones decided by a second column's text when the sort has a tie-break column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qvt/platform/shortstring.h"

namespace qvt {

// Texts compare by their folded character codes; a proper prefix is the smaller one.
inline int CompareFolded(const std::uint8_t* A, std::size_t LengthA, const std::uint8_t* B,
                         std::size_t LengthB) {
    const std::size_t Common = LengthA < LengthB ? LengthA : LengthB;
    for (std::size_t i = 0; i < Common; ++i) {
        const auto Ca = static_cast<std::uint8_t>(LowerAZ(char(A[i])));
        const auto Cb = static_cast<std::uint8_t>(LowerAZ(char(B[i])));
        if (Ca != Cb) return Ca < Cb ? -1 : 1;
    }
    return LengthA == LengthB ? 0 : (LengthA < LengthB ? -1 : 1);
}

// The texts a sort reads, as the table lays them out: handles [physical row - 1][column] of
// Width columns, the row order (logical row - 1 -> physical row; none for the stored order),
// and the pages the handles point into.
struct TSortKeys {
    const std::uint32_t* Handles;
    std::size_t Width;
    const std::int32_t* RowOrder;
    const std::unique_ptr<std::uint8_t[]>* Pages;
    int Cols[2]; // the key column and the tie-break column; a column out of range reads ""
    int Levels;  // 1, or 2 with a tie-break column
};

// Ranks[r] := the dense rank of the key of logical row r + 1, for the first Rows rows (at most
// 2^31 - 1). The work space beside Ranks stays near 0.2 bytes a row plus a cache of about
// CacheBytes, whatever the keys. Raises std::bad_alloc, leaving Ranks in any state.
void RankSortKeys(const TSortKeys& Keys, std::size_t Rows, std::size_t CacheBytes,
                  std::vector<std::uint32_t>& Ranks);

} // namespace qvt

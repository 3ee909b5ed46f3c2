/// \file
/// 8-bit texts. Every text is Windows-1252 bytes in a `std::string` (unless a data object opts
/// into UTF-8); a short string, such as a cell, holds at most 255 of them.
///
/// The case functions here fold A to Z alone, bytes from 128 on are left as they are:
/// textfold.h folds by the rules of an encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvt {

/// The most bytes a short string holds: a cell of the string table, a report's cell.
inline constexpr std::size_t kShortStringMax = 255;

/// The first 255 characters of \p Text: what assigning a long text to a short string keeps.
inline std::string ShortStr(std::string_view Text) {
    return std::string(Text.substr(0, kShortStringMax));
}

/// \p C in lower case if it is one of A to Z; any other byte unchanged.
inline constexpr char LowerAZ(char C) {
    return (C >= 'A' && C <= 'Z') ? char(C + ('a' - 'A')) : C;
}
/// \p C in upper case if it is one of a to z; any other byte unchanged.
inline constexpr char UpperAZ(char C) {
    return (C >= 'a' && C <= 'z') ? char(C - ('a' - 'A')) : C;
}

/// \p Text with A to Z in lower case (LowerAZ on every byte).
inline std::string LowerCaseAZ(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        C = LowerAZ(C);
    return Result;
}

/// \p Text with a to z in upper case (UpperAZ on every byte).
inline std::string UpperCaseAZ(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        C = UpperAZ(C);
    return Result;
}

/// Whether \p A and \p B are equal with A to Z folded: same length, and equal byte by byte
/// after LowerAZ.
inline bool SameTextAZ(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (LowerAZ(A[i]) != LowerAZ(B[i])) return false;
    return true;
}

} // namespace qvt

// 8-bit texts. Every text is Windows-1252 bytes in a std::string; a short string holds at most
// 255 of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvt {

inline constexpr std::size_t kShortStringMax = 255;

// The first 255 characters of Text: what assigning a long text to a short string keeps.
inline std::string ShortStr(std::string_view Text) {
    return std::string(Text.substr(0, kShortStringMax));
}

// Letters are folded by changing only A to Z.
inline constexpr char LowerAZ(char C) {
    return (C >= 'A' && C <= 'Z') ? char(C + ('a' - 'A')) : C;
}
inline constexpr char UpperAZ(char C) {
    return (C >= 'a' && C <= 'z') ? char(C - ('a' - 'A')) : C;
}

inline std::string LowerCaseAZ(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        C = LowerAZ(C);
    return Result;
}

inline std::string UpperCaseAZ(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        C = UpperAZ(C);
    return Result;
}

inline bool SameTextAZ(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (LowerAZ(A[i]) != LowerAZ(B[i])) return false;
    return true;
}

} // namespace qvt

#include "platform/qt/win1252.h"

#include <array>

namespace qvt {

namespace {

// The characters of bytes 0x80 .. 0x9F; all other bytes are the Latin-1 character of the same
// value. Undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CharOf(unsigned char Byte) {
    if (Byte >= 0x80 && Byte <= 0x9F) return kHighControls[Byte - 0x80];
    return Byte;
}

char ByteOf(char16_t Unicode) {
    if (Unicode < 0x80 || (Unicode >= 0xA0 && Unicode <= 0xFF)) return static_cast<char>(Unicode);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == Unicode) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString FromWin1252(std::string_view Text) {
    QString Result(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    QChar* Out = Result.data();
    for (std::size_t i = 0; i < Text.size(); ++i)
        Out[i] = QChar(CharOf(static_cast<unsigned char>(Text[i])));
    return Result;
}

std::string ToWin1252(const QString& Text) {
    std::string Result;
    Result.reserve(static_cast<std::size_t>(Text.size()));
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar C = Text.at(i);
        if (C.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate()) {
            // One character outside the basic plane: one replacement byte for both halves.
            Result += '?';
            ++i;
            continue;
        }
        Result += ByteOf(C.unicode());
    }
    return Result;
}

} // namespace qvt

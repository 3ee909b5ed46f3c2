#include "qvt/qtplatform/win1252.h"

#include "qvt/platform/charset.h"

namespace qvt {

namespace {

char ByteOf(char16_t Unicode) {
    if (Unicode < 0x80 || (Unicode >= 0xA0 && Unicode <= 0xFF)) return static_cast<char>(Unicode);
    for (std::size_t i = 0; i < kWin1252HighControls.size(); ++i)
        if (kWin1252HighControls[i] == Unicode) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString FromWin1252(std::string_view Text) {
    QString Result(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    QChar* Out = Result.data();
    for (std::size_t i = 0; i < Text.size(); ++i)
        Out[i] = QChar(Win1252ToUnicode(static_cast<unsigned char>(Text[i])));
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

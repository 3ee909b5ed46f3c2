/*
 * Turns stored texts into Qt strings and back, and measures stored texts in characters as a reader
 * sees them. The stored-text functions choose a path by encoding: UTF-8 goes through Qt, anything
 * else through the Windows-1252 pair, which works unit by unit. Counting and cutting both run on
 * ForEachCluster, but only for UTF-8 with bytes from 128 on; other texts are measured by their
 * bytes alone. Nothing is kept between calls.
 */
#include "qvt/qtplatform/win1252.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "qvt/platform/charset.h"

namespace qvt {

namespace {

// Codes that equal their byte are cast; the rest are searched in the table for bytes 0x80 to 0x9F,
// where the index gives the byte. The euro sign U+20AC stands at index 0 and gives 0x80.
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
        // An unpaired half fails this test and goes to ByteOf, which finds no byte for it and
        // gives "?" as well.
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

QString FromStoredText(std::string_view Text, TTextEncoding Encoding) {
    if (Encoding != teUtf8) return FromWin1252(Text);
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string ToStoredText(const QString& Text, TTextEncoding Encoding) {
    if (Encoding != teUtf8) return ToWin1252(Text);
    // Qt writes a lone surrogate as "?": it becomes U+FFFD, as every bad sequence does.
    QString Clean = Text;
    // A proper pair is stepped over whole, so its low half is not taken for a lone one. Only an
    // assignment makes Clean detach from the data it shares with Text.
    for (qsizetype i = 0; i < Clean.size(); ++i) {
        const QChar C = Clean.at(i);
        if (C.isHighSurrogate() && i + 1 < Clean.size() && Clean.at(i + 1).isLowSurrogate())
            ++i;
        else if (C.isSurrogate())
            Clean[i] = QChar::ReplacementCharacter;
    }
    return Clean.toUtf8().toStdString();
}

namespace {

bool IsAscii(std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80) return false;
    return true;
}

// Walks the grapheme clusters of UTF-8 Text; Visit(end byte of a cluster) answers whether to go
// on. Positions of the boundary finder count UTF-16 units: they are turned into bytes by
// walking the text alongside.
template <class TVisit>
void ForEachCluster(std::string_view Text, TVisit&& Visit) {
    const QString Wide = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, Wide);
    qsizetype Unit = 0;
    std::size_t Byte = 0;
    // The finder answers -1 once no boundary is left, which ends the loop; an empty text has no
    // cluster to visit.
    for (qsizetype Next = Finder.toNextBoundary(); Next > 0; Next = Finder.toNextBoundary()) {
        while (Unit < Next && Byte < Text.size()) {
            const auto Lead = static_cast<unsigned char>(Text[Byte]);
            const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
            // Four bytes make a surrogate pair, two units. For "e" with a combining acute (U+0301)
            // the boundary is at unit 2, and Byte reaches 1 + 2 = 3.
            Unit += Length == 4 ? 2 : 1;
            // A sequence cut off at the end of the text must not carry Byte past it, as callers
            // use it as a length.
            Byte = std::min(Text.size(), Byte + Length);
        }
        if (!Visit(Byte)) return;
    }
}

} // namespace

std::size_t CharacterCount(std::string_view Text, TTextEncoding Encoding) {
    if (Encoding != teUtf8 || IsAscii(Text)) return Text.size();
    std::size_t Count = 0;
    ForEachCluster(Text, [&](std::size_t) {
        ++Count;
        return true;
    });
    return Count;
}

std::size_t LeadingCharacterBytes(std::string_view Text, std::size_t Count,
                                  TTextEncoding Encoding) {
    if (Encoding != teUtf8 || IsAscii(Text)) return std::min(Count, Text.size());
    std::size_t Bytes = 0, Seen = 0;
    // The visitor takes a cluster before it compares, so a count of 0 would otherwise give the
    // first cluster.
    if (Count == 0) return 0;
    ForEachCluster(Text, [&](std::size_t End) {
        Bytes = End;
        // With Count 2 the first visit goes on (1 < 2) and the second stops (2 < 2 fails), leaving
        // Bytes at the end of the second cluster.
        return ++Seen < Count;
    });
    return Bytes;
}

} // namespace qvt

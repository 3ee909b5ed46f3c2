// The report file: a line-oriented XML dialect of its own, written and read by TRLData.
//
//   <?xml version="1.0"?>                                  (on request)
//                                                          (an empty line)
//   <!-- TRLData / QvtWidget -->
//   <replist sig="QvtWidget" vers="1060" id="...">
//   <comment>..</comment> <numcols>..</numcols> <numrows>..</numrows>
//   <commonheader>..</commonheader> <colname ix="i">..</colname>   one line each
//   <columnformat ix="i">..</columnformat> <checkedcolumn ix="i" />
//   <cell ix="c" iy="r" checked="">..</cell>               one per non-empty cell
//   </replist>
//
// The reader recognises exactly what the writer produces; it is no general XML parser.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/shortstring.h"
#include "qvt/platform/textfile.h"
#include "qvt/report/htmlsupport_p.h"
#include "qvt/report/reportxml_p.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/stringl.h"
#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

// Part of Total (at least 1) in percent, rounded. Not limited to 100: a file may hold more
// elements than its declared size, and the reader's count then passes the total. Only a value
// beyond the range of int (billions of elements against a total of 1) is held at its end.
int RoundedPercent(std::int64_t Part, std::int64_t Total) {
    const double Value = std::nearbyint(double(Part) * 100.0 / double(Total));
    return Value >= double(INT_MAX) ? INT_MAX : static_cast<int>(Value);
}

void AppendNumber(std::string& Line, int Value) {
    char Digits[16];
    Line.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

// Whether the Length characters at Text end with "</Name>", letters folded A to Z. Name is in
// lower case.
bool EndsWithEndTag(const char* Text, std::size_t Length, const std::string& Name) {
    const std::size_t TagLength = Name.size() + 3;
    if (Length < TagLength) return false;
    const char* Tag = Text + (Length - TagLength);
    if (Tag[0] != '<' || Tag[1] != '/' || Tag[TagLength - 1] != '>') return false;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if (LowerAZ(Tag[2 + i]) != Name[i]) return false;
    return true;
}

// An empty view may have no data at all, which memchr must not be given.
bool HasByte(std::string_view Text, char C) {
    return !Text.empty() && std::memchr(Text.data(), C, Text.size()) != nullptr;
}

// The number after Key (such as ix=") in an attribute text. False when the attribute is
// missing or its number does not fit 32 bits: the element is then ignored.
bool AttributeNumber(std::string_view Attributes, std::string_view Key, int& Value) {
    const std::size_t At = Attributes.find(Key);
    if (At == std::string_view::npos) return false;
    int Pos = static_cast<int>(At + Key.size()) + 1;
    bool Overflow = false;
    Value = ScanDecimal(Attributes, Pos, &Overflow);
    return !Overflow;
}

// Up to nine decimal digits at Pos, which always fit; false when there are none or more.
bool ReadShortNumber(std::string_view Text, std::size_t& Pos, int& Value) {
    const auto DigitAt = [&](std::size_t At) {
        return static_cast<unsigned>(static_cast<unsigned char>(Text[At])) - unsigned('0');
    };
    const std::size_t Start = Pos, Limit = std::min(Text.size(), Start + 9);
    std::size_t At = Start;
    int Digits = 0; // in a register: Value may live in memory the compiler must keep up to date
    for (unsigned D; At < Limit && (D = DigitAt(At)) <= 9; ++At)
        Digits = Digits * 10 + static_cast<int>(D);
    Pos = At;
    Value = Digits;
    return At > Start && !(At < Text.size() && DigitAt(At) <= 9);
}

// A cell's attributes exactly as the writer puts them, ix="c" iy="r" with or without
// checked="", read in one pass. Their shape leaves no room for an earlier occurrence of any
// key, so the result is the general search's; any other shape answers false and goes to it.
bool ReadWrittenCellAttributes(std::string_view Text, int& Col, int& Row, bool& Checked) {
    std::size_t Pos = 4;
    if (Text.substr(0, 4) != "ix=\"" || !ReadShortNumber(Text, Pos, Col)) return false;
    if (Text.substr(Pos, 6) != "\" iy=\"") return false;
    Pos += 6;
    if (!ReadShortNumber(Text, Pos, Row)) return false;
    const std::string_view Rest = Text.substr(Pos);
    Checked = Rest == "\" checked=\"\"";
    return Checked || Rest == "\"";
}

// Writing texts so that they read back as they were. The reader decodes every "&" up to the
// next ";" that forms a reference it knows, so a text's own "&" is written as "&amp;" exactly
// where the written text from it to the next ";" would be decoded; every other "&" stays as it
// is, and a text that read back unchanged before is written as before. Amps holds the
// positions in Out of the text's own "&" characters. They are handled from the last to the
// first: whether an "&" decodes depends only on what follows it, which is final by then.
void ProtectAmpersands(std::string& Out, const std::vector<std::size_t>& Amps, bool Utf8) {
    for (auto It = Amps.rbegin(); It != Amps.rend(); ++It) {
        const std::size_t Semicolon = Out.find(';', *It);
        if (Semicolon == std::string::npos) continue;
        const std::string_view Ref = std::string_view(Out).substr(*It, Semicolon - *It + 1);
        if (Utf8 ? DecodeCharReferenceUtf8(Ref) != 0 : DecodeCharEntity(Ref) != 0)
            Out.insert(*It + 1, "amp;");
    }
}

// A name, comment, header or cell text: escaped by the file's rules, its own references kept.
// In UTF-8 mode every character from 128 on becomes a reference (AppendEscapedXMLTextUtf8).
void AppendReportText(std::string& Out, std::string_view Text, bool Utf8) {
    const auto Escape = Utf8 ? AppendEscapedXMLTextUtf8 : AppendEscapedXMLText;
    std::size_t Amp = Text.find('&');
    if (Amp == std::string_view::npos) {
        Escape(Out, Text);
        return;
    }
    std::vector<std::size_t> Amps;
    for (;;) {
        Escape(Out, Text.substr(0, Amp));
        if (Amp == std::string_view::npos) break;
        Amps.push_back(Out.size());
        Out += '&';
        Text.remove_prefix(Amp + 1);
        Amp = Text.find('&');
    }
    ProtectAmpersands(Out, Amps, Utf8);
}

std::string ReportText(std::string_view Text, bool Utf8) {
    std::string Out;
    AppendReportText(Out, Text, Utf8);
    return Out;
}

bool StartsWithFolded(std::string_view Text, std::string_view Lower) {
    if (Text.size() < Lower.size()) return false;
    for (std::size_t i = 0; i < Lower.size(); ++i)
        if (LowerAZ(Text[i]) != Lower[i]) return false;
    return true;
}

// A column format is written as it stands, but for what the reader would cut or misread: the
// "<" of an embedded end tag of its element, or of a report start, becomes "&lt;", and its own
// references are kept as above; in UTF-8 mode a character from 128 on becomes a reference.
std::string FormatText(std::string_view Text, bool Utf8) {
    std::string Out;
    std::vector<std::size_t> Amps;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const std::string_view Rest = Text.substr(i);
        if (Text[i] == '&') {
            Amps.push_back(Out.size());
            Out += '&';
        } else if (Text[i] == '<' && (StartsWithFolded(Rest, "</columnformat>") ||
                                      StartsWithFolded(Rest, "<replist"))) {
            Out += "&lt;";
        } else if (Utf8 && static_cast<unsigned char>(Text[i]) >= 128) {
            std::size_t Next = i;
            AppendCharReferenceUtf8(Out, DecodeUtf8(Text, Next));
            i = Next - 1;
        } else {
            Out += Text[i];
        }
    }
    ProtectAmpersands(Out, Amps, Utf8);
    return Out;
}

constexpr char kRefusedInId[] = "\"<>\r\n";

// The identifier stands unescaped between double quotes on the report's first line, which the
// reader finds line by line: what would end it or the line is refused before anything is written.
void CheckReportId(const std::string& Id) {
    if (Id.find_first_of(kRefusedInId) != std::string::npos)
        throw EInOutError("Report identifier \"" + Id +
                              "\" cannot be saved: it contains a double quote, \"<\", \">\" or a "
                              "line break",
                          EINVAL);
}

} // namespace

// ----------------------------------------------------------------------------------------------
// Reading one element
// ----------------------------------------------------------------------------------------------

namespace {

// Buffers that one element after another reuses, so that reading a large file allocates
// almost nothing per element. An element read the general way keeps its text here.
struct TTagScratch {
    std::string Tag;
    std::string Name;
    std::string Content;
    int NameIndex = -1; // of the previous element
    // How the last element read ended: whole, or at the end of the file before it began, in
    // its tag or in its content.
    enum TEnding {
        teWhole,
        teNoElement,
        teCutTag,
        teCutContent,
    } Ending = teWhole;
};

std::string_view Trimmed(std::string_view Text) {
    if (Text.empty() || (Text.front() != ' ' && Text.back() != ' ')) return Text; // the usual
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string_view::npos) return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

void AssignLowerCase(std::string& Target, std::string_view Text) {
    Target.assign(Text);
    for (char& C : Target)
        C = LowerAZ(C);
}

// Splits the text inside a tag (after "<", before ">" or "/>") into its name, folded to lower
// case, and its attributes: the text after the first blank, trimmed (a view into Inside).
void SplitTag(std::string_view Inside, std::string& Name, std::string_view& Attributes) {
    // Element names are short and mostly the same from one element to the next: a plain loop
    // finds the blank after them faster than a library search.
    std::size_t Blank = 0;
    while (Blank < Inside.size() && Inside[Blank] != ' ')
        ++Blank;
    AssignLowerCase(Name, Inside.substr(0, Blank));
    Attributes = Blank < Inside.size() ? Trimmed(Inside.substr(Blank + 1)) : std::string_view();
}

int NameIndex(const std::string_view* Names, int NameCount, std::string_view Name) {
    for (int i = 0; i < NameCount - 1; ++i)
        if (Names[i] == Name) return i;
    return NameCount - 1;
}

// The same for the element just split into Scratch: most elements repeat the name before them,
// so the previous answer is tried first.
int NameIndex(const std::string_view* Names, int NameCount, const std::string& Name,
              int& Previous) {
    if (Previous >= 0 && Previous < NameCount - 1 && Names[Previous] == Name) return Previous;
    Previous = NameIndex(Names, NameCount, Name);
    return Previous;
}

// The common case of ReadTag: an ordinary element (no comment before it, not self-closing)
// that lies whole in the file's buffer is taken apart in place, its attributes and content
// left as views into the buffer. Returns -1, having consumed nothing, when the element is not
// of that kind; ReadTag then reads it the general way.
int ReadBufferedTag(TTextFile& F, const std::string_view* Names, int NameCount,
                    std::string_view& Attributes, std::string_view& Content, TTagScratch& Scratch) {
    const std::string_view Data = F.Buffered();
    const char* const Begin = Data.data();
    const char* const Stop = Begin + Data.size();
    // Elements usually follow a line end: look there before searching.
    const char* Open = Data.size() > 2 && Begin[2] == '<' && Begin[0] != '<' && Begin[1] != '<'
                           ? Begin + 2
                           : static_cast<const char*>(std::memchr(Begin, '<', Data.size()));
    if (!Open) return -1;
    const char* TagStart = Open + 1;
    const char* TagEnd = static_cast<const char*>(std::memchr(TagStart, '>', Stop - TagStart));
    if (!TagEnd || TagEnd == TagStart || *TagStart == '!' || TagEnd[-1] == '/') return -1;
    SplitTag(std::string_view(TagStart, std::size_t(TagEnd - TagStart)), Scratch.Name, Attributes);
    const std::string& Name = Scratch.Name;
    const char* End = TagEnd + 1; // one past what the element takes from the file
    if (!Name.empty() && Name[0] != '/') {
        // Every ">" may end the end tag; the first one that does ends the content.
        const char* ContentStart = End;
        for (const char* At = ContentStart;; ++At) {
            At = static_cast<const char*>(std::memchr(At, '>', std::size_t(Stop - At)));
            if (!At) return -1;
            const std::size_t Length = std::size_t(At + 1 - ContentStart);
            if (EndsWithEndTag(ContentStart, Length, Name)) {
                Content = std::string_view(ContentStart, Length - Name.size() - 3);
                End = At + 1;
                break;
            }
        }
    } else {
        Content = {};
    }
    F.Consume(std::size_t(End - Begin));
    Scratch.Ending = TTagScratch::teWhole;
    return NameIndex(Names, NameCount, Name, Scratch.NameIndex);
}

// The most common element of all, a cell line as the writer makes it, lying whole in the
// file's buffer: "<cell " and the attributes ReadWrittenCellAttributes takes, then content
// without a "<" up to "</cell>". Such a line reads as ReadTag would read it; it is taken apart
// in place in one pass, with none of the general split and name lookup, and consumed; Amp
// tells whether the content holds an "&". Anything else answers false, consuming nothing.
bool ReadWrittenCell(TTextFile& F, int& Col, int& Row, bool& Checked, std::string_view& Content,
                     bool& Amp) {
    constexpr std::string_view Open = "<cell ix=\"";
    constexpr std::string_view Close = "</cell>";
    const std::string_view Data = F.Buffered();
    // What stands before the first "<" is skipped, as ReadTag skips it; after a line end it is
    // the line end itself.
    std::size_t Pos = Data.substr(0, 2) == "\r\n" ? 2 : 0;
    if (Data.substr(Pos, Open.size()) != Open) return false;
    Pos += Open.size();
    if (!ReadShortNumber(Data, Pos, Col) || Data.substr(Pos, 6) != "\" iy=\"") return false;
    Pos += 6;
    if (!ReadShortNumber(Data, Pos, Row)) return false;
    // The tag ends at its first ">", which no attribute text before it holds.
    constexpr std::string_view Plain = "\">", Marked = "\" checked=\"\">";
    Checked = Data.substr(Pos, Marked.size()) == Marked;
    if (Checked)
        Pos += Marked.size();
    else if (Data.substr(Pos, Plain.size()) == Plain)
        Pos += Plain.size();
    else
        return false;
    // Contents are short: one loop finds their end and any reference in them.
    const std::size_t ContentStart = Pos;
    bool HasAmp = false;
    while (Pos < Data.size() && Data[Pos] != '<')
        HasAmp |= Data[Pos++] == '&';
    if (Data.substr(Pos, Close.size()) != Close) return false;
    Content = Data.substr(ContentStart, Pos - ContentStart);
    Amp = HasAmp;
    F.Consume(Pos + Close.size());
    return true;
}

// Reads the next element; Attributes and Content stay valid until the next read from F.
int ReadTag(TTextFile& F, const std::string_view* Names, int NameCount,
            std::string_view& Attributes, std::string_view& Content, TTagScratch& Scratch) {
    const int Fast = ReadBufferedTag(F, Names, NameCount, Attributes, Content, Scratch);
    if (Fast >= 0) return Fast;
    Attributes = {};
    Content = {};
    const int Invalid = NameCount - 1;
    std::string& Tag = Scratch.Tag;
    do {
        Tag.clear();
        Scratch.Ending = TTagScratch::teNoElement;
        if (!F.SkipPast('<')) return Invalid; // end of file: no element
        // A tag cut off by the end of the file is never a complete element, not even
        // "</replist": a truncated file must not read as a whole report.
        Scratch.Ending = TTagScratch::teCutTag;
        if (!F.ReadThrough('>', Tag)) return Invalid;
    } while (Tag[0] == '!'); // comments and declarations are skipped
    Scratch.Ending = TTagScratch::teWhole;

    std::string& Name = Scratch.Name;
    // The tag text ends at its first ">", so "/>" can only stand at its end.
    const bool SelfClosing = Tag.size() >= 2 && Tag[Tag.size() - 2] == '/';
    SplitTag(std::string_view(Tag).substr(0, Tag.size() - (SelfClosing ? 2 : 1)), Name, Attributes);
    if (!SelfClosing && !Name.empty() && Name[0] != '/') {
        // The first "</name>" in the content always ends at a ">" just read, so checking the
        // end of the content after each ">" finds it without rescanning.
        std::string& Text = Scratch.Content;
        Text.clear();
        Scratch.Ending = TTagScratch::teCutContent;
        while (F.ReadThrough('>', Text)) {
            if (EndsWithEndTag(Text.data(), Text.size(), Name)) {
                Text.resize(Text.size() - Name.size() - 3);
                Scratch.Ending = TTagScratch::teWhole;
                break;
            }
        }
        Content = Text;
    }
    return NameIndex(Names, NameCount, Name, Scratch.NameIndex);
}

} // namespace

int ReadXMLTag(TTextFile& F, const std::string_view* Names, int NameCount, std::string& Attributes,
               std::string& Content) {
    TTagScratch Scratch;
    std::string_view AttributesView, ContentView;
    const int Tag = ReadTag(F, Names, NameCount, AttributesView, ContentView, Scratch);
    Attributes.assign(AttributesView);
    Content.assign(ContentView);
    return Tag;
}

// ----------------------------------------------------------------------------------------------
// Writing
// ----------------------------------------------------------------------------------------------

void TRLData::WriteXML(TTextFile& F, bool WithDeclaration, const std::string& Id) const {
    const std::string& ReportId = Id.empty() ? this->Id : Id;
    CheckReportId(ReportId);
    const bool Utf8 = FCodec->Encoding == teUtf8;
    FireProgress(0);
    if (WithDeclaration) F.WriteLn("<?xml version=\"1.0\"?>");
    F.WriteLn();
    F.WriteLn("<!-- TRLData / QvtWidget -->");
    F.WriteLn("<replist sig=\"QvtWidget\" vers=\"1060\" id=\"" + ReportId + "\">");
    F.WriteLn("<comment>" + ReportText(Comment, Utf8) + "</comment>");
    F.WriteLn("<numcols>" + std::to_string(FNrOfColumns) + "</numcols>");
    F.WriteLn("<numrows>" + std::to_string(FNrOfRows) + "</numrows>");
    F.WriteLn("<commonheader>" + ReportText(FCommonHeader, Utf8) + "</commonheader>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        F.WriteLn("<colname ix=\"" + std::to_string(i) + "\">" +
                  ReportText(GetColumnName(i), Utf8) + "</colname>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        if (!GetColumnFormat(i).empty())
            F.WriteLn("<columnformat ix=\"" + std::to_string(i) + "\">" +
                      FormatText(GetColumnFormat(i), Utf8) + "</columnformat>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        if (GetCheckMode(i) == cmBox)
            F.WriteLn("<checkedcolumn ix=\"" + std::to_string(i) + "\" />");

    const std::int64_t Total = (std::int64_t(FNrOfColumns) + 1) * FNrOfRows;
    const std::int64_t Step = Total / 100 + 1;
    std::vector<TCheckMode> Modes(std::size_t(FNrOfColumns) + 1, cmNone); // column 0 has none
    for (int c = 1; c <= FNrOfColumns; ++c)
        Modes[std::size_t(c)] = GetCheckMode(c);
    std::string Line, RowText = std::to_string(0);
    for (int r = 1; r <= FNrOfRows; ++r) {
        RowText = std::to_string(r);
        for (int c = 0; c <= FNrOfColumns; ++c) {
            if (OnPercentDone && (std::int64_t(c) * FNrOfRows + r) % Step == 0)
                FireProgress(RoundedPercent(std::int64_t(r) * FNrOfColumns + c, Total));
            const std::string_view Stored = FStringTable->CellText(c, r);
            if (Stored.empty()) continue;
            const TCheckMode Mode = Modes[std::size_t(c)];
            if (Mode == cmBox && Stored == " ") continue;
            const bool Checked = Mode != cmNone && Stored[0] != ' ';
            Line.assign("<cell ix=\"");
            AppendNumber(Line, c);
            Line += "\" iy=\"";
            Line += RowText;
            Line += Checked ? "\" checked=\"\">" : "\">";
            // The mark goes before escaping, so that an unusual mark character cannot leave
            // half of its character reference behind.
            AppendReportText(Line, Mode == cmBox ? Stored.substr(1) : Stored, Utf8);
            Line += "</cell>\r\n";
            F.Write(Line);
        }
    }
    F.WriteLn("</replist>");
    FireProgress(100);
}

void TRLData::StoreXMLFile(const std::string& FileName, const std::string& Id) const {
    // The report goes to a temporary file that replaces FileName only when complete, so a
    // failed save never costs the previous file.
    CheckReportId(Id.empty() ? this->Id : Id);
    TTextFile F;
    F.RewriteReplacing(FileName);
    WriteXML(F, true, Id);
    F.Close();
}

// ----------------------------------------------------------------------------------------------
// Reading
// ----------------------------------------------------------------------------------------------

namespace {

constexpr char kNoMemory[] = "not enough memory to hold the report";

// What the element of each index in ReportTags holds, for a reason that names it.
constexpr std::array<const char*, 8> kElementNouns = {
    "the column count",  "the row count",   "a column name", "a check box column",
    "the common header", "a column format", "a cell",        "the comment",
};

// A text from the file or the caller, as a reason quotes it: printable ASCII as it is, any
// other byte as "?", and not too long, so that the reason reads the same in any encoding.
std::string Printable(std::string_view Text) {
    constexpr std::size_t kLongest = 40;
    std::string Out;
    for (const char C : Text.substr(0, kLongest))
        Out += C >= ' ' && C <= '~' ? C : '?';
    if (Text.size() > kLongest) Out += "...";
    return Out;
}

// The reason a load gives for an exception: the system's text for a file error.
std::string ReasonOf(const std::exception_ptr& Error) {
    try {
        std::rethrow_exception(Error);
    } catch (const EInOutError& E) {
        return E.ErrorCode() != 0 ? std::string(std::strerror(E.ErrorCode())) : E.what();
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const EQvtError&) {
        return kNoMemory; // the library raises its own errors only when memory runs out
    } catch (const std::exception& E) {
        return E.what();
    } catch (...) {
        return "unknown error";
    }
}

// The line (from 1) of the first "<" at or after Offset in the file, or of its last character
// when the file ends before one; 0 when the file cannot be read once more (a pipe, a file gone
// since). Only a failed load asks, so a successful one never counts its lines.
std::int64_t LineInFile(const std::string& FileName, std::uint64_t Offset) {
    std::error_code Error;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, Error)) return 0;
    try {
        TTextFile F;
        F.Reset(FileName);
        std::int64_t Line = 1, LastLine = 1; // of the next character and of the last one seen
        std::uint64_t Pos = 0;
        while (!F.Eof()) {
            const std::string_view Data = F.Buffered();
            std::size_t i = 0;
            if (Pos < Offset) { // before Offset only the line ends count
                i = std::size_t(std::min<std::uint64_t>(Offset - Pos, Data.size()));
                Line += std::count(Data.begin(), Data.begin() + std::ptrdiff_t(i), '\n');
                if (i > 0) LastLine = Data[i - 1] == '\n' ? Line - 1 : Line;
            }
            for (; i < Data.size(); ++i) {
                if (Data[i] == '<') return Line;
                LastLine = Line;
                if (Data[i] == '\n') ++Line;
            }
            Pos += Data.size();
            F.Consume(Data.size());
        }
        return LastLine;
    } catch (const std::exception&) {
        return 0;
    }
}

// What a failed load says: where in F's file it stopped (the element read from Offset on, or
// the end of the file), then What.
std::string Located(const TTextFile& F, std::uint64_t Offset, bool AtEnd, std::string_view What) {
    const std::int64_t Line = LineInFile(F.FileName(), AtEnd ? UINT64_MAX : Offset);
    if (Line > 0) return "line " + std::to_string(Line) + ": " + std::string(What);
    return "byte " + std::to_string(AtEnd ? F.Position() : Offset) + ": " + std::string(What);
}

// Why the reader stopped: at the end element, or for one of the failures.
enum TLoadStopKind {
    lsReading, // not stopped yet
    lsEnd,
    lsUnknownElement,
    lsCutTag,
    lsNoElement,
    lsCutContent,
    lsOutOfRange,
    lsNoMemory,
};

struct TLoadStop {
    TLoadStopKind Kind = lsReading;
    int Tag = 0;            // the element's index in ReportTags
    std::int64_t Count = 0; // the number of columns or rows asked for
};

// The reason a load that stopped for Stop gives; Start is where the element begins in F's
// file, Name its name.
std::string StopReason(const TTextFile& F, std::uint64_t Start, TLoadStop Stop,
                       const std::string& Name) {
    const char* Counted = Stop.Tag == rtNumCols ? " columns" : " rows";
    switch (Stop.Kind) {
    case lsUnknownElement:
        return Located(F, Start, false, "unknown element \"" + Printable(Name) + "\"");
    case lsCutTag:
        return Located(F, Start, true, "the file ends inside a tag");
    case lsNoElement:
        return Located(F, Start, true, "the file ends before the end of the report");
    case lsCutContent:
        return Located(F, Start, true,
                       std::string("the file ends inside ") + kElementNouns[std::size_t(Stop.Tag)]);
    case lsOutOfRange:
        return Located(F, Start, false,
                       std::string("the number of") + Counted + " is out of range");
    case lsNoMemory:
        return Located(F, Start, false,
                       "not enough memory for " + std::to_string(Stop.Count) + Counted);
    default:
        return "the report ends early"; // not reached: every other stop is a success
    }
}

} // namespace

std::string FailureReason(const std::exception_ptr& Error) {
    return ReasonOf(Error);
}

bool TRLData::ReadXML(TTextFile& F, const std::string& Id) {
    try {
        FireProgress(0);
        // The identifier in the file is compared trimmed and folded, and so is the one asked for.
        const std::string Wanted = TrimSpaces(LowerCaseAZ(Id));
        const bool Utf8 = FCodec->Encoding == teUtf8;
        std::string Line, FileId;
        while (F.ReadLn(Line)) {
            const std::string Lower = LowerCaseAZ(Line);
            if (Lower.find("<replist") == std::string::npos ||
                Lower.find("qvtwidget") == std::string::npos)
                continue;
            FileId.clear();
            const std::size_t At = Lower.find("id=\"");
            if (At != std::string::npos) {
                const int Close =
                    FindNthOccurrence("\"", Lower, static_cast<int>(At) + 1, 2, false);
                const int Start = static_cast<int>(At) + 4; // 0-based start of the identifier
                if (Close > Start)
                    FileId = TrimSpaces(std::string_view(Lower).substr(Start, Close - 1 - Start));
            }
            // An identifier the writer would refuse (a lone carriage return, "<", ">") is not
            // taken: the report reads as one without an identifier, so that it saves back.
            if (FileId.find_first_of(kRefusedInId) != std::string::npos) FileId.clear();
            // In UTF-8 mode it is made well-formed, as every text of the report is.
            if (Utf8) FileId = FCodec->Keep(FileId, std::string::npos);
            if (Wanted.empty() || Wanted == FileId) return LoadReport(F, FileId);
        }
        FireProgress(100);
        FErrorString = Wanted.empty() ? std::string("the file holds no report list")
                                      : "the file holds no report list with the identifier \"" +
                                            Printable(Id) + "\"";
        return false;
    } catch (...) {
        FErrorString = ReasonOf(std::current_exception());
        throw;
    }
}

bool TRLData::LoadReport(TTextFile& F, const std::string& FileId) {
    // The report is read into an object of its own and taken only once it is complete, so a
    // load that fails, or raises, leaves this object as it was. Names, formats, the comment,
    // the common header and the sizes start as this object's, for elements to replace; check
    // modes start as cmNone, the cells and attributes empty, the order unsorted.
    TRLData Loaded;
    TStringArray& Table = *Loaded.FStringTable;
    Table.SetAllocRowsBy(FStringTable->AllocRowsBy());
    if (!Table.Resize(FNrOfColumns, 1)) throw std::bad_alloc();
    Loaded.FNrOfColumns = FNrOfColumns;
    Loaded.FColumns = FColumns;
    for (TColumn& Column : Loaded.FColumns)
        Column.Mode = cmNone;
    Loaded.FCommonHeader = FCommonHeader;
    Loaded.Comment = Comment;
    Loaded.Id = FileId;
    Loaded.FProgressTotal = FProgressTotal;
    Loaded.FProgressStep = FProgressStep;
    Loaded.FCodec = FCodec; // texts are kept as this object keeps them
    const bool Utf8 = FCodec->Encoding == teUtf8;
    // The table gets this object's row count only when the report gives none of its own before
    // its first cell, so that it is not sized for the old report on the way to the new one.
    int PendingRows = FNrOfRows; // -1 once the table has its rows
    const auto SizeRows = [&] {
        const int Rows = std::exchange(PendingRows, -1);
        if (Rows <= 0) return true;
        Loaded.SetNrOfRows(Rows);
        return Loaded.FNrOfRows == Rows;
    };

    // The loop only notes why it stopped; the reason is worded after it, away from the path
    // every element takes.
    TLoadStop Stop{};
    std::uint64_t Start = 0; // where the element read the general way last began in the file
    std::string_view Attributes, Content;
    std::string Decoded;
    TTagScratch Scratch;
    for (std::int64_t k = 1;; ++k) {
        int Col = 0, Row = 0;
        bool Checked = false, Amp = false;
        const bool WrittenCell = ReadWrittenCell(F, Col, Row, Checked, Content, Amp);
        if (!WrittenCell) Start = F.Position(); // it consumed nothing
        const int Tag = WrittenCell ? int(rtCell)
                                    : ReadTag(F, ReportTags.data(), int(ReportTags.size()),
                                              Attributes, Content, Scratch);
        if (!WrittenCell && (Tag == rtInvalid || Scratch.Ending != TTagScratch::teWhole)) {
            if (Tag != rtInvalid)
                Stop = {lsCutContent, Tag};
            else if (Scratch.Ending == TTagScratch::teCutTag)
                Stop = {lsCutTag, Tag};
            else if (Scratch.Ending == TTagScratch::teNoElement)
                Stop = {lsNoElement, Tag};
            else
                Stop = {lsUnknownElement, Tag};
            if (OnPercentDone && k % Loaded.FProgressStep == 0)
                FireProgress(RoundedPercent(k, Loaded.FProgressTotal));
            break;
        }
        const bool HasReference = WrittenCell ? Amp : HasByte(Content, '&');
        // Contents go to the data object whole: it keeps at most 255 characters of a cell
        // and fewer of a name or format, as cutting them to 255 first would.
        const std::string_view Text = ReportFileText(Content, HasReference, Utf8, Decoded);
        bool Stopped = false; // at the end element, or by a failure the switch notes
        switch (Tag) {
        case rtNumCols:
        case rtNumRows: {
            int Pos = 1;
            bool Overflow = false;
            const int N = ScanDecimal(Text, Pos, &Overflow);
            // A size beyond 32 bits, or one the table cannot really get, ends the load: what
            // follows would address cells that are not there.
            if (Overflow) {
                Stop = {lsOutOfRange, Tag};
            } else if (N > 0 && Tag == rtNumCols) {
                Loaded.SetNrOfColumns(N);
                if (Loaded.FNrOfColumns != N)
                    Stop = {lsNoMemory, Tag, N};
                else if (PendingRows > 0)
                    Loaded.UpdateProgress(PendingRows); // the rows to come count already
            } else if (N > 0) {
                PendingRows = -1;
                Loaded.SetNrOfRows(N);
                if (Loaded.FNrOfRows != N) Stop = {lsNoMemory, Tag, N};
            }
            Stopped = Stop.Kind != lsReading;
            break;
        }
        case rtColName:
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0)
                Loaded.SetColumnName(Col, std::string(Text));
            break;
        case rtCheckedColumn: // rewrites the column's cells: none before the rows come
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0)
                Loaded.SetCheckBoxColumn(Col, true);
            break;
        case rtCommonHeader:
            Loaded.FCommonHeader.assign(Text);
            break;
        case rtColumnFormat:
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0)
                Loaded.SetColumnFormat(Col, std::string(Text));
            break;
        case rtCell: {
            bool Found = WrittenCell || ReadWrittenCellAttributes(Attributes, Col, Row, Checked);
            if (!Found) {
                Found = AttributeNumber(Attributes, "ix=\"", Col) &&
                        AttributeNumber(Attributes, "iy=\"", Row);
                Checked = Attributes.find("checked=\"\"") != std::string_view::npos;
            }
            if (Found && Loaded.ValidCell(Col, Row) && !Loaded.IsCheckColumn(Col)) {
                // The plain cell, without a copy (well-formed already in UTF-8 mode).
                Table.SetCellText(
                    Col, Row, Utf8 ? Text.substr(0, Utf8CutLength(Text, kShortStringMax)) : Text);
            } else if (Found) {
                // While rows are still to come no cell is valid: the first cell brings them.
                if (PendingRows >= 0 && !SizeRows()) {
                    // A written cell ends in the file with its end tag, which holds the "<"
                    // that the reason's line is the line of.
                    if (WrittenCell) Start = F.Position() - 7;
                    Stop = {lsNoMemory, rtNumRows, FNrOfRows};
                    Stopped = true;
                    break;
                }
                Loaded.SetCell(Col, Row, std::string(Text));
                if (Checked) Loaded.SetCellChecked(Col, Row, true);
            }
            break;
        }
        case rtComment:
            Loaded.Comment.assign(Text);
            break;
        case rtEndReport:
            if (PendingRows >= 0 && !SizeRows())
                Stop = {lsNoMemory, rtNumRows, FNrOfRows};
            else
                Stop.Kind = lsEnd;
            Stopped = true;
            break;
        default:
            break;
        }
        if (OnPercentDone && k % Loaded.FProgressStep == 0)
            FireProgress(RoundedPercent(k, Loaded.FProgressTotal));
        if (Stopped) break;
    }
    const bool Complete = Stop.Kind == lsEnd;
    if (Complete) {
        FErrorString.clear();
        TakeReport(Loaded);
    } else {
        FErrorString = StopReason(F, Start, Stop, Scratch.Name);
    }
    FireProgress(100);
    return Complete;
}

void TRLData::TakeReport(TRLData& Loaded) {
    // Everything but the cells first: the table's change report, which the swap fires, finds
    // the whole report in place. The swap counts as a reorder nobody announced, which tells an
    // observer of the order that no place in it can be kept.
    const int OldRows = FNrOfRows;
    FNrOfColumns = Loaded.FNrOfColumns;
    FNrOfRows = Loaded.FNrOfRows;
    FColumns.swap(Loaded.FColumns);
    FCommonHeader.swap(Loaded.FCommonHeader);
    Comment.swap(Loaded.Comment);
    Id.swap(Loaded.Id);
    FProgressTotal = Loaded.FProgressTotal;
    FProgressStep = Loaded.FProgressStep;
    ForgetSort(); // the loaded rows stand in their stored order
    FStringTable->SwapContents(*Loaded.FStringTable);
    if (FNrOfRows != OldRows && OnRowCountChange) OnRowCountChange(this);
}

bool TRLData::LoadXMLFile(const std::string& FileName, const std::string& Id) {
    try {
        TTextFile F;
        F.Reset(FileName);
        return ReadXML(F, Id); // the file closes with F, which never fails a read
    } catch (...) {
        // A file that cannot be read, or a report that cannot be held, is a failed load.
        FErrorString = ReasonOf(std::current_exception());
        return false;
    }
}

} // namespace qvt

#include "qvt/report/reportexport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "qvt/platform/charset.h"
#include "qvt/platform/shortstring.h"
#include "qvt/platform/textfile.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

// One column of the output, resolved once per export.
struct TOutColumn {
    int Col;         // data column
    TCheckMode Mode; // its check mode
    bool Masked;
    bool Plain;           // no mark, no mask: the stored text as it stands
    std::string CellOpen; // HTML: the opening tag of its cells
};

// One field of a CSV record: a column's text, or the check state of a check column.
struct TOutField {
    std::size_t Column; // index into the exporter's columns
    bool State;
};

// One cell's parts: the check mark (0 for none) and the visible text.
struct TCellParts {
    char Mark = 0;
    std::string_view Text;
    bool Checked() const { return Mark != 0 && Mark != ' '; }
};

class TExporter {
public:
    TExporter(const TRLData& Data, const TExportLayout& Layout)
        : FData(Data), FLayout(Layout),
          FHooked(Layout.RaiseBeforeExport && Data.OnBeforeHTMLExport) {
        const int Count = Data.NrOfColumns();
        auto Add = [&](int Col) {
            if (Col < 1 || Col > Count) return;
            const std::size_t i = std::size_t(Col - 1);
            const bool Masked = i < Layout.Masked.size() && Layout.Masked[i];
            const int Align = i < Layout.Alignment.size() ? Layout.Alignment[i] : 0;
            const TCheckMode Mode = Data.GetCheckMode(Col);
            FColumns.push_back({Col, Mode, Masked, Mode == cmNone && !Masked,
                                Align == 1   ? "<td style=\"text-align:right\">"
                                : Align == 2 ? "<td style=\"text-align:center\">"
                                             : "<td>"});
        };
        if (Layout.Columns.empty())
            for (int c = 1; c <= Count; ++c)
                Add(c);
        else
            for (int c : Layout.Columns)
                Add(c);
        for (std::size_t i = 0; i < FColumns.size(); ++i) {
            if (FColumns[i].Mode != cmNone) FFields.push_back({i, true});
            FFields.push_back({i, false});
        }
    }

    const std::vector<TOutColumn>& Columns() const { return FColumns; }
    // The fields of a CSV record: a check column's state in front of its text.
    const std::vector<TOutField>& Fields() const { return FFields; }
    bool Hooked() const { return FHooked; }

    // Calls Row for every data row in output order.
    template <typename F>
    void ForEachRow(F&& Row) const {
        const int Count = FData.NrOfRows();
        if (!FLayout.Rows) {
            for (int r = 1; r <= Count; ++r)
                Row(r);
            return;
        }
        for (int r : *FLayout.Rows)
            if (r >= 1 && r <= Count) Row(r);
    }

    // The column name as the application wants it written.
    std::string_view HeaderText(const TOutColumn& C) {
        FScratch = FData.GetColumnName(C.Col);
        Raise(FScratch, C.Col, 0);
        return FScratch;
    }

    // The rows written, in output order: an index (0 .. Size() - 1) to a data row, 0 for an
    // entry of the layout's list that is no row of the report.
    struct TOutputRows {
        const std::vector<int>* List;
        int Count;
        std::size_t Size() const { return List ? List->size() : std::size_t(Count); }
        int At(std::size_t i) const {
            if (!List) return int(i) + 1;
            const int Row = (*List)[i];
            return Row >= 1 && Row <= Count ? Row : 0;
        }
    };
    TOutputRows OutputRows() const { return {FLayout.Rows, FData.NrOfRows()}; }

    // A stored cell split into its mark and its visible text, with no application to ask.
    static TCellParts StoredParts(const TOutColumn& C, std::string_view Stored) {
        TCellParts Parts;
        Parts.Text = Stored;
        if (C.Mode != cmNone && !Stored.empty()) {
            Parts.Mark = Stored[0];
            Parts.Text.remove_prefix(1);
        }
        if (C.Masked) Parts.Text = kPasswordMask;
        return Parts;
    }

    // The cells of a data row, looked up once for all its columns.
    TStringArray::TRowCells RowCells(int Row) const { return FData.StringTable()->RowCells(Row); }

    // A data cell of Cells (the row Row) split into its mark and its visible text, after the
    // application's say.
    TCellParts Cell(const TOutColumn& C, const TStringArray::TRowCells& Cells, int Row) {
        // A handler may change the table, which ends the row's views: with one, every cell is
        // looked up anew.
        TCellParts Parts =
            StoredParts(C, FHooked ? FData.StringTable()->CellText(C.Col, Row) : Cells[C.Col]);
        if (FHooked) {
            FScratch.assign(Parts.Text);
            Raise(FScratch, C.Col, Row);
            Parts.Text = FScratch;
        }
        return Parts;
    }

private:
    void Raise(std::string& Text, int Col, int Row) const {
        if (FHooked && FData.OnBeforeHTMLExport)
            FData.OnBeforeHTMLExport(const_cast<TRLData*>(&FData), Text, Col, Row);
    }

    const TRLData& FData;
    const TExportLayout& FLayout;
    const bool FHooked; // the application has a handler for every text
    std::vector<TOutColumn> FColumns;
    std::vector<TOutField> FFields;
    std::string FScratch; // the text of the last cell the application saw
};

bool HasHighByte(std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80) return true;
    return false;
}

void AppendNumber(std::string& Out, unsigned Value) {
    char Digits[12];
    Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

void AppendReference(std::string& Out, unsigned Code) {
    Out += "&#";
    AppendNumber(Out, Code);
    Out += ';';
}

bool NeedsHTMLEscape(unsigned char C) {
    return C >= 127 || C < 32 || C == '&' || C == '<' || C == '>' || C == '"';
}

// Whether HTML allows a character reference to code point U other than tab, CR and LF (written
// as they are or as <br>): not to the other control characters, nor to DEL, nor to the C1
// controls (among them those of the five bytes Windows-1252 leaves undefined), nor to a
// surrogate or a noncharacter.
bool HTMLAllows(char32_t U) {
    if (U < 32 || (U >= 127 && U < 160)) return false;
    if (U >= 0xD800 && U <= 0xDFFF) return false;
    if ((U >= 0xFDD0 && U <= 0xFDEF) || (U & 0xFFFE) == 0xFFFE) return false;
    return U <= 0x10FFFF;
}

// What stands for a character HTML does not allow: the replacement character.
constexpr unsigned kReplacementCharacter = 0xFFFD;

// The common header for the title: line breaks as blanks.
std::string TitleText(const std::string& Header) {
    std::string Title = Header;
    std::replace_if(
        Title.begin(), Title.end(), [](char C) { return C == '\r' || C == '\n'; }, ' ');
    return Title;
}

// The bytes that make a CSV field need quotes: the separator, a quote, CR and LF. A field is
// copied and checked eight bytes at a time (short ones in overlapping loads, which see every
// byte at least once) by a coarse test that also takes the blank and the control bytes; only a
// field it finds is looked at byte by byte, and written again when it does need quotes. Over
// millions of cells this is most of an export's work.
class TFieldBreaks {
public:
    explicit TFieldBreaks(char Separator)
        : FSeparator(Separator), FSpreadSeparator(Spread(Separator)) {}

    // Writes Text as one field at P, which has room for 2 * Text.size() + 2 bytes, and returns
    // the end.
    [[gnu::always_inline]] char* Write(char* P, std::string_view Text) const {
        if (!CopyMayNeedQuotes(P, Text.data(), Text.size()) || !NeedsQuotes(Text))
            return P + Text.size();
        return WriteQuoted(P, Text);
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101u;

    static constexpr std::uint64_t Spread(char C) { return kOnes * static_cast<unsigned char>(C); }

    // Nonzero when a byte of V is below N (N at most 128; exact as a yes or no, not as to
    // which byte).
    static constexpr std::uint64_t ByteBelow(std::uint64_t V, unsigned N) {
        return (V - kOnes * N) & ~V & (kOnes << 7);
    }

    // The coarse test: a byte that is the separator or not above a quote (LF, CR and the
    // quote are all at most 34; so are the blank and the other control bytes).
    bool MayNeedQuotes(std::uint64_t Word) const {
        return (ByteBelow(Word ^ FSpreadSeparator, 1) | ByteBelow(Word, '"' + 1)) != 0;
    }

    bool NeedsQuotes(std::string_view Text) const {
        for (const char C : Text)
            if (C == FSeparator || C == '"' || C == '\r' || C == '\n') return true;
        return false;
    }

    // Copies the N bytes at S to P and tells whether one of them may need quotes.
    bool CopyMayNeedQuotes(char* P, const char* S, std::size_t N) const {
        if (N >= 8) {
            bool Hit = false;
            for (std::size_t i = 0; i + 8 < N; i += 8)
                Hit |= MayNeedQuotes(Copy<std::uint64_t>(P + i, S + i));
            return MayNeedQuotes(Copy<std::uint64_t>(P + N - 8, S + N - 8)) || Hit;
        }
        std::uint64_t Word;
        if (N >= 4) {
            Word = Copy<std::uint32_t>(P, S);
            Word |= std::uint64_t(Copy<std::uint32_t>(P + N - 4, S + N - 4)) << 32;
        } else if (N > 0) {
            const std::uint64_t A = static_cast<unsigned char>(S[0]);
            const std::uint64_t B = static_cast<unsigned char>(S[N / 2]);
            const std::uint64_t C = static_cast<unsigned char>(S[N - 1]);
            P[0] = S[0];
            P[N / 2] = S[N / 2];
            P[N - 1] = S[N - 1];
            Word = (A | B << 8 | C << 16 | A << 24) * 0x0000000100000001u;
        } else {
            return false;
        }
        return MayNeedQuotes(Word);
    }

    // The field in quotes at P, quotes inside doubled.
    [[gnu::noinline]] static char* WriteQuoted(char* P, std::string_view Text) {
        *P++ = '"';
        for (const char C : Text) {
            if (C == '"') *P++ = '"';
            *P++ = C;
        }
        *P++ = '"';
        return P;
    }

    template <class T>
    static T Copy(char* P, const char* S) {
        T Value;
        std::memcpy(&Value, S, sizeof Value);
        std::memcpy(P, &Value, sizeof Value);
        return Value;
    }

    const char FSeparator;
    const std::uint64_t FSpreadSeparator;
};

// CSV records gathered in a chunk that goes to the file whole once it is Full, more than a
// file buffer's worth: such a chunk is written straight through, one copy fewer than a write
// per record.
class alignas(64) TCSVRecords { // a cache line of its own: blocks are filled side by side
public:
    explicit TCSVRecords(char Separator) : FSeparator(Separator), FBreaks(Separator) {
        FBuffer.resize(2 * kChunk);
    }

    // One field, preceded by the separator unless it is the record's first.
    void Field(std::string_view Text) {
        Room(2 * Text.size() + 3);
        char* P = FBuffer.data() + FUsed;
        if (FInRecord) *P++ = FSeparator;
        FInRecord = true;
        FUsed = std::size_t(FBreaks.Write(P, Text) - FBuffer.data());
    }

    // A whole record of stored texts (none longer than a cell, so with at most Fields * 255
    // bytes and no handler to ask), written straight into room made once: Text(i) gives field
    // i.
    template <typename TText>
    void StoredRecord(std::size_t Fields, TText&& Text) {
        Room(Fields * (2 * kShortStringMax + 3) + 2);
        char* P = FBuffer.data() + FUsed;
        for (std::size_t i = 0; i < Fields; ++i) {
            if (i) *P++ = FSeparator;
            P = FBreaks.Write(P, Text(i));
        }
        FUsed = std::size_t(P - FBuffer.data());
        EndRecord();
    }

    void EndRecord() {
        Room(2);
        FBuffer[FUsed++] = '\r';
        FBuffer[FUsed++] = '\n';
        FInRecord = false;
    }

    bool Full() const { return FUsed >= kChunk; }
    // Writes the records gathered to F and starts a new chunk; ToUtf8 converts Windows-1252
    // bytes to UTF-8 on the way (byte by byte, so quotes and separators stay where they are).
    void WriteTo(TTextFile& F, bool ToUtf8) {
        const std::string_view Records(FBuffer.data(), FUsed);
        if (ToUtf8 && HasHighByte(Records))
            F.Write(Win1252ToUtf8(Records));
        else
            F.Write(Records);
        FUsed = 0;
    }

private:
    static constexpr std::size_t kChunk = 1 << 18;

    void Room(std::size_t Size) {
        if (FBuffer.size() - FUsed < Size) FBuffer.resize(FUsed + Size + kChunk);
    }

    const char FSeparator;
    const TFieldBreaks FBreaks;
    std::string FBuffer;
    std::size_t FUsed = 0;
    bool FInRecord = false;
};

// A separator that would make fields ambiguous is refused before anything is written.
void CheckSeparator(char Separator) {
    if (Separator == '"' || Separator == '\r' || Separator == '\n')
        throw std::invalid_argument("CSV separator cannot be a quote or a line break");
}

} // namespace

const char* HTMLCheckMark(TCheckMode Mode, bool Checked) {
    if (Mode == cmRadio) return Checked ? "&#9673;" : "&#9675;";
    return Checked ? "&#9745;" : "&#9744;";
}

// In UTF-8 (Utf8 set) a byte from 128 starts a character, written as its reference.
void AppendHTMLTextAs(std::string& Out, std::string_view Text, bool Utf8) {
    std::size_t Run = 0; // start of the bytes not yet appended
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const unsigned char C = static_cast<unsigned char>(Text[i]);
        if (!NeedsHTMLEscape(C) || C == '\t') continue;
        Out.append(Text.data() + Run, i - Run);
        Run = i + 1;
        switch (C) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        case '\r':
            if (i + 1 < Text.size() && Text[i + 1] == '\n') Run = ++i + 1;
            Out += "<br>";
            break;
        case '\n':
            Out += "<br>";
            break;
        default: {
            if (Utf8 && C >= 0x80) {
                std::size_t Next = i;
                const char32_t U = DecodeUtf8(Text, Next);
                AppendReference(Out, HTMLAllows(U) ? unsigned(U) : kReplacementCharacter);
                i = Next - 1;
                Run = Next;
                break;
            }
            const char16_t U = Win1252ToUnicode(C);
            AppendReference(Out, HTMLAllows(U) ? U : kReplacementCharacter);
        }
        }
    }
    Out.append(Text.data() + Run, Text.size() - Run);
}

void AppendHTMLText(std::string& Out, std::string_view Text) {
    AppendHTMLTextAs(Out, Text, false);
}

void AppendHTMLText(std::string& Out, std::string_view Text, TTextEncoding Encoding) {
    AppendHTMLTextAs(Out, Text, Encoding == teUtf8);
}

void AppendCSVField(std::string& Out, std::string_view Text, char Separator) {
    const std::size_t Used = Out.size();
    Out.resize(Used + 2 * Text.size() + 2);
    char* const End = TFieldBreaks(Separator).Write(Out.data() + Used, Text);
    Out.resize(std::size_t(End - Out.data()));
}

void AppendCSVRecord(std::string& Out, const std::string_view* Fields, std::size_t Count,
                     char Separator) {
    std::size_t Room = Count;
    for (std::size_t i = 0; i < Count; ++i)
        Room += 2 * Fields[i].size() + 2;
    const std::size_t Used = Out.size();
    Out.resize(Used + Room);
    const TFieldBreaks Breaks(Separator);
    char* P = Out.data() + Used;
    for (std::size_t i = 0; i < Count; ++i) {
        if (i) *P++ = Separator;
        P = Breaks.Write(P, Fields[i]);
    }
    Out.resize(std::size_t(P - Out.data()));
}

void WriteReportHTML(const TRLData& Data, TTextFile& F, const TExportLayout& Layout) {
    TExporter Ex(Data, Layout);
    std::string Line = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>";
    AppendHTMLText(Line, TitleText(Data.CommonHeader()), Data.TextEncoding());
    Line += "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" "
            "cellpadding=\"3\">\r\n";
    if (Layout.CommonHeader || Layout.ColumnHeaders) Line += "<thead>\r\n";
    if (Layout.CommonHeader) {
        Line += "<tr><th colspan=\"";
        AppendNumber(Line, unsigned(std::max<std::size_t>(Ex.Columns().size(), 1)));
        Line += "\">";
        AppendHTMLText(Line, Data.CommonHeader(), Data.TextEncoding());
        Line += "</th></tr>\r\n";
    }
    if (Layout.ColumnHeaders) {
        Line += "<tr>";
        for (const TOutColumn& C : Ex.Columns()) {
            Line += "<th>";
            AppendHTMLText(Line, Ex.HeaderText(C), Data.TextEncoding());
            Line += "</th>";
        }
        Line += "</tr>\r\n";
    }
    if (Layout.CommonHeader || Layout.ColumnHeaders) Line += "</thead>\r\n";
    Line += "<tbody>\r\n";
    F.Write(Line);
    Ex.ForEachRow([&](int Row) {
        Line.assign("<tr>");
        const TStringArray::TRowCells Cells = Ex.RowCells(Row);
        for (const TOutColumn& C : Ex.Columns()) {
            const TCellParts Cell = Ex.Cell(C, Cells, Row);
            Line += C.CellOpen;
            if (Cell.Mark) {
                Line += HTMLCheckMark(C.Mode, Cell.Checked());
                if (!Cell.Text.empty()) Line += ' ';
            }
            AppendHTMLText(Line, Cell.Text, Data.TextEncoding());
            Line += "</td>";
        }
        Line += "</tr>\r\n";
        F.Write(Line);
    });
    F.Write("</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n");
}

// The records of the output rows First .. Last - 1, from the stored texts alone.
void FormatStoredRows(const TExporter& Ex, std::size_t First, std::size_t Last, TCSVRecords& Out) {
    const std::vector<TOutColumn>& Columns = Ex.Columns();
    const std::vector<TOutField>& Fields = Ex.Fields();
    const TExporter::TOutputRows Rows = Ex.OutputRows();
    for (std::size_t i = First; i < Last; ++i) {
        const int Row = Rows.At(i);
        if (Row == 0) continue;
        const TStringArray::TRowCells Cells = Ex.RowCells(Row);
        Out.StoredRecord(Fields.size(), [&](std::size_t f) {
            const TOutColumn& C = Columns[Fields[f].Column];
            if (C.Plain) return Cells[C.Col];
            const TCellParts Cell = TExporter::StoredParts(C, Cells[C.Col]);
            return Fields[f].State ? CheckStateField(Cell.Checked()) : Cell.Text;
        });
    }
}

// Without a handler to ask, a large export formats blocks of rows on a few threads at once,
// which only read the table while the caller waits, and writes each round of blocks in their
// order while the threads format the next: most of an export's work is formatting, and spread
// this way it hides behind the time the file system needs for the bytes.
constexpr unsigned kMaxThreads = 4;
// A block holds up to 8,192 rows, fewer for wide reports: about 4 MB of records at 64 bytes a
// field, so that the blocks in flight stay small beside the report however wide it is.
constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
constexpr std::size_t kTypicalField = 64;

void WriteStoredRows(const TExporter& Ex, char Separator, TCSVRecords& Out, TTextFile& F,
                     bool ToUtf8) {
    const std::size_t Total = Ex.OutputRows().Size();
    const std::size_t BlockRows =
        std::clamp<std::size_t>(kBlockBytes / (Ex.Fields().size() * kTypicalField + 2), 256, 8192);
    const unsigned Threads = std::min(std::thread::hardware_concurrency(), kMaxThreads);
    if (Total < 4 * BlockRows || Threads < 2) {
        for (std::size_t First = 0; First < Total; First += BlockRows) {
            FormatStoredRows(Ex, First, std::min(Total, First + BlockRows), Out);
            Out.WriteTo(F, ToUtf8);
        }
        return;
    }
    Out.WriteTo(F, ToUtf8); // the column headers
    // Two sets of blocks: one is written while the other is formatted. Declared before the
    // tasks, so that leaving by an exception waits for every task before its block goes.
    std::vector<TCSVRecords> Blocks;
    for (unsigned b = 0; b < 2 * Threads; ++b)
        Blocks.emplace_back(Separator);
    using TRound = std::vector<std::future<void>>;
    const auto Launch = [&](std::size_t Start, std::size_t Set) {
        TRound Tasks;
        for (unsigned t = 0; t < Threads; ++t) {
            const std::size_t First = std::min(Total, Start + BlockRows * t);
            const std::size_t Last = std::min(Total, First + BlockRows);
            TCSVRecords& Block = Blocks[Set * Threads + t];
            const auto Format = [&Ex, &Block, First, Last] {
                FormatStoredRows(Ex, First, Last, Block);
            };
            try {
                Tasks.push_back(std::async(std::launch::async, Format));
            } catch (const std::system_error&) {
                Format(); // no thread to be had: formatted here
            }
        }
        return Tasks;
    };
    const std::size_t Round = BlockRows * Threads;
    TRound Current = Launch(0, 0);
    for (std::size_t Start = 0, Set = 0; Start < Total; Start += Round, Set ^= 1) {
        TRound Next = Start + Round < Total ? Launch(Start + Round, Set ^ 1) : TRound();
        for (std::future<void>& Task : Current)
            Task.get();
        for (unsigned t = 0; t < Threads; ++t)
            Blocks[Set * Threads + t].WriteTo(F, ToUtf8);
        Current = std::move(Next);
    }
}

void WriteReportCSV(const TRLData& Data, TTextFile& F, char Separator,
                    const TExportLayout& Layout) {
    CheckSeparator(Separator);
    TExporter Ex(Data, Layout);
    TCSVRecords Out(Separator);
    // UTF-8 unless the stored bytes are asked for; a UTF-8 report's bytes are UTF-8 already.
    const bool ToUtf8 = Layout.CSVText == ctUtf8 && Data.TextEncoding() == teWindows1252;
    if (Layout.CSVText == ctUtf8 && Layout.CSVByteOrderMark) F.Write("\xEF\xBB\xBF");
    if (Layout.ColumnHeaders) {
        std::string State;
        for (const TOutColumn& C : Ex.Columns()) {
            const std::string_view Name = Ex.HeaderText(C);
            if (C.Mode != cmNone) {
                State.assign(Name);
                State += kCheckStateSuffix;
                Out.Field(State);
            }
            Out.Field(Name);
        }
        Out.EndRecord();
    }
    if (Ex.Hooked()) {
        Ex.ForEachRow([&](int Row) {
            for (const TOutColumn& C : Ex.Columns()) {
                // The handler has its say over the text; the state is the stored one.
                const TCellParts Cell = Ex.Cell(C, {}, Row);
                if (C.Mode != cmNone) Out.Field(CheckStateField(Cell.Checked()));
                Out.Field(Cell.Text);
            }
            Out.EndRecord();
            if (Out.Full()) Out.WriteTo(F, ToUtf8);
        });
    } else {
        WriteStoredRows(Ex, Separator, Out, F, ToUtf8);
    }
    Out.WriteTo(F, ToUtf8);
}

void ExportHTMLFile(const TRLData& Data, const std::string& FileName, const TExportLayout& Layout) {
    TTextFile F;
    F.RewriteReplacing(FileName);
    WriteReportHTML(Data, F, Layout);
    F.Close();
}

void ExportCSVFile(const TRLData& Data, const std::string& FileName, char Separator,
                   const TExportLayout& Layout) {
    CheckSeparator(Separator);
    TTextFile F;
    F.RewriteReplacing(FileName);
    WriteReportCSV(Data, F, Separator, Layout);
    F.Close();
}

} // namespace qvt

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
#include <cmath>
#include <new>

#include "platform/exceptions.h"
#include "platform/memory.h"
#include "platform/shortstring.h"
#include "platform/textfile.h"
#include "replist/htmlsupport.h"
#include "replist/reportxml.h"
#include "replist/rldata.h"
#include "stringl/stringl.h"

namespace qvt {

namespace {

int RoundedPercent(std::int64_t Part, std::int64_t Total) {
    return static_cast<int>(std::nearbyint(double(Part) * 100.0 / double(Total)));
}

void AppendNumber(std::string& Line, std::int64_t Value) {
    Line += std::to_string(Value);
}

// Whether Content ends with "</Name>", letters folded A to Z.
bool EndsWithClosingTag(const std::string& Content, const std::string& Name) {
    const std::size_t Length = Name.size() + 3;
    if (Content.size() < Length) return false;
    const char* Tail = Content.data() + (Content.size() - Length);
    if (Tail[0] != '<' || Tail[1] != '/' || Tail[Length - 1] != '>') return false;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if (LowerAZ(Tail[2 + i]) != Name[i]) return false;
    return true;
}

// The number after Key (such as ix=") in an attribute text. False when the attribute is
// missing or its number does not fit 32 bits: the element is then ignored.
bool AttributeNumber(const std::string& Attributes, const char* Key, int& Value) {
    const std::size_t At = Attributes.find(Key);
    if (At == std::string::npos) return false;
    int Pos = static_cast<int>(At + std::char_traits<char>::length(Key)) + 1;
    bool Overflow = false;
    Value = ScanDecimal(Attributes, Pos, &Overflow);
    return !Overflow;
}

} // namespace

// ----------------------------------------------------------------------------------------------
// Reading one element
// ----------------------------------------------------------------------------------------------

int ReadXMLTag(TTextFile& F, const std::string_view* Names, int NameCount, std::string& Attributes,
               std::string& Content) {
    Attributes.clear();
    Content.clear();
    const int Invalid = NameCount - 1;
    std::string Tag;
    char C;
    do {
        Tag.clear();
        bool Opened = false;
        while (F.ReadChar(C))
            if (C == '<') {
                Opened = true;
                break;
            }
        if (!Opened) return Invalid; // end of file: no element
        bool Closed = false;
        while (F.ReadChar(C)) {
            Tag += C;
            if (C == '>') {
                Closed = true;
                break;
            }
        }
        // A tag cut off by the end of the file is never a complete element, not even
        // "</replist": a truncated file must not read as a whole report.
        if (!Closed) return Invalid;
    } while (Tag[0] == '!'); // comments and declarations are skipped

    std::string Name;
    const std::size_t Blank = Tag.find(' ');
    const std::size_t SelfClosing = Tag.rfind("/>");
    if (SelfClosing != std::string::npos) {
        const std::size_t NameEnd = std::min(Blank, SelfClosing);
        Name = Tag.substr(0, NameEnd);
        if (Blank != std::string::npos && Blank < SelfClosing)
            Attributes =
                TrimSpaces(std::string_view(Tag).substr(Blank + 1, SelfClosing - Blank - 1));
        Name = LowerCaseAZ(Name);
    } else {
        if (Blank != std::string::npos) {
            Attributes =
                TrimSpaces(std::string_view(Tag).substr(Blank + 1, Tag.size() - Blank - 2));
            Name = Tag.substr(0, Blank);
        } else {
            Name = Tag.substr(0, Tag.size() - 1);
        }
        Name = LowerCaseAZ(Name);
        if (!Name.empty() && Name[0] != '/') {
            // The first "</name>" in the content always ends at a ">" just read, so checking
            // the end of the content after each ">" finds it without rescanning.
            while (F.ReadChar(C)) {
                Content += C;
                if (C == '>' && EndsWithClosingTag(Content, Name)) {
                    Content.resize(Content.size() - Name.size() - 3);
                    break;
                }
            }
        }
    }
    for (int i = 0; i < NameCount; ++i)
        if (Names[i] == Name) return i;
    return Invalid;
}

// ----------------------------------------------------------------------------------------------
// Writing
// ----------------------------------------------------------------------------------------------

void TRLData::WriteXML(TTextFile& F, bool WithDeclaration, const std::string& Id) const {
    FireProgress(0);
    const std::string& ReportId = Id.empty() ? this->Id : Id;
    if (WithDeclaration) F.WriteLn("<?xml version=\"1.0\"?>");
    F.WriteLn();
    F.WriteLn("<!-- TRLData / QvtWidget -->");
    F.WriteLn("<replist sig=\"QvtWidget\" vers=\"1060\" id=\"" + ReportId + "\">");
    F.WriteLn("<comment>" + EscapeXMLText(Comment) + "</comment>");
    F.WriteLn("<numcols>" + std::to_string(FNrOfColumns) + "</numcols>");
    F.WriteLn("<numrows>" + std::to_string(FNrOfRows) + "</numrows>");
    F.WriteLn("<commonheader>" + EscapeXMLText(FCommonHeader) + "</commonheader>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        F.WriteLn("<colname ix=\"" + std::to_string(i) + "\">" + EscapeXMLText(GetColumnName(i)) +
                  "</colname>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        if (!GetColumnFormat(i).empty())
            F.WriteLn("<columnformat ix=\"" + std::to_string(i) + "\">" + GetColumnFormat(i) +
                      "</columnformat>");
    for (int i = 1; i <= FNrOfColumns; ++i)
        if (GetCheckMode(i) == cmBox)
            F.WriteLn("<checkedcolumn ix=\"" + std::to_string(i) + "\" />");

    const std::int64_t Total = std::int64_t(FNrOfColumns + 1) * FNrOfRows;
    const std::int64_t Step = Total / 100 + 1;
    std::string Line;
    for (int r = 1; r <= FNrOfRows; ++r) {
        for (int c = 0; c <= FNrOfColumns; ++c) {
            if (OnPercentDone && (std::int64_t(c) * FNrOfRows + r) % Step == 0)
                FireProgress(RoundedPercent(std::int64_t(r) * FNrOfColumns + c, Total));
            const std::string Stored = FStringTable->GetCell(c, r);
            if (Stored.empty()) continue;
            const bool Box = GetCheckMode(c) == cmBox;
            if (Box && Stored == " ") continue;
            Line.assign("<cell ix=\"");
            AppendNumber(Line, c);
            Line += "\" iy=\"";
            AppendNumber(Line, r);
            Line += IsCellChecked(c, r) ? "\" checked=\"\">" : "\">";
            // The mark goes before escaping, so that an unusual mark character cannot leave
            // half of its character reference behind.
            Line += EscapeXMLText(Box ? std::string_view(Stored).substr(1) : Stored);
            Line += "</cell>";
            F.WriteLn(Line);
        }
    }
    F.WriteLn("</replist>");
    FireProgress(100);
}

void TRLData::StoreXMLFile(const std::string& FileName, const std::string& Id) const {
    // The report goes to a temporary file that replaces FileName only when complete, so a
    // failed save never costs the previous file.
    TTextFile F;
    F.RewriteReplacing(FileName);
    WriteXML(F, true, Id);
    F.Close();
}

// ----------------------------------------------------------------------------------------------
// Reading
// ----------------------------------------------------------------------------------------------

bool TRLData::ReadXML(TTextFile& F, const std::string& Id) {
    FireProgress(0);
    const std::string Wanted = LowerCaseAZ(Id);
    std::string Line, FileId;
    while (F.ReadLn(Line)) {
        const std::string Lower = LowerCaseAZ(Line);
        if (Lower.find("<replist") == std::string::npos ||
            Lower.find("qvtwidget") == std::string::npos)
            continue;
        FileId.clear();
        const std::size_t At = Lower.find("id=\"");
        if (At != std::string::npos) {
            const int Close = FindNthOccurrence("\"", Lower, static_cast<int>(At) + 1, 2, false);
            const int Start = static_cast<int>(At) + 4; // 0-based start of the identifier
            if (Close > Start)
                FileId = TrimSpaces(std::string_view(Lower).substr(Start, Close - 1 - Start));
        }
        if (Wanted.empty() || Wanted == FileId) {
            return LoadReport(F, FileId);
        }
    }
    FireProgress(100);
    return false;
}

bool TRLData::LoadReport(TTextFile& F, const std::string& FileId) {
    Id = FileId;
    for (TColumn& Column : FColumns)
        Column.Mode = cmNone;
    FStringTable->Clear();
    Unsort();

    std::string Attributes, Content;
    bool Complete = false;
    for (std::int64_t k = 1;; ++k) {
        const int Tag =
            ReadXMLTag(F, ReportTags.data(), int(ReportTags.size()), Attributes, Content);
        const std::string Text = UnescapeXMLText(Content);
        bool Failed = Tag == rtInvalid;
        int Col = 0, Row = 0;
        switch (Tag) {
        case rtNumCols:
        case rtNumRows: {
            int Pos = 1;
            bool Overflow = false;
            const int N = ScanDecimal(Text, Pos, &Overflow);
            // A size beyond 32 bits, or one the table cannot really get, ends the load: what
            // follows would address cells that are not there.
            if (Overflow)
                Failed = true;
            else if (N > 0 && Tag == rtNumCols) {
                SetNrOfColumns(N);
                Failed = FNrOfColumns != N;
            } else if (N > 0) {
                SetNrOfRows(N);
                Failed = FNrOfRows != N;
            }
            break;
        }
        case rtColName:
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0)
                SetColumnName(Col, ShortStr(Text));
            break;
        case rtCheckedColumn:
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0) SetCheckBoxColumn(Col, true);
            break;
        case rtCommonHeader:
            FCommonHeader = Text;
            break;
        case rtColumnFormat:
            if (AttributeNumber(Attributes, "ix=\"", Col) && Col > 0)
                SetColumnFormat(Col, ShortStr(Text));
            break;
        case rtCell:
            if (AttributeNumber(Attributes, "ix=\"", Col) &&
                AttributeNumber(Attributes, "iy=\"", Row)) {
                SetCell(Col, Row, ShortStr(Text));
                if (Attributes.find("checked=\"\"") != std::string::npos)
                    SetCellChecked(Col, Row, true);
            }
            break;
        case rtComment:
            Comment = Text;
            break;
        case rtEndReport:
            Complete = true;
            break;
        default:
            break;
        }
        if (OnPercentDone && k % FProgressStep == 0)
            FireProgress(RoundedPercent(k, FProgressTotal));
        if (Complete || Failed) break;
    }
    FireProgress(100);
    return Complete;
}

bool TRLData::LoadXMLFile(const std::string& FileName, const std::string& Id) {
    try {
        TTextFile F;
        F.Reset(FileName);
        const bool Result = ReadXML(F, Id);
        F.Close();
        return Result;
    } catch (...) {
        // A file that cannot be read, or a report that cannot be held, is a failed load.
        return false;
    }
}

} // namespace qvt

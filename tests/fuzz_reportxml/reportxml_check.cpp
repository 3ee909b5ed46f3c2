/*
 * Puts arbitrary bytes into an in-memory file and loads them twice: over a report already filled,
 * to see that a failed load changes nothing, and into a fresh one, whose counts and texts are
 * checked whether or not the load succeeded. A report that loaded is then written to a second
 * memory file, read back and compared with the first. Each check returns an empty text or a
 * description of the problem, and the first problem found ends the run.
 */
#include "fuzz_reportxml/reportxml_check.h"

#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

#include "qvt/platform/textfile.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"
#include "support/reportsnapshot.h"

namespace qvt::test {

namespace {

// A file in memory, opened by name through the process's own descriptor table.
class TMemoryFile {
public:
    TMemoryFile() : FHandle(::memfd_create("report", MFD_CLOEXEC)) {
        if (FHandle < 0) throw std::runtime_error("memfd_create failed");
    }
    ~TMemoryFile() { ::close(FHandle); }
    // The object owns its descriptor; a copy would close the same one twice.
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    // The name works only inside this process and while this object lives. Opening it gives a
    // separate file position, so a reader starts at the first byte although Assign left its own
    // position at the end.
    std::string Name() const { return "/proc/self/fd/" + std::to_string(FHandle); }
    void Assign(std::string_view Bytes) {
        // Truncating does not move the file position; without the seek a second Assign would leave
        // a gap of zero bytes before the new text.
        if (::ftruncate(FHandle, 0) != 0 || ::lseek(FHandle, 0, SEEK_SET) != 0)
            throw std::runtime_error("cannot reset the memory file");
        // write may take fewer bytes than it is given, so the loop goes on from where it stopped.
        // Empty input writes nothing and leaves an empty file.
        for (std::size_t Done = 0; Done < Bytes.size();) {
            const ssize_t N = ::write(FHandle, Bytes.data() + Done, Bytes.size() - Done);
            if (N <= 0) throw std::runtime_error("cannot fill the memory file");
            Done += std::size_t(N);
        }
    }

private:
    int FHandle;
};

std::string CheckCounts(const TRLData& Data, const char* When) {
    const TStringArray& Table = *Data.StringTable();
    const std::string Problem = Table.CheckConsistency();
    if (!Problem.empty()) return std::string(When) + ": table: " + Problem;
    if (Data.NrOfColumns() < 1 || Table.NrOfColumns() != Data.NrOfColumns())
        return std::string(When) + ": column counts disagree";
    // The table keeps one row even for an empty report, so 0 rows in the data must match 1 in the
    // table.
    if (Data.NrOfRows() < 0 || Table.NrOfRows() != std::max(Data.NrOfRows(), 1))
        return std::string(When) + ": row counts disagree";
    if (Data.ProgressTotal() < 1) return std::string(When) + ": progress total below 1";
    return {};
}

// Everything a report file holds, compared field by field.
std::string Compare(const TRLData& A, const TRLData& B) {
    // Sizes come first, because the loops below use A's counts to index both reports.
    if (A.NrOfColumns() != B.NrOfColumns() || A.NrOfRows() != B.NrOfRows()) return "sizes";
    if (A.Comment != B.Comment) return "comment";
    if (A.CommonHeader() != B.CommonHeader()) return "common header";
    if (A.Id != B.Id) return "identifier";
    for (int c = 1; c <= A.NrOfColumns(); ++c) {
        if (A.GetColumnName(c) != B.GetColumnName(c)) return "name of column " + std::to_string(c);
        if (A.GetColumnFormat(c) != B.GetColumnFormat(c))
            return "format of column " + std::to_string(c);
        if (A.IsCheckBoxColumn(c) != B.IsCheckBoxColumn(c))
            return "check mode of column " + std::to_string(c);
    }
    // Column 0 has no name or format to compare above, but its cells count as well.
    for (int r = 1; r <= A.NrOfRows(); ++r)
        for (int c = 0; c <= A.NrOfColumns(); ++c)
            if (A.GetCell(c, r) != B.GetCell(c, r) ||
                A.IsCellChecked(c, r) != B.IsCellChecked(c, r))
                return "cell " + std::to_string(c) + "," + std::to_string(r);
    return {};
}

// A report a user has open: sorted, with a check column, marks, attributes and column 0.
void FillOpenReport(TRLData& Data) {
    Data.SetNrOfColumns(3);
    Data.SetNrOfRows(4);
    Data.Comment = "open";
    Data.Id = "open";
    Data.SetColumnName(2, "Two");
    Data.SetColumnFormat(1, "[e][9]");
    Data.SetCheckMode(3, cmBox);
    for (int r = 1; r <= 4; ++r) {
        Data.SetCell(0, r, std::to_string(r));
        // Rows 1 to 4 get "c", "b", "a" and "`", all different, so the sort below has no ties.
        Data.SetCell(1, r, std::string(1, char('d' - r)));
        Data.SetCell(3, r, "c");
    }
    Data.SetCellChecked(3, 2, true);
    Data.StringTable()->SetRowAttrib(3, kRowSelected | kRowDisabled);
    Data.StringTable()->SetColAttrib(1, kColSelected);
    Data.SortColumn = 1;
    Data.StringTable()->SortByColumn(1, -1, true);
}

// A failed load over an open report leaves it as it was and says why.
std::string CheckFailedLoadKeepsTheReport(const std::string& FileName, TTextEncoding Encoding) {
    TRLData Open;
    Open.SetTextEncoding(Encoding);
    FillOpenReport(Open);
    const TReportSnapshot Before(Open);
    if (Open.LoadXMLFile(FileName, "")) {
        if (!Open.ErrorString().empty()) return "a load that succeeded left a reason";
        return {};
    }
    if (Open.ErrorString().empty()) return "a failed load gives no reason";
    if (std::string Difference = Before.Difference(Open); !Difference.empty())
        return "a failed load changed the open report: " + Difference;
    return {};
}

// In UTF-8 mode: every text the report holds is well-formed.
std::string CheckWellFormed(const TRLData& Data) {
    if (Data.TextEncoding() != teUtf8) return {};
    if (!IsValidUtf8(Data.Comment) || !IsValidUtf8(Data.CommonHeader()) || !IsValidUtf8(Data.Id))
        return "an ill-formed comment, header or identifier";
    for (int c = 1; c <= Data.NrOfColumns(); ++c)
        if (!IsValidUtf8(Data.GetColumnName(c)) || !IsValidUtf8(Data.GetColumnFormat(c)))
            return "an ill-formed name or format of column " + std::to_string(c);
    for (int r = 1; r <= Data.NrOfRows(); ++r)
        for (int c = 0; c <= Data.NrOfColumns(); ++c)
            if (!IsValidUtf8(Data.StringTable()->GetCell(c, r)))
                return "an ill-formed cell " + std::to_string(c) + "," + std::to_string(r);
    return {};
}

} // namespace

std::string CheckReportBytes(std::string_view Bytes, TTextEncoding Encoding) {
    TMemoryFile File;
    File.Assign(Bytes);
    if (std::string Problem = CheckFailedLoadKeepsTheReport(File.Name(), Encoding);
        !Problem.empty())
        return Problem;
    TRLData Data;
    Data.SetTextEncoding(Encoding);
    // Starts at 0 and can only fall, so a value below 0 means that negative progress was reported
    // at least once.
    int Lowest = 0;
    Data.OnPercentDone = [&](TObject*, int P) { Lowest = std::min(Lowest, P); };
    const bool Loaded = Data.LoadXMLFile(File.Name(), "");
    if (Lowest < 0) return "negative progress";
    // Runs before the result of the load is looked at: a report that failed to load must still be
    // consistent.
    if (std::string Problem = CheckCounts(Data, "after loading"); !Problem.empty()) return Problem;
    if (std::string Problem = CheckWellFormed(Data); !Problem.empty()) return Problem;
    if (!Loaded) return {};

    // What loaded saves, under its own identifier, and loads again the same.
    TMemoryFile Saved;
    TTextFile F;
    F.Rewrite(Saved.Name());
    try {
        // A report that was accepted has to be writable, so an exception here is returned as a
        // finding instead of escaping.
        Data.WriteXML(F, true, {});
    } catch (const std::exception& E) {
        return std::string("saving failed: ") + E.what();
    }
    // Closed before the reload, which opens the same memory file by name.
    F.Close();
    TRLData Again;
    Again.SetTextEncoding(Encoding);
    // Asks for the report by the identifier it was saved under, where the loads above passed an
    // empty one.
    if (!Again.LoadXMLFile(Saved.Name(), Data.Id))
        return "the saved report does not load: " + Again.ErrorString();
    if (std::string Problem = CheckCounts(Again, "after reloading"); !Problem.empty())
        return Problem;
    if (std::string Difference = Compare(Data, Again); !Difference.empty())
        return "the reloaded report differs: " + Difference;
    return {};
}

} // namespace qvt::test

/*
 * Fills reports with generated customers and times a plain write of a finished file as the
 * yardstick for writers. The shared reports are filled on first request and then reused, so a
 * change by one caller is seen by the next. OneWriteSeconds reads its file back, so the measured
 * writer must have run before it.
 */
#include "report_fixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "customers.h"
#include "qvt/report/rldata.h"
#include "ratio.h"

namespace qvt::bench {

std::string BenchFile(const char* Name) {
    static const std::string Dir = [] {
        // mkdtemp replaces the six X's in place, hence a writable string.
        std::string Template =
            (std::filesystem::temp_directory_path() / "qvt-bench-XXXXXX").string();
        if (!::mkdtemp(Template.data())) std::abort();
        return Template;
    }();
    return Dir + "/" + Name;
}

void FillCustomers(TRLData& Data, int Rows) {
    Data.SetNrOfColumns(kCustomerColumns);
    Data.SetNrOfRows(Rows);
    for (int r = 1; r <= Rows; ++r) {
        // Rows count from 1 and customers from 0: row 1 holds customer 0.
        const TCustomer Customer = MakeCustomer(r - 1);
        for (int c = 0; c <= kCustomerColumns; ++c)
            Data.SetCell(c, r, Customer[std::size_t(c)]);
    }
}

void FillExportReport(TRLData& Data, int Rows) {
    FillCustomers(Data, Rows);
    for (int c = 1; c <= kCustomerColumns; ++c)
        Data.SetColumnName(c, "Column " + std::to_string(c));
    Data.SetCheckMode(1, cmBox);
    for (int r = 1; r <= Rows; r += 3)
        Data.SetCellChecked(1, r, true);
}

TRLData& CustomerReport() {
    static TRLData Data;
    // The comma expression lets a static initializer run the fill exactly once.
    [[maybe_unused]] static const bool Filled = (FillCustomers(Data, kMillionRows), true);
    return Data;
}

TRLData& ExportReport() {
    static TRLData Data;
    [[maybe_unused]] static const bool Filled = (FillExportReport(Data, kMillionRows), true);
    return Data;
}

std::string ReadBytes(const std::string& FileName) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteOnce(const std::string& FileName, const std::string& Bytes) {
    const int Fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write aborts too, so no partial write is ever timed.
    if (Fd < 0 || ::write(Fd, Bytes.data(), Bytes.size()) != ssize_t(Bytes.size())) std::abort();
    ::fsync(Fd);
    ::close(Fd);
}

double OneWriteSeconds(const std::string& FileName) {
    const std::string Bytes = ReadBytes(FileName);
    return BestSeconds(3, [&] { WriteOnce(FileName + ".reference", Bytes); });
}

} // namespace qvt::bench

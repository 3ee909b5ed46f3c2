// Files and reports the file benchmarks share.
#pragma once

#include <string>

namespace qvt {
class TRLData;
}

namespace qvt::bench {

// Name in a temporary folder made once per program run.
std::string BenchFile(const char* Name);
// Data gets the customer columns and Rows rows of MakeCustomer, column 0 included.
void FillCustomers(TRLData& Data, int Rows);
// FillCustomers with the columns named "Column 1" .. and column 1 a check box column with every
// third row checked, so that an export goes through marks and quoting as well.
void FillExportReport(TRLData& Data, int Rows);
// A million customers (FillCustomers), made once per program run.
TRLData& CustomerReport();
// A million customers as an export sees them (FillExportReport), made once per program run.
TRLData& ExportReport();
// The whole content of FileName.
std::string ReadBytes(const std::string& FileName);
// Bytes into FileName with one write, flushed to disk: the reference a writer is held to.
void WriteOnce(const std::string& FileName, const std::string& Bytes);
// The best of three WriteOnce runs of the bytes FileName holds, in seconds: the reference that
// a writer of that file is timed against.
double OneWriteSeconds(const std::string& FileName);

} // namespace qvt::bench

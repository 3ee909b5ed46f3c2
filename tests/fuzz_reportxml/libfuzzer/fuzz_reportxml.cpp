// Coverage-guided fuzzing of the report reader: any bytes load without undefined behaviour,
// with counts that agree with the table, and what loaded saves and loads again the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_reportxml/reportxml_check.h"

namespace {

// The largest number that follows Key (letters folded) after blanks, as the reader reads it.
std::uint64_t LargestAfter(std::string_view Bytes, std::string_view Key) {
    std::uint64_t Largest = 0;
    for (std::size_t i = 0; i + Key.size() <= Bytes.size(); ++i) {
        bool Match = true;
        for (std::size_t k = 0; k < Key.size() && Match; ++k) {
            char C = Bytes[i + k];
            if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
            Match = C == Key[k];
        }
        if (!Match) continue;
        std::size_t j = i + Key.size();
        while (j < Bytes.size() && Bytes[j] == ' ')
            ++j;
        std::uint64_t Value = 0;
        for (; j < Bytes.size() && Bytes[j] >= '0' && Bytes[j] <= '9' && Value < (1u << 31); ++j)
            Value = Value * 10 + std::uint64_t(Bytes[j] - '0');
        Largest = std::max(Largest, Value);
    }
    return Largest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    // Sizes the machine can hold but a fuzzing run cannot afford (gigabytes of cells, or a
    // million column names to save) are left to the extreme-value tests.
    const std::uint64_t Cols = LargestAfter(Bytes, "numcols>");
    const std::uint64_t Rows = LargestAfter(Bytes, "numrows>");
    if (Cols > 10000 || Rows > 100000 || (Cols + 1) * std::max<std::uint64_t>(Rows, 10) > 1000000)
        return -1; // not added to the corpus
    // Both text encodings read the same bytes.
    for (const qvt::TTextEncoding Encoding : {qvt::teWindows1252, qvt::teUtf8}) {
        const std::string Problem = qvt::test::CheckReportBytes(Bytes, Encoding);
        if (!Problem.empty()) {
            std::fprintf(stderr, "report check failed (%s): %s\n",
                         Encoding == qvt::teUtf8 ? "UTF-8" : "Windows-1252", Problem.c_str());
            std::abort();
        }
    }
    return 0;
}

// The property the report reader must have on any bytes at all, shared by the fuzz target and
// the regression tests of its findings.
#pragma once

#include <string>
#include <string_view>

#include "qvt/strings/textcodec.h"

namespace qvt::test {

// Loads Bytes as a report file and checks that the counts agree with the table and the table
// is consistent; when the report loaded, also that it saves under its own identifier and
// loading that again gives the same report; when it did not, that a report open before is
// left exactly as it was and the failure has a reason. In UTF-8 mode every text must also be
// well-formed UTF-8. Returns an empty text when all holds, else what went wrong.
std::string CheckReportBytes(std::string_view Bytes, TTextEncoding Encoding = teWindows1252);

} // namespace qvt::test

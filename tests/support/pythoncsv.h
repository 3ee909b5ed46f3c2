// Python's csv module as an independent reader of the CSV and tab-separated texts the library
// writes.
#pragma once

#include <string>
#include <vector>

namespace qvt::test {

// The records of File as Python's csv reader (strict) gets them with the given separator, each
// field as the bytes of its characters in Encoding (a Python codec name). Raises
// std::runtime_error when python3 cannot run or rejects the file.
std::vector<std::vector<std::string>> ReadCSVWithPython(const std::string& File, char Separator,
                                                        const char* Encoding = "latin-1");

} // namespace qvt::test

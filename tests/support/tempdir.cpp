/*
 * Gives a test its own directory, which lives as long as the TTempDir object, and helpers that
 * read and write whole files as unchanged bytes.
 */
#include "support/tempdir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qvt::test {

TTempDir::TTempDir() {
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real path.
    std::string Template = (std::filesystem::temp_directory_path() / "qvt-test-XXXXXX").string();
    if (!::mkdtemp(Template.data())) throw std::runtime_error("mkdtemp failed");
    FPath = Template;
}

TTempDir::~TTempDir() {
    std::error_code Ignored;
    // Without its owner permissions, which a test may have taken away, the directory could not be
    // emptied. The error code overloads report failures without throwing, as a destructor must not
    // throw.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(FPath, Ignored);
}

std::string TTempDir::Listing() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(FPath))
        Names.push_back(Entry.path().filename().string());
    // directory_iterator promises no order, so sorting makes the listing comparable with a fixed
    // text.
    std::sort(Names.begin(), Names.end());
    std::string Result;
    for (const auto& Name : Names)
        Result += (Result.empty() ? "" : " ") + Name;
    return Result;
}

std::string ReadWholeFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    std::ostringstream Bytes;
    // A file that cannot be opened gives an empty string, just as an empty one does.
    Bytes << In.rdbuf();
    return Bytes.str();
}

void WriteWholeFile(const std::string& FileName, const std::string& Bytes) {
    std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string TestDataFile(const std::string& Name) {
    return std::string(QVT_TEST_DATA_DIR) + "/" + Name;
}

} // namespace qvt::test

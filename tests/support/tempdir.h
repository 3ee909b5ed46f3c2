// A fresh temporary directory per test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace qvt::test {

class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& Name) const { return FPath + "/" + Name; }
    // Names of the entries in the directory, sorted.
    std::string Listing() const;

private:
    std::string FPath;
};

std::string ReadWholeFile(const std::string& FileName);
void WriteWholeFile(const std::string& FileName, const std::string& Bytes);
// A file of the tests' data folder.
std::string TestDataFile(const std::string& Name);

} // namespace qvt::test

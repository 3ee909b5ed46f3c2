/*
 * Runs a short Python script through a pipe and turns its printed lines back into records.
 * Hexadecimal keeps separators and line breaks inside a field apart from the '|' and newline that
 * frame the output.
 */
#include "support/pythoncsv.h"

#include <cstdio>
#include <stdexcept>

#include "support/tempdir.h"

namespace qvt::test {

std::vector<std::vector<std::string>> ReadCSVWithPython(const std::string& File, char Separator,
                                                        const char* Encoding) {
    // The script prints every field in hexadecimal, '|' between fields, one record a line.
    const std::string Script = File + ".read.py";
    // newline='' hands line breaks to the csv reader untranslated, so those inside quoted fields
    // survive.
    WriteWholeFile(Script, "import csv, sys\n"
                           "enc = sys.argv[3]\n"
                           "with open(sys.argv[1], newline='', encoding=enc) as f:\n"
                           "    for rec in csv.reader(f, delimiter=chr(int(sys.argv[2])), "
                           "strict=True):\n"
                           "        print('|'.join(x.encode(enc).hex() for x in rec))\n");
    // The separator travels as a number, so a tab (9) or ';' (59) needs no shell quoting. The
    // paths stand in single quotes and must not contain one.
    const std::string Command = "python3 '" + Script + "' '" + File + "' " +
                                std::to_string(int(static_cast<unsigned char>(Separator))) + " " +
                                Encoding;
    FILE* Pipe = ::popen(Command.c_str(), "r");
    if (!Pipe) throw std::runtime_error("cannot run python3");
    std::string Output;
    char Buffer[4096];
    for (std::size_t n; (n = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
        Output.append(Buffer, n);
    // Removed before the status check, so the script is gone even when that throws.
    std::remove(Script.c_str());
    if (::pclose(Pipe) != 0) throw std::runtime_error("python3 failed: " + Output);

    std::vector<std::vector<std::string>> Records;
    std::size_t LineStart = 0;
    for (std::size_t End; (End = Output.find('\n', LineStart)) != std::string::npos;
         LineStart = End + 1) {
        // Starting with one empty field, "41||42" gives "A", "", "B", and an empty line gives one
        // empty field.
        std::vector<std::string> Fields(1);
        for (std::size_t i = LineStart; i < End; ++i) {
            if (Output[i] == '|') {
                Fields.emplace_back();
            } else {
                Fields.back() += char(std::stoi(Output.substr(i, 2), nullptr, 16));
                ++i;
            }
        }
        Records.push_back(Fields);
    }
    return Records;
}

} // namespace qvt::test

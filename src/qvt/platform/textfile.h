// Text files of 8-bit characters with CRLF line ends, buffered, reporting every failure of the
// operating system as EInOutError.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

class TTextFile {
public:
    TTextFile() = default;
    ~TTextFile(); // closes without raising; an unfinished replacement is discarded
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // Opens an existing file for reading.
    void Reset(const std::string& FileName);
    // Creates or truncates a file for writing.
    void Rewrite(const std::string& FileName);
    // Opens a temporary file beside FileName for writing; Close replaces FileName by it only
    // after everything was written and flushed to disk. Until then FileName stays as it was.
    // The temporary file has no name until Close where the file system allows it, so a writer
    // killed midway leaves nothing; a name left by one killed while replacing is removed by
    // the next replacement of the same file.
    void RewriteReplacing(const std::string& FileName);

    // Flushes and closes. A failed flush or replacement raises EInOutError; the file is closed
    // (and a temporary file removed) all the same.
    void Close();
    bool IsOpen() const { return FHandle >= 0; }
    const std::string& FileName() const { return FFileName; }

    // Writing.
    void Write(std::string_view Text);
    void WriteLn(std::string_view Text = {}); // Text followed by CR LF
    void Flush();

    // Reading. ReadChar delivers every byte, line ends included; ReadLn ends a line at LF or
    // CR LF and drops the line end.
    bool Eof();
    bool ReadChar(char& C) {
        if (FPos >= FEnd && !FillBuffer()) return false;
        C = FBuffer[FPos++];
        return true;
    }
    bool ReadLn(std::string& Line);
    // Appends the characters up to and including the next Delimiter to Text; false when the
    // file ends first (Text then holds what was left).
    bool ReadThrough(char Delimiter, std::string& Text);
    // Skips the characters up to and including the next Delimiter; false when the file ends first.
    bool SkipPast(char Delimiter);
    // The characters read from the file but not yet consumed (possibly none), for parsers that
    // look ahead without copying; Consume(N) then takes N of them.
    std::string_view Buffered() const {
        return FMode == TMode::Read ? std::string_view(FBuffer.data() + FPos, FEnd - FPos)
                                    : std::string_view();
    }
    void Consume(std::size_t N) { FPos += std::min(N, FEnd - FPos); }
    // Reading: how many bytes of the file have been taken so far (not merely buffered), so
    // that a reader can tell where in the file something stands.
    std::uint64_t Position() const { return FMode == TMode::Read ? FBase + FPos : 0; }

private:
    enum class TMode {
        Closed,
        Read,
        Write
    };

    bool FillBuffer();
    void WriteBuffer(const char* Data, std::size_t Size);
    void StartWriteBehind();
    [[noreturn]] void Fail(const char* Action, int ErrorCode);
    [[noreturn]] void NotOpen(const char* Purpose) const;
    void Discard();
    void CommitReplacement();

    int FHandle = -1;
    TMode FMode = TMode::Closed;
    std::string FFileName;   // the name the caller gave
    std::string FTempName;   // while replacing: the temporary file's name, once it has one
    bool FReplacing = false; // writing a replacement (named or not yet)
    std::string FFinalName;  // while replacing: the file to replace (symbolic links resolved)
    std::vector<char> FBuffer;
    std::size_t FPos = 0;    // reading: next byte in FBuffer; writing: bytes buffered
    std::size_t FEnd = 0;    // reading: bytes in FBuffer
    std::uint64_t FBase = 0; // reading: bytes of the file before those in FBuffer
    // A replacement: bytes written, and of them those already handed to the disk.
    std::uint64_t FWritten = 0;
    std::uint64_t FWriteBehind = 0;
};

} // namespace qvt

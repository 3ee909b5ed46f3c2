/// \file
/// \ref qvt::TTextFile "TTextFile", the buffered text file the report file and the exports go
/// through.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

/// A text file of 8-bit characters with CRLF line ends, buffered, reporting every failure of
/// the operating system as EInOutError.
///
/// One object is either closed, open for reading (Reset) or open for writing (Rewrite,
/// RewriteReplacing); opening again closes what was open without writing its buffer. Bytes
/// pass as they are, in whatever encoding the caller uses. File names are the bytes the file
/// system uses. A reading call on a file not open for reading, or a writing call on one not
/// open for writing, raises EInOutError.
class TTextFile {
public:
    /// A closed file.
    TTextFile() = default;
    /// Closes without raising: a plain write keeps what was buffered, an unfinished
    /// replacement is discarded (the old file stays).
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    /// \name Opening and closing
    ///@{

    /// Opens an existing file for reading; raises EInOutError when it cannot be opened or is a
    /// folder.
    void Reset(const std::string& FileName);
    /// Creates or truncates a file for writing; raises EInOutError when it cannot be created.
    void Rewrite(const std::string& FileName);
    /// Opens a temporary file beside \p FileName for writing; Close replaces \p FileName by it
    /// only after everything was written and flushed to disk. Until then \p FileName stays as
    /// it was.
    ///
    /// The temporary file has no name until Close where the file system allows it, so a writer
    /// killed midway leaves nothing; a name left by one killed while replacing is removed by
    /// the next replacement of the same file. The new file keeps the old one's permissions,
    /// and a symbolic link is kept too: the file it points to is replaced.
    void RewriteReplacing(const std::string& FileName);

    /// Flushes and closes; does nothing to a closed file. A failed flush or replacement raises
    /// EInOutError; the file is closed (and a temporary file removed) all the same.
    void Close();
    /// Whether the file is open, for reading or writing.
    bool IsOpen() const { return FHandle >= 0; }
    /// The name given to the last Reset, Rewrite or RewriteReplacing.
    const std::string& FileName() const { return FFileName; }
    ///@}

    /// \name Writing
    ///@{

    /// Appends \p Text as it is (no line end added).
    void Write(std::string_view Text);
    /// Appends \p Text followed by CR LF.
    void WriteLn(std::string_view Text = {});
    /// Hands the buffered bytes to the operating system (not to the disk); does nothing unless
    /// the file is open for writing.
    void Flush();
    ///@}

    /// \name Reading
    /// ReadChar delivers every byte, line ends included; ReadLn ends a line at LF or CR LF and
    /// drops the line end.
    ///@{

    /// Whether everything has been read (reads ahead to find out).
    bool Eof();
    /// The next byte in \p C; false at the end of the file.
    bool ReadChar(char& C) {
        if (FPos >= FEnd && !FillBuffer()) return false;
        C = FBuffer[FPos++];
        return true;
    }
    /// The next line in \p Line, without its line end; false, with \p Line empty, at the end of
    /// the file. A last line without a line end is a line.
    bool ReadLn(std::string& Line);
    /// Appends the characters up to and including the next \p Delimiter to \p Text; false when
    /// the file ends first (\p Text then holds what was left).
    bool ReadThrough(char Delimiter, std::string& Text);
    /// Skips the characters up to and including the next \p Delimiter; false when the file ends
    /// first.
    bool SkipPast(char Delimiter);
    /// The characters read from the file but not yet consumed (possibly none), for parsers that
    /// look ahead without copying; Consume then takes some of them. Empty unless reading; valid
    /// until the next reading call.
    std::string_view Buffered() const {
        return FMode == TMode::Read ? std::string_view(FBuffer.data() + FPos, FEnd - FPos)
                                    : std::string_view();
    }
    /// Takes the first \p N characters of Buffered (at most all of them).
    void Consume(std::size_t N) { FPos += std::min(N, FEnd - FPos); }
    /// How many bytes of the file have been taken so far (not merely buffered), so that a
    /// reader can tell where in the file something stands; 0 unless reading.
    std::uint64_t Position() const { return FMode == TMode::Read ? FBase + FPos : 0; }
    ///@}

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

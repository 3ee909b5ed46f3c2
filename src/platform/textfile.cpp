/*
 * Buffered reading and writing over POSIX descriptors. One buffer serves both directions: while
 * reading, FPos to FEnd is the part not yet consumed; while writing, FPos counts the bytes waiting
 * and FEnd stays 0. RewriteReplacing writes to a temporary file that takes the target's name only
 * in Close, so Close must be called to finish a replacement. System errors go through Fail, which
 * releases the file before it throws and leaves the object closed.
 */
#include "platform/textfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/exceptions.h"

namespace qvt {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string DirectoryOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string BaseNameOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

// Flush is not used here because a failed write would throw out of a destructor and end the
// program. An unfinished replacement is not written out: Discard removes its temporary file and
// the target keeps its old content.
TTextFile::~TTextFile() {
    if (FMode == TMode::Write && FTempName.empty() && FHandle >= 0) {
        // A plain write that was never closed: keep what can be kept, quietly.
        if (FPos > 0) [[maybe_unused]]
            auto Ignored = ::write(FHandle, FBuffer.data(), FPos);
    }
    Discard();
}

void TTextFile::Fail(const char* Action, int ErrorCode) {
    const std::string Message =
        std::string("Cannot ") + Action + " \"" + FFileName + "\": " + std::strerror(ErrorCode);
    Discard();
    throw EInOutError(Message, ErrorCode);
}

void TTextFile::NotOpen(const char* Purpose) const {
    throw EInOutError("File \"" + FFileName + "\" is not open for " + Purpose, EBADF);
}

// Drops bytes still in the buffer, so Close flushes before it gets here. On a closed object it
// only resets the fields.
void TTextFile::Discard() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    FHandle = -1;
    FMode = TMode::Closed;
    FTempName.clear();
    FFinalName.clear();
    FPos = FEnd = 0;
}

void TTextFile::Reset(const std::string& FileName) {
    Discard();
    FFileName = FileName;
    FHandle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FHandle < 0) Fail("open", errno);
    struct stat Info {};
    // Opening a directory read-only succeeds, so it is refused here rather than at the first read.
    if (::fstat(FHandle, &Info) == 0 && S_ISDIR(Info.st_mode)) Fail("read", EISDIR);
    FMode = TMode::Read;
    FBuffer.resize(kBufferSize);
}

void TTextFile::Rewrite(const std::string& FileName) {
    Discard();
    FFileName = FileName;
    FHandle = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0) Fail("create", errno);
    FMode = TMode::Write;
    FBuffer.resize(kBufferSize);
}

void TTextFile::RewriteReplacing(const std::string& FileName) {
    Discard();
    FFileName = FileName;
    FFinalName = FileName;
    mode_t Mode = 0;
    struct stat Info {};
    if (::stat(FileName.c_str(), &Info) == 0) {
        if (S_ISDIR(Info.st_mode)) Fail("create", EISDIR);
        if (!S_ISREG(Info.st_mode)) Fail("replace", EINVAL);
        // Replace the file a symbolic link points to, not the link.
        if (char* Resolved = ::realpath(FileName.c_str(), nullptr)) {
            FFinalName = Resolved;
            std::free(Resolved);
        }
        Mode = Info.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, hence the second call that puts it back. A mask
        // of 022 gives a new file mode 0644.
        const mode_t Mask = ::umask(0);
        ::umask(Mask);
        Mode = 0666 & ~Mask;
    }
    // The temporary file sits beside the target because rename cannot cross file systems:
    // "out/a.txt" is written as "out/.a.txt." plus six characters that mkstemp fills in. mkstemp
    // gives access to the owner alone, which is why Mode is applied afterwards.
    std::string Template = DirectoryOf(FFinalName) + "/." + BaseNameOf(FFinalName) + ".XXXXXX";
    FHandle = ::mkstemp(Template.data());
    if (FHandle < 0) Fail("create", errno);
    FTempName = Template;
    ::fchmod(FHandle, Mode);
    FMode = TMode::Write;
    FBuffer.resize(kBufferSize);
}

void TTextFile::Close() {
    if (FMode == TMode::Write) {
        Flush();
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on an incomplete file.
        if (!FTempName.empty() && ::fsync(FHandle) != 0) Fail("write", errno);
        // The handle is cleared before the result is checked, so that Fail does not close the same
        // descriptor twice.
        if (::close(std::exchange(FHandle, -1)) != 0) Fail("write", errno);
        if (!FTempName.empty()) {
            if (::rename(FTempName.c_str(), FFinalName.c_str()) != 0) Fail("replace", errno);
            FTempName.clear(); // replaced: nothing left to remove
        }
    }
    Discard();
}

void TTextFile::WriteBuffer(const char* Data, std::size_t Size) {
    while (Size > 0) {
        const ssize_t Written = ::write(FHandle, Data, Size);
        if (Written < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
        }
        Data += Written;
        Size -= static_cast<std::size_t>(Written);
    }
}

void TTextFile::Flush() {
    if (FMode != TMode::Write) return;
    if (FPos > 0) {
        const std::size_t Size = FPos;
        FPos = 0;
        WriteBuffer(FBuffer.data(), Size);
    }
}

void TTextFile::Write(std::string_view Text) {
    if (FMode != TMode::Write) NotOpen("writing");
    if (Text.empty()) return;
    // A text of 65536 bytes or more skips the buffer; what is already waiting goes out first to
    // keep the order.
    if (Text.size() >= kBufferSize) {
        Flush();
        WriteBuffer(Text.data(), Text.size());
        return;
    }
    // With 65000 bytes waiting, 536 more just fit, while 600 force a flush and then start at
    // offset 0.
    if (FPos + Text.size() > kBufferSize) Flush();
    std::memcpy(FBuffer.data() + FPos, Text.data(), Text.size());
    FPos += Text.size();
}

void TTextFile::WriteLn(std::string_view Text) {
    Write(Text);
    Write("\r\n");
}

// Overwrites the buffer from its start, so callers come here only once FPos has reached FEnd.
bool TTextFile::FillBuffer() {
    if (FMode != TMode::Read) NotOpen("reading");
    for (;;) {
        const ssize_t Got = ::read(FHandle, FBuffer.data(), FBuffer.size());
        if (Got < 0) {
            if (errno == EINTR) continue;
            Fail("read", errno);
        }
        FPos = 0;
        FEnd = static_cast<std::size_t>(Got);
        return Got > 0;
    }
}

bool TTextFile::Eof() {
    return FPos >= FEnd && !FillBuffer();
}

// The delimiters the reader looks for are mostly a few characters away, where a plain loop
// beats a library search.
static const char* FindByte(const char* From, const char* To, char Delimiter) {
    for (; From < To; ++From)
        if (*From == Delimiter) return From;
    return nullptr;
}

// Appends to Text without clearing it, delimiter included. On false the file ended first, and the
// bytes up to there have still been appended.
bool TTextFile::ReadThrough(char Delimiter, std::string& Text) {
    for (;;) {
        if (FPos >= FEnd && !FillBuffer()) return false;
        const char* Start = FBuffer.data() + FPos;
        const char* Found = FindByte(Start, FBuffer.data() + FEnd, Delimiter);
        if (Found) {
            const std::size_t Length = std::size_t(Found - Start) + 1;
            Text.append(Start, Length);
            FPos += Length;
            return true;
        }
        Text.append(Start, FEnd - FPos);
        FPos = FEnd;
    }
}

bool TTextFile::SkipPast(char Delimiter) {
    for (;;) {
        if (FPos >= FEnd && !FillBuffer()) return false;
        const char* Start = FBuffer.data() + FPos;
        const char* Found = FindByte(Start, FBuffer.data() + FEnd, Delimiter);
        if (Found) {
            FPos += std::size_t(Found - Start) + 1;
            return true;
        }
        FPos = FEnd;
    }
}

// Returns false only when nothing was left to read; a last line without a line feed still counts.
bool TTextFile::ReadLn(std::string& Line) {
    Line.clear();
    if (FPos >= FEnd && !FillBuffer()) return false;
    for (;;) {
        const char* Start = FBuffer.data() + FPos;
        const void* Found = std::memchr(Start, '\n', FEnd - FPos);
        if (Found) {
            const std::size_t Length = static_cast<const char*>(Found) - Start;
            Line.append(Start, Length);
            FPos += Length + 1;
            break;
        }
        Line.append(Start, FEnd - FPos);
        FPos = FEnd;
        if (!FillBuffer()) break;
    }
    // Checked on the finished line, since the carriage return may end one buffer and the line feed
    // begin the next.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return true;
}

} // namespace qvt

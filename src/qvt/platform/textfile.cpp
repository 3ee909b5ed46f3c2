#include "qvt/platform/textfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "qvt/platform/exceptions.h"

namespace qvt {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// A replacement is flushed to disk before it is renamed. Its bytes are handed to the disk in
// runs of this size while it is written, so the device works while the writer formats and the
// final flush has only the last run left to wait for.
constexpr std::uint64_t kWriteBehindRun = std::uint64_t(4) << 20;

std::string DirectoryOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string BaseNameOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// A replacement of "dir/name" is written as "dir/.name." followed by six characters. Its
// writer holds an exclusive lock on it for as long as it lives, so a name whose lock can be
// had belongs to a writer that died before it could rename it.
constexpr std::size_t kTempSuffix = 6;

std::string TempPrefix(const std::string& FinalName) {
    return "." + BaseNameOf(FinalName) + ".";
}

void RemoveStaleTemporaries(const std::string& FinalName) {
    const std::string Dir = DirectoryOf(FinalName);
    const std::string Prefix = TempPrefix(FinalName);
    DIR* Listing = ::opendir(Dir.c_str());
    if (!Listing) return;
    while (const dirent* Entry = ::readdir(Listing)) {
        const std::string_view Name = Entry->d_name;
        if (Name.size() != Prefix.size() + kTempSuffix || Name.substr(0, Prefix.size()) != Prefix)
            continue;
        const int Fd = ::openat(::dirfd(Listing), Entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (Fd < 0) continue;
        struct stat Info {};
        if (::fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(Listing), Entry->d_name, 0);
        ::close(Fd);
    }
    ::closedir(Listing);
}

std::string RandomSuffix() {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand Generator(std::random_device{}());
    std::string Suffix(kTempSuffix, ' ');
    for (char& C : Suffix)
        C = Letters[Generator() % (sizeof Letters - 1)];
    return Suffix;
}

} // namespace

TTextFile::~TTextFile() {
    if (FMode == TMode::Write && !FReplacing && FHandle >= 0) {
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

void TTextFile::Discard() {
    // The name goes before the handle, which holds the lock that keeps others off it.
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    if (FHandle >= 0) ::close(FHandle);
    FHandle = -1;
    FMode = TMode::Closed;
    FReplacing = false;
    FTempName.clear();
    FFinalName.clear();
    FPos = FEnd = 0;
    FBase = 0;
    FWritten = FWriteBehind = 0;
}

void TTextFile::Reset(const std::string& FileName) {
    Discard();
    FFileName = FileName;
    FHandle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FHandle < 0) Fail("open", errno);
    struct stat Info {};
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
        const mode_t Mask = ::umask(0);
        ::umask(Mask);
        Mode = 0666 & ~Mask;
    }
    RemoveStaleTemporaries(FFinalName);
    const std::string Dir = DirectoryOf(FFinalName);
    // An unnamed file, linked in only when complete; where the file system has none, a named
    // one, locked at once.
    FHandle = ::open(Dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
    if (FHandle < 0) {
        std::string Template = Dir + "/" + TempPrefix(FFinalName) + std::string(kTempSuffix, 'X');
        FHandle = ::mkostemp(Template.data(), O_CLOEXEC);
        if (FHandle < 0) Fail("create", errno);
        FTempName = Template;
    }
    FReplacing = true;
    ::flock(FHandle, LOCK_EX | LOCK_NB);
    ::fchmod(FHandle, Mode);
    FMode = TMode::Write;
    FBuffer.resize(kBufferSize);
}

void TTextFile::CommitReplacement() {
    if (::fsync(FHandle) != 0) Fail("write", errno);
    if (FTempName.empty()) {
        // Give the unnamed file a name of its own beside the target, then move it over the
        // target: linking cannot replace an existing file.
        const std::string Proc = "/proc/self/fd/" + std::to_string(FHandle);
        const std::string Base = DirectoryOf(FFinalName) + "/" + TempPrefix(FFinalName);
        for (int Attempt = 0;; ++Attempt) {
            std::string Name = Base + RandomSuffix();
            if (::linkat(AT_FDCWD, Proc.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(FHandle, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH) == 0) {
                FTempName = std::move(Name);
                break;
            }
            if (errno != EEXIST || Attempt == 100) Fail("replace", errno);
        }
    }
    if (::rename(FTempName.c_str(), FFinalName.c_str()) != 0) Fail("replace", errno);
    FTempName.clear(); // replaced: nothing left to remove
    // The lock goes with the handle, after the name is gone.
    if (::close(std::exchange(FHandle, -1)) != 0) Fail("write", errno);
}

void TTextFile::Close() {
    if (FMode == TMode::Write) {
        Flush();
        if (FReplacing)
            CommitReplacement();
        else if (::close(std::exchange(FHandle, -1)) != 0)
            Fail("write", errno);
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
        FWritten += static_cast<std::uint64_t>(Written);
    }
    if (FReplacing && FWritten - FWriteBehind >= kWriteBehindRun) StartWriteBehind();
}

void TTextFile::StartWriteBehind() {
#ifdef __linux__
    // Only a start: the write-out runs on its own, and failures surface at the final flush.
    ::sync_file_range(FHandle, off64_t(FWriteBehind), off64_t(FWritten - FWriteBehind),
                      SYNC_FILE_RANGE_WRITE);
#endif
    FWriteBehind = FWritten;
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
    if (Text.size() >= kBufferSize) {
        Flush();
        WriteBuffer(Text.data(), Text.size());
        return;
    }
    if (FPos + Text.size() > kBufferSize) Flush();
    std::memcpy(FBuffer.data() + FPos, Text.data(), Text.size());
    FPos += Text.size();
}

void TTextFile::WriteLn(std::string_view Text) {
    Write(Text);
    Write("\r\n");
}

bool TTextFile::FillBuffer() {
    if (FMode != TMode::Read) NotOpen("reading");
    FBase += FEnd;
    FEnd = FPos = 0;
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
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return true;
}

} // namespace qvt

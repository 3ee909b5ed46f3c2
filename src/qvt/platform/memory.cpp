#include "qvt/platform/memory.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace qvt {

namespace {

constexpr std::uint64_t kAlwaysGranted = 16u << 20;

// MemAvailable of /proc/meminfo in bytes, or 0 when it cannot be read.
std::uint64_t AvailableBytes() {
    std::FILE* File = std::fopen("/proc/meminfo", "r");
    if (!File) return 0;
    char Line[256];
    std::uint64_t Result = 0;
    while (std::fgets(Line, sizeof Line, File)) {
        unsigned long long KiB = 0;
        if (std::sscanf(Line, "MemAvailable: %llu kB", &KiB) == 1) {
            Result = KiB * 1024;
            break;
        }
    }
    std::fclose(File);
    return Result;
}

} // namespace

bool MemoryCanHold(std::uint64_t Bytes) {
    if (Bytes <= kAlwaysGranted) return true;
    std::uint64_t Limit = AvailableBytes();
    if (Limit == 0) Limit = UINT64_MAX; // no figure: let the allocator decide
    rlimit AddressSpace{};
    if (getrlimit(RLIMIT_AS, &AddressSpace) == 0 && AddressSpace.rlim_cur != RLIM_INFINITY &&
        AddressSpace.rlim_cur < Limit)
        Limit = AddressSpace.rlim_cur;
    // Leave a quarter for the rest of the program and the system.
    return Bytes <= Limit / 4 * 3;
}

} // namespace qvt

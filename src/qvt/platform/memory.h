// Whether a large allocation can really be had. On Linux an allocation far beyond the free
// memory may seem to succeed and kill the process later, when its pages are touched; callers
// that size arrays from outside input ask here first.
#pragma once

#include <cstdint>

namespace qvt {

// True when Bytes more bytes fit in the memory the system has available now. Requests below a
// few megabytes are always granted without looking.
bool MemoryCanHold(std::uint64_t Bytes);

} // namespace qvt

/// \file
/// Whether a large allocation can really be had. On Linux an allocation far beyond the free
/// memory may seem to succeed and kill the process later, when its pages are touched; callers
/// that size arrays from outside input (a report file's row count) ask here first.
#pragma once

#include <cstdint>

namespace qvt {

/// True when \p Bytes more bytes fit in the memory the system has available now.
///
/// Requests up to 16 MiB are always granted without looking. Larger ones must fit in three
/// quarters of the available memory (`MemAvailable`, and the address-space limit when one is
/// set); where the system gives no figure, the answer is yes and the allocator decides.
bool MemoryCanHold(std::uint64_t Bytes);

} // namespace qvt

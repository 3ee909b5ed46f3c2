/*
 * Each draw advances a 64-bit counter and mixes it into 32 bits, which Random reduces to a range.
 * Both shared generators are built on first call and keep their state between callers.
 */
#include "qvt/platform/random.h"

#include <random>

namespace qvt {

std::uint32_t TRandom::Next() {
    // splitmix64: a full-period 64-bit state with well-mixed output.
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int TRandom::Random(int N) {
    if (N <= 0) return 0;
    // Rejection keeps the draw exactly uniform.
    const std::uint32_t Range = static_cast<std::uint32_t>(N);
    // A multiple of Range: for N = 10 it is 4294967290, and the six draws from there up are
    // repeated.
    const std::uint32_t Limit = UINT32_MAX - UINT32_MAX % Range;
    std::uint32_t r;
    do
        r = Next();
    while (r >= Limit);
    return static_cast<int>(r % Range);
}

TRandom& ProgramRandom() {
    static TRandom Generator(kProgramSeed);
    return Generator;
}

TRandom& UnpredictableRandom() {
    static TRandom Generator([] {
        std::random_device Device;
        return (std::uint64_t(Device()) << 32) ^ Device();
    }());
    return Generator;
}

} // namespace qvt

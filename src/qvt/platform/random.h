// The two pseudo-random generators of the program: one with a fixed seed, so that generated
// sample data is the same in every run, and one seeded unpredictably once per process.
#pragma once

#include <cstdint>

namespace qvt {

class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}

    void SetSeed(std::uint64_t Seed) { FState = Seed; }
    std::uint32_t Next();

    // A uniformly distributed integer 0 <= r < N; 0 when N <= 0.
    int Random(int N);

private:
    std::uint64_t FState;
};

// The program-wide generator, seeded with kProgramSeed at its first use.
inline constexpr std::uint64_t kProgramSeed = 20061110;
TRandom& ProgramRandom();

// A generator seeded once from the operating system's entropy source.
TRandom& UnpredictableRandom();

} // namespace qvt

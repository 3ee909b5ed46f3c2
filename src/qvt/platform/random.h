/// \file
/// The two pseudo-random generators of the program: one with a fixed seed, so that generated
/// sample data is the same in every run, and one seeded unpredictably once per process.
#pragma once

#include <cstdint>

namespace qvt {

/// A small pseudo-random generator (splitmix64) whose sequence depends on its seed alone, the
/// same on every machine and with every compiler. Not for cryptography.
class TRandom {
public:
    /// A generator that starts from \p Seed.
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}

    /// Starts the sequence again from \p Seed.
    void SetSeed(std::uint64_t Seed) { FState = Seed; }
    /// The next 32 random bits.
    std::uint32_t Next();

    /// A uniformly distributed integer `0 <= r < N`; 0 when `N <= 0`. Draws as many numbers as
    /// it needs to stay exactly uniform (almost always one).
    int Random(int N);

private:
    std::uint64_t FState;
};

/// The seed of ProgramRandom.
inline constexpr std::uint64_t kProgramSeed = 20061110;
/// The program-wide generator, seeded with #kProgramSeed at its first use: the same numbers in
/// every run (the demo's customers are drawn from it).
TRandom& ProgramRandom();

/// A generator seeded once from the operating system's entropy source, for what must differ
/// between runs (generated passwords).
TRandom& UnpredictableRandom();

} // namespace qvt

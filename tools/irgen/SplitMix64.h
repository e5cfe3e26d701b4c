#pragma once

#include <cstdint>

namespace irgen
{
// A small, fully specified pseudo-random generator (Steele, Lea and Flood's
// SplitMix64): the standard library's engines are portable but its
// distributions are not, and the impulse responses must not depend on them.
class SplitMix64
{
public:
    explicit SplitMix64 (std::uint64_t seed)
        : state (seed)
    {
    }

    std::uint64_t next()
    {
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with 53 random bits.
    double nextUniform() { return static_cast<double> (next() >> 11) * 0x1.0p-53; }

    // Zero mean, unit variance, bell-shaped: the Irwin-Hall sum of four uniforms
    // needs no logarithm or cosine, unlike Box-Muller.
    double nextBell()
    {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) // a loop fixes the order of the draws, unlike a + b + c + d
            sum += nextUniform();
        return (sum - 2.0) * 1.7320508075688772935;
    }

private:
    std::uint64_t state;
};
} // namespace irgen

#pragma once

#include "FrequencyBands.h"

#include <array>
#include <vector>

namespace irgen
{
// Splits a signal into the third-octave synthesis bands with zero-phase
// (forward-backward) Butterworth low-passes. Band b is the difference of the
// low-passes at its upper and lower crossovers, so the bands of one signal
// add up to exactly that signal: what the bands share is not lost or doubled.
class ZeroPhaseBandSplitter
{
public:
    explicit ZeroPhaseBandSplitter (double sampleRate);

    std::vector<double> extractBand (const std::vector<double>& signal, std::size_t band) const;

private:
    struct Biquad
    {
        double b0, b1, b2, a1, a2;
    };
    using FourthOrderLowPass = std::array<Biquad, 2>;

    static FourthOrderLowPass designLowPass (double cornerHz, double sampleRate);
    static std::vector<double> lowPassZeroPhase (const std::vector<double>& signal,
                                                 const FourthOrderLowPass& filter);

    std::array<FourthOrderLowPass, numBands - 1> crossovers;
};
} // namespace irgen

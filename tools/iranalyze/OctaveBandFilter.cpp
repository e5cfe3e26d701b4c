/*
 * Builds the band-pass from four biquad sections, two high-pass at the lower edge and two low-pass
 * at the upper edge, designed by the bilinear transform, and runs them forwards and then backwards
 * over a copy of the signal.
 */
#include "OctaveBandFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace iranalysis
{
void BandPassFilter::Biquad::process (std::vector<double>& signal) const
{
    // State starts at zero on every call, so each pass begins from rest; the update is the
    // transposed direct form II.
    double s1 = 0.0;
    double s2 = 0.0;
    for (double& sample : signal)
    {
        const double in = sample;
        const double out = b0 * in + s1;
        s1 = b1 * in - a1 * out + s2;
        s2 = b2 * in - a2 * out;
        sample = out;
    }
}

BandPassFilter::BandPassFilter (double lowerEdgeHz, double upperEdgeHz, double sampleRate)
{
    // Quality factors of the two pole pairs of a fourth-order Butterworth filter.
    std::array<double, 2> qualities{};
    for (std::size_t k = 0; k < qualities.size(); ++k)
        qualities[k] = 1.0 / (2.0 * std::cos (static_cast<double> (2 * k + 1) * std::numbers::pi / 8.0));

    for (std::size_t i = 0; i < qualities.size(); ++i)
    {
        const double q = qualities[i];

        // tan (pi f / fs) prewarps the edge so the digital filter has its corner at exactly that
        // frequency.
        const double kHigh = std::tan (std::numbers::pi * lowerEdgeHz / sampleRate);
        const double normHigh = 1.0 / (1.0 + kHigh / q + kHigh * kHigh);
        // Sections 0 and 1 are the high-passes, 2 and 3 the low-passes.
        sections[i] = {normHigh, -2.0 * normHigh, normHigh, 2.0 * (kHigh * kHigh - 1.0) * normHigh,
                       (1.0 - kHigh / q + kHigh * kHigh) * normHigh};

        const double kLow = std::tan (std::numbers::pi * upperEdgeHz / sampleRate);
        const double normLow = 1.0 / (1.0 + kLow / q + kLow * kLow);
        const double b0 = kLow * kLow * normLow;
        sections[i + qualities.size()] = {b0, 2.0 * b0, b0, 2.0 * (kLow * kLow - 1.0) * normLow,
                                          (1.0 - kLow / q + kLow * kLow) * normLow};
    }
}

OctaveBandFilter::OctaveBandFilter (double centreHz, double sampleRate)
    : BandPassFilter (centreHz / std::numbers::sqrt2, centreHz * std::numbers::sqrt2, sampleRate)
{
}

std::vector<double> BandPassFilter::process (const std::vector<double>& signal) const
{
    std::vector<double> result = signal;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& section : sections)
            section.process (result);
        // Reversing after each pass makes the second pass run backwards in time, and the second
        // reversal restores the original order.
        std::reverse (result.begin(), result.end());
    }
    return result;
}
} // namespace iranalysis

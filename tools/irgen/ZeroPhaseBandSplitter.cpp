/*
 * Builds one fourth-order low-pass per boundary between neighbouring synthesis bands and extracts
 * a band as the difference of two zero-phase low-passed copies of the input. Each copy runs both
 * biquad sections forward, reverses the signal, runs them again and reverses it back, which
 * cancels the phase shift.
 */
#include "ZeroPhaseBandSplitter.h"

#include "DeterministicMath.h"

#include <algorithm>
#include <cmath>

namespace irgen
{
namespace
{
// Uses transposed direct form II with both states reset to zero on each call, so every pass starts
// from silence. The samples are overwritten in order.
void filterInPlace (std::vector<double>& signal, double b0, double b1, double b2, double a1, double a2)
{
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
} // namespace

ZeroPhaseBandSplitter::ZeroPhaseBandSplitter (double sampleRate)
{
    // Each crossover is the geometric mean of two neighbouring centres: 1000 and 1250 Hz give
    // about 1118 Hz. There is one fewer crossover than there are bands.
    for (std::size_t i = 0; i + 1 < numBands; ++i)
        crossovers[i] = designLowPass (std::sqrt (bandCentresHz[i] * bandCentresHz[i + 1]), sampleRate);
}

ZeroPhaseBandSplitter::FourthOrderLowPass ZeroPhaseBandSplitter::designLowPass (double cornerHz,
                                                                                double sampleRate)
{
    // Butterworth pole pairs of the fourth order, by bilinear transform.
    const std::array<double, 2> qualities{0.54119610014619698440, 1.30656296487637652786};
    // k is the prewarped tangent of the bilinear transform. The corner must stay below half the
    // sample rate for k to be finite and positive.
    const double k = detmath::tan (detmath::pi * cornerHz / sampleRate);
    FourthOrderLowPass filter{};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const double q = qualities[i];
        const double norm = 1.0 / (1.0 + k / q + k * k);
        const double b0 = k * k * norm;
        filter[i] = {b0, 2.0 * b0, b0, 2.0 * (k * k - 1.0) * norm, (1.0 - k / q + k * k) * norm};
    }
    return filter;
}

std::vector<double> ZeroPhaseBandSplitter::lowPassZeroPhase (const std::vector<double>& signal,
                                                             const FourthOrderLowPass& filter)
{
    std::vector<double> result = signal;
    // Filtering forward and then the reversed signal squares the magnitude response and cancels
    // the phase. The second reverse restores the original order.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& section : filter)
            filterInPlace (result, section.b0, section.b1, section.b2, section.a1, section.a2);
        std::reverse (result.begin(), result.end());
    }
    return result;
}

std::vector<double> ZeroPhaseBandSplitter::extractBand (const std::vector<double>& signal,
                                                        std::size_t band) const
{
    // The top band has no upper crossover, so it uses the signal itself. Band 0 has no lower
    // crossover and returns the low-pass alone.
    std::vector<double> upper = band + 1 < numBands ? lowPassZeroPhase (signal, crossovers[band]) : signal;
    if (band == 0)
        return upper;
    const std::vector<double> lower = lowPassZeroPhase (signal, crossovers[band - 1]);
    for (std::size_t i = 0; i < upper.size(); ++i)
        upper[i] -= lower[i];
    return upper;
}
} // namespace irgen

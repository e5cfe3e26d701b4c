#pragma once

#include <cmath>
#include <numbers>
#include <vector>

// Integrated loudness after ITU-R BS.1770-4, in double precision: each channel
// K-weighted, the mean square over 400 ms blocks that overlap by 75 %, summed
// over the channels (left and right both weigh 1.0), then gated, first at
// -70 LKFS and then 10 LU below the loudness of what the first gate let
// through.
namespace loudness
{
struct Biquad
{
    double b0, b1, b2, a1, a2;

    // The gain at a frequency, for checks against the table.
    double magnitude (double frequency, double sampleRate) const
    {
        const auto w = 2.0 * std::numbers::pi * frequency / sampleRate;
        const auto re = [w] (double c0, double c1, double c2)
        { return c0 + c1 * std::cos (w) + c2 * std::cos (2 * w); };
        const auto im = [w] (double c1, double c2) { return -c1 * std::sin (w) - c2 * std::sin (2 * w); };
        return std::hypot (re (b0, b1, b2), im (b1, b2)) / std::hypot (re (1.0, a1, a2), im (a1, a2));
    }
};

// The two stages whose 48 kHz coefficients the standard tabulates: a high
// shelf of about +4 dB that models the head, and the RLB high pass.
inline constexpr Biquad tabulatedShelf{1.53512485958697, -2.69169618940638, 1.19839281085285,
                                       -1.69065929318241, 0.73248077421585};
inline constexpr Biquad tabulatedHighPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};

// The same stages at any rate: the analogue prototypes that the table is the
// bilinear transform of (corner, gain and Q found from the table), mapped
// with the corner prewarped. The table's high pass keeps the numerator
// 1, -2, 1 instead of dividing it by a0 as the transform would, which lifts
// its pass band by 0.043 dB at 48 kHz, a lift that would change with the
// rate; it is kept as at 48 kHz, so that every rate reads what the table
// reads. At 48 kHz both give back the table.
inline Biquad shelfAt (double sampleRate)
{
    constexpr double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const auto k = std::tan (std::numbers::pi * f0 / sampleRate);
    const auto vh = std::pow (10.0, gainDb / 20.0);
    const auto vb = std::pow (vh, 0.4996667741545416);
    const auto a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline Biquad highPassAt (double sampleRate)
{
    constexpr double f0 = 38.13547087602444, q = 0.5003270373238773;
    const auto a0At = [] (double rate)
    {
        const auto k = std::tan (std::numbers::pi * f0 / rate);
        return 1.0 + k / q + k * k;
    };
    const auto k = std::tan (std::numbers::pi * f0 / sampleRate);
    const auto a0 = a0At (sampleRate), lift = a0At (48000.0) / a0;
    return {lift, -2.0 * lift, lift, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline std::vector<double> kWeighted (const std::vector<float>& x, double sampleRate)
{
    const auto stage = [] (const Biquad& f, std::vector<double> signal)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& s : signal)
        {
            const auto y = f.b0 * s + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
            x2 = x1;
            x1 = s;
            y2 = y1;
            y1 = y;
            s = y;
        }
        return signal;
    };
    const auto exact = std::abs (sampleRate - 48000.0) < 1e-9;
    return stage (
        exact ? tabulatedHighPass : highPassAt (sampleRate),
        stage (exact ? tabulatedShelf : shelfAt (sampleRate), std::vector<double> (x.begin(), x.end())));
}

// The integrated loudness in LKFS of the channels, filtered from their first
// sample and measured on the blocks from `from` on; -inf when every block is
// gated away.
inline double integratedLoudness (const std::vector<std::vector<float>>& channels, double sampleRate,
                                  std::size_t from = 0)
{
    const auto length = channels.front().size();
    std::vector<double> energy (length + 1, 0.0); // running sum over the channels
    std::vector<double> squares (length, 0.0);
    for (const auto& channel : channels)
    {
        const auto weighted = kWeighted (channel, sampleRate);
        for (std::size_t i = 0; i < length; ++i)
            squares[i] += weighted[i] * weighted[i];
    }
    for (std::size_t i = 0; i < length; ++i)
        energy[i + 1] = energy[i] + squares[i];

    const auto block = (std::size_t) std::lround (0.4 * sampleRate);
    const auto step = block / 4;
    std::vector<double> blocks;
    for (auto start = from; start + block <= length; start += step)
        blocks.push_back ((energy[start + block] - energy[start]) / (double) block);

    const auto loudnessOf = [] (double meanSquare) { return -0.691 + 10.0 * std::log10 (meanSquare); };
    const auto gatedMean = [&] (double gate)
    {
        double sum = 0.0;
        int count = 0;
        for (const auto z : blocks)
            if (loudnessOf (z) > gate)
            {
                sum += z;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    const auto relativeGate = loudnessOf (gatedMean (-70.0)) - 10.0;
    return loudnessOf (gatedMean (std::max (-70.0, relativeGate)));
}
} // namespace loudness

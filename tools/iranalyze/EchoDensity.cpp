/*
 * Computes a normalised echo density profile, one Hann-weighted window per hop, and judges from it
 * when a tail becomes dense. echoDensityProfile records each window's density and RMS level and
 * then trims trailing windows too quiet to measure. echoDensityAt and secondsUntilDense both read
 * the profile through judgedDensity's centred average.
 */
#include "EchoDensity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace iranalysis
{
namespace
{
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

std::size_t samplesIn (double seconds, double sampleRate)
{
    // Rounds to the nearest sample: 10 ms at 48 kHz gives 480.
    return static_cast<std::size_t> (std::lround (seconds * sampleRate));
}

struct WindowStatistics
{
    double density;
    double rms;
};

std::vector<double> hannWeights (std::size_t halfWidth)
{
    // 2 halfWidth + 1 weights, none of them zero, so every sample in the window counts.
    std::vector<double> weights (2 * halfWidth + 1);
    // A period of size + 1 keeps both end weights above zero; with halfWidth 1 the three weights
    // are 0.5, 1 and 0.5.
    const double period = static_cast<double> (weights.size() + 1);
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = 0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * static_cast<double> (i + 1) / period);
    return weights;
}

WindowStatistics windowStatistics (const std::vector<double>& signal, std::size_t from, std::size_t centre,
                                   const std::vector<double>& weights)
{
    const std::size_t halfWidth = weights.size() / 2;
    // The window is cut at `from` and at the signal's end; the weight index i + halfWidth - centre
    // stays within 0 to 2 halfWidth.
    const std::size_t first = std::max (from, centre >= halfWidth ? centre - halfWidth : 0);
    const std::size_t end = std::min (signal.size(), centre + halfWidth + 1);

    double weightSum = 0.0;
    double weightedEnergy = 0.0;
    for (std::size_t i = first; i < end; ++i)
    {
        const double w = weights[i + halfWidth - centre];
        weightSum += w;
        weightedEnergy += w * signal[i] * signal[i];
    }
    // A silent window gives density 0 and level 0 rather than dividing by a zero deviation.
    if (weightedEnergy <= 0.0)
        return {0.0, 0.0};

    const double deviation = std::sqrt (weightedEnergy / weightSum);
    double exceeding = 0.0;
    for (std::size_t i = first; i < end; ++i)
        if (std::abs (signal[i]) > deviation)
            exceeding += weights[i + halfWidth - centre];

    // erfc (1 / sqrt 2), about 0.317, is the fraction of Gaussian samples beyond one standard
    // deviation, so noise scores about 1.
    static const double gaussianFraction = std::erfc (1.0 / std::numbers::sqrt2);
    return {exceeding / weightSum / gaussianFraction, deviation};
}

// Index one past the last window whose level lies within echoDensityRangeDb of the loudest.
std::size_t endOfMeasurableRange (const std::vector<double>& windowLevels)
{
    // The caller guarantees at least one level. Levels are RMS amplitudes, so 60 dB is a factor of
    // 1000; only trailing quiet windows are cut, never a quiet stretch in the middle.
    const double loudest = *std::max_element (windowLevels.begin(), windowLevels.end());
    const double floor = loudest * std::pow (10.0, -echoDensityRangeDb / 20.0);
    std::size_t end = windowLevels.size();
    while (end > 0 && windowLevels[end - 1] < floor)
        --end;
    return end;
}

// Mean of the profile over the judgement span centred on hop `index`.
double judgedDensity (const std::vector<double>& profile, std::size_t index)
{
    // With 50 ms and 1 ms hops halfSpan is 25, so up to 51 values are averaged, fewer near either
    // end of the profile.
    const auto halfSpan =
        static_cast<std::size_t> (std::lround (0.5 * echoDensityJudgementSeconds / echoDensityHopSeconds));
    const std::size_t first = index >= halfSpan ? index - halfSpan : 0;
    const std::size_t end = std::min (profile.size(), index + halfSpan + 1);
    double sum = 0.0;
    for (std::size_t i = first; i < end; ++i)
        sum += profile[i];
    return sum / static_cast<double> (end - first);
}
} // namespace

std::vector<double> echoDensityProfile (const std::vector<double>& signal, std::size_t from,
                                        double sampleRate)
{
    // A half-width of 10 ms: at 48 kHz, 480 samples and 961 weights.
    const std::vector<double> weights = hannWeights (samplesIn (0.5 * echoDensityWindowSeconds, sampleRate));
    std::vector<double> profile, levels;
    for (std::size_t hop = 0;; ++hop)
    {
        // Each centre is computed from the hop count, so rounding does not accumulate across hops.
        const std::size_t centre =
            from + samplesIn (static_cast<double> (hop) * echoDensityHopSeconds, sampleRate);
        if (centre >= signal.size())
            break;
        const auto window = windowStatistics (signal, from, centre, weights);
        profile.push_back (window.density);
        levels.push_back (window.rms);
    }
    if (! profile.empty())
        profile.resize (endOfMeasurableRange (levels));
    return profile;
}

double echoDensityAt (const std::vector<double>& profile, double secondsAfterStart)
{
    const double position = secondsAfterStart / echoDensityHopSeconds;
    // Positions past the last hop give NaN; others round to the nearest hop.
    if (position < 0.0 || position > static_cast<double> (profile.size()) - 1.0)
        return notANumber;
    return judgedDensity (profile, static_cast<std::size_t> (std::lround (position)));
}

double secondsUntilDense (const std::vector<double>& profile)
{
    // hold is 200 hops. runStart marks the start of the current dense run; a run still dense when
    // the profile ends counts even if shorter than hold.
    const auto hold = static_cast<std::size_t> (std::lround (denseHoldSeconds / echoDensityHopSeconds));
    std::size_t runStart = 0;
    bool dense = false;
    for (std::size_t i = 0; i < profile.size(); ++i)
    {
        if (judgedDensity (profile, i) < denseEchoDensity)
        {
            dense = false;
            continue;
        }
        if (! dense)
            runStart = i;
        dense = true;
        if (i + 1 - runStart >= hold)
            break;
    }
    return dense ? static_cast<double> (runStart) * echoDensityHopSeconds : notANumber;
}
} // namespace iranalysis

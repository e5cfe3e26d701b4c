#include "TailPeriodicity.h"

#include "OctaveBandFilter.h"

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
    return static_cast<std::size_t> (std::lround (seconds * sampleRate));
}

// Squared signal smoothed with a centred moving average of `smoothing`
// samples, taken every `step` samples from `begin` to `end`.
std::vector<double> smoothedEnergy (const std::vector<double>& signal, std::size_t begin, std::size_t end,
                                    std::size_t smoothing, std::size_t step)
{
    std::vector<double> cumulative (end - begin + 1, 0.0);
    for (std::size_t i = begin; i < end; ++i)
        cumulative[i - begin + 1] = cumulative[i - begin] + signal[i] * signal[i];

    std::vector<double> envelope;
    const std::size_t count = end - begin;
    for (std::size_t centre = 0; centre < count; centre += step)
    {
        const std::size_t first = centre >= smoothing / 2 ? centre - smoothing / 2 : 0;
        const std::size_t last = std::min (count, first + smoothing);
        envelope.push_back ((cumulative[last] - cumulative[first]) / static_cast<double> (last - first));
    }
    return envelope;
}

// Least-squares quadratic through (x, y), evaluated at each of `at`.
std::vector<double> quadraticFit (const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& at)
{
    // Normal equations for y = c0 + c1 x + c2 x^2, solved by Cramer's rule.
    double s[5] = {};
    double t[3] = {};
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        double power = 1.0;
        for (int k = 0; k < 5; ++k)
        {
            s[k] += power;
            if (k < 3)
                t[k] += power * y[i];
            power *= x[i];
        }
    }
    const auto det3 =
        [] (double a, double b, double c, double d, double e, double f, double g, double h, double i)
    { return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g); };
    const double det = det3 (s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    const double c0 = det3 (t[0], s[1], s[2], t[1], s[2], s[3], t[2], s[3], s[4]) / det;
    const double c1 = det3 (s[0], t[0], s[2], s[1], t[1], s[3], s[2], t[2], s[4]) / det;
    const double c2 = det3 (s[0], s[1], t[0], s[1], s[2], t[1], s[2], s[3], t[2]) / det;

    std::vector<double> fitted;
    for (double value : at)
        fitted.push_back (c0 + c1 * value + c2 * value * value);
    return fitted;
}

// The envelope divided by its decay trend, less its mean. The trend is a
// quadratic in the logarithm of the envelope's moving average over
// `averaging` steps, taken every `spacing` steps: it follows a single
// exponential exactly and a bending (double-slope) decay closely, yet cannot
// follow a fluctuation that repeats several times within the segment. An
// average as long as the longest candidate period holds at least one pulse
// of any periodic train, so the logarithm never meets a gap between pulses.
std::vector<double> stationaryFluctuation (const std::vector<double>& envelope, std::size_t averaging,
                                           std::size_t spacing)
{
    std::vector<double> cumulative (envelope.size() + 1, 0.0);
    for (std::size_t i = 0; i < envelope.size(); ++i)
        cumulative[i + 1] = cumulative[i] + envelope[i];

    const auto unit = static_cast<double> (envelope.size());
    std::vector<double> averageTimes, averageLogs;
    for (std::size_t start = 0; start + averaging <= envelope.size(); start += spacing)
    {
        const double sum = cumulative[start + averaging] - cumulative[start];
        if (sum > 0.0)
        {
            averageTimes.push_back ((static_cast<double> (start) + 0.5 * static_cast<double> (averaging)) /
                                    unit);
            averageLogs.push_back (std::log (sum / static_cast<double> (averaging)));
        }
    }
    if (averageTimes.size() < 3)
        return {};

    std::vector<double> times (envelope.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<double> (i) / unit;
    const std::vector<double> trendLogs = quadraticFit (averageTimes, averageLogs, times);

    std::vector<double> fluctuation (envelope.size());
    double mean = 0.0;
    for (std::size_t i = 0; i < envelope.size(); ++i)
    {
        fluctuation[i] = envelope[i] / std::exp (trendLogs[i]);
        mean += fluctuation[i] / unit;
    }
    for (double& value : fluctuation)
        value -= mean;
    return fluctuation;
}

// Correlation coefficient between x and x delayed by each lag up to maxLag.
// Each lag is normalised by the energies of the two parts it compares, so a
// strictly periodic signal gives 1 at its period however long the lag.
std::vector<double> normalisedAutocorrelation (const std::vector<double>& x, std::size_t maxLag)
{
    std::vector<double> cumulativeEnergy (x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        cumulativeEnergy[i + 1] = cumulativeEnergy[i] + x[i] * x[i];

    std::vector<double> correlation (maxLag + 1, 0.0);
    for (std::size_t lag = 0; lag <= maxLag && lag < x.size(); ++lag)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i + lag < x.size(); ++i)
            sum += x[i] * x[i + lag];
        const double earlier = cumulativeEnergy[x.size() - lag];
        const double later = cumulativeEnergy[x.size()] - cumulativeEnergy[lag];
        correlation[lag] = earlier > 0.0 && later > 0.0 ? sum / std::sqrt (earlier * later) : 0.0;
    }
    return correlation;
}

struct CombPeak
{
    double value;
    double period; // in lags
};

// The correlation between two whole lags, interpolated linearly.
double correlationAt (const std::vector<double>& correlation, double lag)
{
    const auto below = static_cast<std::size_t> (lag);
    const std::size_t above = std::min (below + 1, correlation.size() - 1);
    const double fraction = lag - static_cast<double> (below);
    return (1.0 - fraction) * correlation[below] + fraction * correlation[above];
}

// The largest mean of the correlation at the multiples of a candidate period,
// over candidates from shortest to longest lags, and the shortest candidate
// that comes within 80 % of it: every multiple of a flutter period scores as
// high as the period itself, and noise lifts one of them a little higher.
// The candidates lie so closely that the largest multiple of the one nearest
// a true period misses that period's multiple by at most an eighth of a lag.
CombPeak combAveragedPeak (const std::vector<double>& correlation, double shortest, double longest)
{
    const auto maxLag = static_cast<double> (correlation.size() - 1);
    std::vector<CombPeak> candidates;
    for (double period = shortest; period <= longest; period *= 1.0 + 0.25 / maxLag)
    {
        double sum = 0.0;
        int count = 0;
        for (double lag = period; lag <= maxLag; lag += period, ++count)
            sum += correlationAt (correlation, lag);
        candidates.push_back ({sum / count, period});
    }
    const auto largest = std::max_element (candidates.begin(), candidates.end(),
                                           [] (const auto& a, const auto& b) { return a.value < b.value; });
    const auto fundamental =
        std::find_if (candidates.begin(), largest,
                      [&] (const auto& candidate) { return candidate.value >= 0.8 * largest->value; });
    return {largest->value, fundamental->period};
}

// End of the periodicity segment: its full length; or where the band's
// remaining energy has fallen periodicityRangeDb below its value at `begin`;
// or where the band's level, averaged over `averaging` samples, comes within
// 3 dB of its level in the response's last `averaging` samples. A tail that
// flattens into a noise floor bends away from any smooth decay trend, and its
// fluctuation would no longer be stationary. Averages as long as the longest
// candidate period do not mistake the gaps of a sparse pulse train for it.
std::size_t segmentEnd (const std::vector<double>& band, std::size_t begin, std::size_t fullLength,
                        std::size_t averaging)
{
    std::vector<double> cumulative (band.size() + 1, 0.0);
    for (std::size_t i = 0; i < band.size(); ++i)
        cumulative[i + 1] = cumulative[i] + band[i] * band[i];
    const double total = cumulative.back() - cumulative[begin];
    const std::size_t width = std::min (averaging, band.size() - begin);
    const double floorEnergy = 2.0 * (cumulative.back() - cumulative[band.size() - width]);

    const std::size_t end = std::min (band.size(), begin + fullLength);
    for (std::size_t i = begin; i < end; ++i)
    {
        const double remaining = cumulative.back() - cumulative[i + 1];
        if (remaining < total * std::pow (10.0, -periodicityRangeDb / 10.0))
            return i + 1;
        if (i + width <= band.size() && cumulative[i + width] - cumulative[i] <= floorEnergy)
            return i + width / 2;
    }
    return end;
}
} // namespace

TailPeriodicity tailPeriodicity (const std::vector<double>& impulse, std::size_t onset, double sampleRate,
                                 double startSecondsAfterOnset)
{
    TailPeriodicity result{notANumber, notANumber, startSecondsAfterOnset, 0.0};
    const std::size_t begin = onset + samplesIn (startSecondsAfterOnset, sampleRate);
    if (begin >= impulse.size())
        return result;

    const double upperEdge = std::min (flutterBandUpperHz, 0.45 * sampleRate);
    const std::vector<double> band =
        BandPassFilter (flutterBandLowerHz, upperEdge, sampleRate).process (impulse);
    const std::size_t end = segmentEnd (band, begin, samplesIn (periodicitySegmentSeconds, sampleRate),
                                        samplesIn (longestFlutterPeriodSeconds, sampleRate));
    result.lengthSeconds = static_cast<double> (end - begin) / sampleRate;
    if (result.lengthSeconds < shortestPeriodicitySegmentSeconds)
        return result;

    // A quarter of the smoothing is a fine enough step for lags that need to
    // meet a pulse as wide as the smoothing, and keeps the correlation cheap.
    const std::size_t smoothing = std::max<std::size_t> (1, samplesIn (flutterSmoothingSeconds, sampleRate));
    const std::size_t step = std::max<std::size_t> (1, smoothing / 4);
    const double stepSeconds = static_cast<double> (step) / sampleRate;
    const std::vector<double> envelope = smoothedEnergy (band, begin, end, smoothing, step);

    // Lags reach three quarters of the segment, where the two overlapping
    // parts still span a quarter of it, and a candidate period at most a third
    // of that, so that every candidate averages at least three multiples: with
    // one or two, the spread of the noise tail's value doubles.
    const std::size_t maxLag = envelope.size() * 3 / 4;
    const double shortest = shortestFlutterPeriodSeconds / stepSeconds;
    const double longest =
        std::min (longestFlutterPeriodSeconds / stepSeconds, static_cast<double> (maxLag) / 3.0);
    if (longest < shortest)
        return result;

    const std::vector<double> fluctuation = stationaryFluctuation (
        envelope, static_cast<std::size_t> (std::ceil (longest)), samplesIn (0.010, sampleRate) / step);
    if (fluctuation.empty())
        return result;

    const CombPeak peak =
        combAveragedPeak (normalisedAutocorrelation (fluctuation, maxLag), shortest, longest);
    result.value = peak.value;
    result.periodSeconds = peak.period * stepSeconds;
    return result;
}
} // namespace iranalysis

/*
 * Measures an impulse response band by band. analyseImpulse finds the onset once, then for each
 * octave band filters the impulse and builds a Schroeder backward-integrated curve from that
 * onset. It fits lines to that curve for two decay times, takes the 80 ms clarity ratio and stores
 * the curve at one point per millisecond. Echo density, the time the response turns dense and the
 * tail periodicity are filled in last, with the periodicity measured from that time or from
 * fallbackTailStartSeconds when it is NaN.
 */
#include "DecayAnalysis.h"

#include "OctaveBandFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace iranalysis
{
// The onset is the first sample whose energy reaches 1% (-20 dB) of the peak energy; an empty or
// all-zero impulse gives 0.
std::size_t findOnset (const std::vector<double>& impulse)
{
    double peakEnergy = 0.0;
    for (double sample : impulse)
        peakEnergy = std::max (peakEnergy, sample * sample);
    for (std::size_t i = 0; i < impulse.size(); ++i)
        if (impulse[i] * impulse[i] >= 0.01 * peakEnergy)
            return i;
    return 0;
}

std::vector<double> schroederCurveDb (const std::vector<double>& signal, std::size_t from)
{
    if (from >= signal.size())
        return {};
    std::vector<double> curve (signal.size() - from);
    double remaining = 0.0;
    // Running backwards, each entry holds the energy from that sample to the end, so the curve
    // never rises.
    for (std::size_t i = signal.size(); i-- > from;)
    {
        remaining += signal[i] * signal[i];
        curve[i - from] = remaining;
    }
    const double total = curve.front();
    for (double& value : curve)
        value = total > 0.0 && value > 0.0 ? 10.0 * std::log10 (value / total)
                                           : -std::numeric_limits<double>::infinity();
    return curve;
}

// The fit runs from the first point at or below startDb to the first at or below endDb. A curve
// that never reaches endDb, or fewer than three points between the two, gives NaN.
double decayTimeFromFit (const std::vector<double>& curveDb, double sampleRate, double startDb, double endDb)
{
    const auto reaches = [&] (double level) {
        return std::find_if (curveDb.begin(), curveDb.end(),
                             [level] (double value) { return value <= level; });
    };
    const auto first = reaches (startDb);
    const auto last = reaches (endDb);
    if (last == curveDb.end() || last - first < 2)
        return std::numeric_limits<double>::quiet_NaN();

    const auto begin = static_cast<std::size_t> (first - curveDb.begin());
    const auto end = static_cast<std::size_t> (last - curveDb.begin());
    const double count = static_cast<double> (end - begin + 1);
    double sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
    for (std::size_t i = begin; i <= end; ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        sumT += t;
        sumL += curveDb[i];
        sumTT += t * t;
        sumTL += t * curveDb[i];
    }
    const double slope = (count * sumTL - sumT * sumL) / (count * sumTT - sumT * sumT); // dB per second
    // Extrapolates the fitted slope to a 60 dB fall: a curve falling 30 dB in 0.5 s has a slope of
    // -60 dB/s and gives 1 s; a slope that is not negative gives NaN.
    return slope < 0.0 ? -60.0 / slope : std::numeric_limits<double>::quiet_NaN();
}

double clarityDb (const std::vector<double>& signal, std::size_t onset, double sampleRate)
{
    // Early energy is the first 80 ms after the onset; if the signal ends sooner, late stays zero
    // and the result is positive infinity.
    const std::size_t boundary =
        std::min (signal.size(), onset + static_cast<std::size_t> (0.080 * sampleRate));
    double early = 0.0;
    double late = 0.0;
    for (std::size_t i = onset; i < signal.size(); ++i)
        (i < boundary ? early : late) += signal[i] * signal[i];
    return 10.0 * std::log10 (early / late);
}

ImpulseAnalysis analyseImpulse (const std::vector<double>& impulse, double sampleRate)
{
    ImpulseAnalysis analysis{sampleRate, findOnset (impulse), impulse.size(), {}, {}, 0.0, {}};
    // Truncated to whole samples, 48 at 48 kHz, and used as the step when the curve is decimated.
    const auto samplesPerMillisecond = static_cast<std::size_t> (sampleRate / 1000.0);

    for (double centre : octaveBandCentresHz)
    {
        const std::vector<double> band = OctaveBandFilter (centre, sampleRate).process (impulse);
        const std::vector<double> curve = schroederCurveDb (band, analysis.onset);

        // The first fit uses the -5 to -35 dB range of T30, and the second the first 10 dB used
        // for the early decay time.
        BandDecay decay{centre,
                        decayTimeFromFit (curve, sampleRate, -5.0, -35.0),
                        decayTimeFromFit (curve, sampleRate, 0.0, -10.0),
                        clarityDb (band, analysis.onset, sampleRate),
                        {}};
        // One point per samplesPerMillisecond samples, starting at the onset, because the curve
        // begins there.
        for (std::size_t i = 0; i < curve.size(); i += samplesPerMillisecond)
            decay.decayCurveDb.push_back (curve[i]);
        analysis.bands.push_back (std::move (decay));
    }

    analysis.echoDensity = echoDensityProfile (impulse, analysis.onset, sampleRate);
    analysis.denseAfterSeconds = secondsUntilDense (analysis.echoDensity);
    const double tailStart =
        std::isnan (analysis.denseAfterSeconds) ? fallbackTailStartSeconds : analysis.denseAfterSeconds;
    analysis.periodicity = tailPeriodicity (impulse, analysis.onset, sampleRate, tailStart);
    return analysis;
}
} // namespace iranalysis

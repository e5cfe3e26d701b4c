#include "ImpulseSynthesiser.h"

#include "DeterministicMath.h"
#include "OpeningReflections.h"
#include "SplitMix64.h"
#include "ZeroPhaseBandSplitter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace irgen
{
namespace
{
std::size_t roundToIndex (double value)
{
    return static_cast<std::size_t> (std::floor (value + 0.5));
}

// The share of white noise's energy that falls into each band of the
// splitter, whose crossovers lie halfway (on a log scale) between the centres.
double bandShare (std::size_t band, double sampleRate)
{
    const double nyquist = sampleRate / 2.0;
    const double lower = band == 0 ? 0.0 : std::sqrt (bandCentresHz[band - 1] * bandCentresHz[band]);
    const double upper =
        band + 1 == numBands ? nyquist : std::sqrt (bandCentresHz[band] * bandCentresHz[band + 1]);
    return (upper - lower) / nyquist;
}
} // namespace

ImpulseSynthesiser::ImpulseSynthesiser (const RoomDesign& roomToRender, const RoomAcoustics& roomAcoustics)
    : room (roomToRender)
    , acoustics (roomAcoustics)
    // The tail reaches past the horizon by the direct sound's travel and the
    // file's lead, window and fade: a second covers them all.
    , coupledDecay (roomToRender, roomAcoustics, horizonSeconds + 1.0)
    , leadSamples (roundToIndex (leadSeconds * sampleRate))
{
    const double longestPath =
        acoustics.sourceListenerDistance + acoustics.speedOfSound * acoustics.mixingTime;
    paths = findSpecularPaths (room, acoustics, longestPath);
    for (const auto& path : findOpeningReflections (room, acoustics))
        if (path.length <= longestPath)
            paths.push_back (path);
    frameCount = framesUntilDecayed();
}

// Statistically, reflections arrive at a rate of 4 pi c^3 t^2 / V, each with an
// energy of 1 / (c t)^2 times its losses, so the reflected power is 4 pi c
// times the energy density of the diffuse field per unit of emitted energy.
double ImpulseSynthesiser::reflectedPower (std::size_t band, double secondsSinceEmission) const
{
    return 4.0 * detmath::pi * acoustics.speedOfSound *
           coupledDecay.naveEnergyDensity (band, secondsSinceEmission);
}

std::vector<double> ImpulseSynthesiser::expectedEnergy (std::size_t firstBand, std::size_t endBand) const
{
    const double directTime = acoustics.sourceListenerDistance / acoustics.speedOfSound;
    const double step = CoupledDecay::gridSeconds;
    const auto count = static_cast<std::size_t> (horizonSeconds / step) - 1;
    const double firstReflection = firstReflectionDelay();
    const double direct = 1.0 / (acoustics.sourceListenerDistance * acoustics.sourceListenerDistance);

    std::vector<double> energy (count, 0.0);
    for (std::size_t b = firstBand; b < endBand; ++b)
    {
        const double share = bandShare (b, sampleRate);
        energy[0] += share * direct;
        for (std::size_t k = 0; k < count; ++k)
        {
            const double afterDirect = (static_cast<double> (k) + 0.5) * step;
            if (afterDirect >= firstReflection)
                energy[k] += share * reflectedPower (b, directTime + afterDirect) * step;
        }
    }
    return energy;
}

std::size_t ImpulseSynthesiser::framesUntilDecayed() const
{
    const std::vector<double> energy = expectedEnergy (0, numBands);
    const auto window = static_cast<std::size_t> (windowSeconds / CoupledDecay::gridSeconds + 0.5);
    std::vector<double> windows;
    for (std::size_t start = 0; start + window <= energy.size(); ++start)
    {
        double sum = 0.0;
        for (std::size_t k = start; k < start + window; ++k)
            sum += energy[k];
        windows.push_back (sum);
    }

    // From the loudest window on: before the first reflections arrive, a
    // window after the direct sound's may hold nothing at all.
    const auto loudest = std::max_element (windows.begin(), windows.end());
    const double endAmplitude = detmath::decibelsToGain (-endDepthDecibels);
    const double endLevel = *loudest * endAmplitude * endAmplitude;
    const auto end =
        std::find_if (loudest, windows.end(), [endLevel] (double level) { return level < endLevel; });
    if (end == windows.end())
        throw std::runtime_error (std::string (room.itemName) + " does not decay " +
                                  std::to_string (static_cast<int> (endDepthDecibels)) + " dB within " +
                                  std::to_string (static_cast<int> (horizonSeconds)) + " s");

    const auto windowsToEnd = static_cast<double> (std::distance (windows.begin(), end));
    const double seconds =
        leadSeconds + (windowsToEnd + static_cast<double> (window)) * CoupledDecay::gridSeconds + fadeSeconds;
    return roundToIndex (seconds * sampleRate);
}

double ImpulseSynthesiser::specularWindow (double secondsAfterDirect) const
{
    const double start = 0.5 * acoustics.mixingTime;
    const double end = acoustics.mixingTime;
    if (secondsAfterDirect <= start)
        return 1.0;
    if (secondsAfterDirect >= end)
        return 0.0;
    return 0.5 * (1.0 + detmath::cos (detmath::pi * (secondsAfterDirect - start) / (end - start)));
}

double ImpulseSynthesiser::earliestReflectionDelay (bool includeFloor) const
{
    double shortest = 0.0;
    for (const auto& path : paths)
    {
        const bool offFloor = path.hits[static_cast<std::size_t> (Face::floor)] > 0;
        if (path.order > 0 && (includeFloor || ! offFloor) && (shortest <= 0.0 || path.length < shortest))
            shortest = path.length;
    }
    return (shortest - acoustics.sourceListenerDistance) / acoustics.speedOfSound;
}

double ImpulseSynthesiser::firstReflectionDelay() const
{
    return earliestReflectionDelay (true);
}

double ImpulseSynthesiser::firstWallReflectionDelay() const
{
    return earliestReflectionDelay (false);
}

std::vector<std::int32_t> ImpulseSynthesiser::render() const
{
    BandSignals bands;
    for (auto& band : bands)
        band.assign (frameCount, 0.0);

    addSpecularPaths (bands);
    addDiffuseTail (bands);

    std::vector<double> signal = combineBands (bands);
    fadeIn (signal);
    fadeOut (signal);
    return quantise (signal);
}

// Each reflection loses a share of its energy to scattering, which reappears in the diffuse tail.
void ImpulseSynthesiser::addSpecularPaths (BandSignals& bands) const
{
    const double c = acoustics.speedOfSound;
    for (const auto& path : paths)
    {
        const double delay = (path.length - acoustics.sourceListenerDistance) / c;
        const std::size_t index = leadSamples + roundToIndex (delay * sampleRate);
        const double window = specularWindow (delay);
        if (index >= bands[0].size() || window <= 0.0)
            continue;

        const double weight = std::sqrt (window * path.specularShare);
        for (std::size_t band = 0; band < numBands; ++band)
            bands[band][index] += weight * path.amplitude[band];
    }
}

// The diffuse part carries what the specular part has lost to scattering (and
// all of it after the mixing time); each scattering reflection spawns further
// paths, so its echo density grows faster than the specular one. By the
// mixing time the field is diffuse, which is what the mixing time means: the
// density grows at least as (t / t_dense)^2 and every sample carries a pulse
// from t_dense on, a little ahead of the mixing time.
void ImpulseSynthesiser::addDiffuseTail (BandSignals& bands) const
{
    const double c = acoustics.speedOfSound;
    const double directTime = acoustics.sourceListenerDistance / c;
    const double firstReflection = firstReflectionDelay();
    const double logKeptPerReflection = detmath::log (1.0 - acoustics.meanScattering);

    SplitMix64 random (room.seed);
    for (std::size_t index = leadSamples; index < bands[0].size(); ++index)
    {
        const double afterDirect = static_cast<double> (index - leadSamples) / sampleRate;
        const double sinceEmission = directTime + afterDirect;
        const double meanReflections = sinceEmission * c / acoustics.meanFreePath;
        const double density =
            acoustics.echoDensity (sinceEmission) * (1.0 + meanReflections) * (1.0 + meanReflections);
        const double towardsDense = afterDirect / (denseShareOfMixingTime * acoustics.mixingTime);
        const double pulseProbability =
            std::min (1.0, std::max (density / sampleRate, towardsDense * towardsDense));

        const bool pulse = random.nextUniform() < pulseProbability;
        if (! pulse || afterDirect < firstReflection)
            continue;
        const double pulseValue = random.nextBell();

        const double specularShare =
            detmath::exp (meanReflections * logKeptPerReflection) * specularWindow (afterDirect);
        const double diffuseShare = 1.0 - specularShare;
        const double energyPerPulse = diffuseShare / (pulseProbability * sampleRate);
        for (std::size_t band = 0; band < numBands; ++band)
            bands[band][index] +=
                pulseValue * std::sqrt (energyPerPulse * reflectedPower (band, sinceEmission));
    }
}

std::vector<double> ImpulseSynthesiser::combineBands (const BandSignals& bands) const
{
    const ZeroPhaseBandSplitter splitter (sampleRate);
    std::vector<double> sum (bands[0].size(), 0.0);
    for (std::size_t band = 0; band < numBands; ++band)
    {
        const std::vector<double> part = splitter.extractBand (bands[band], band);
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += part[i];
    }
    return sum;
}

// The band split is zero-phase: each band rings a little ahead of the direct
// sound, and the file starts while that is still faintly going on. A fade-in
// over the first half of the lead starts it from nothing.
void ImpulseSynthesiser::fadeIn (std::vector<double>& signal) const
{
    const std::size_t length = std::min (signal.size(), leadSamples / 2);
    for (std::size_t i = 0; i < length; ++i)
    {
        const double phase = static_cast<double> (i + 1) / static_cast<double> (length + 1);
        signal[i] *= 0.5 * (1.0 - detmath::cos (detmath::pi * phase));
    }
}

void ImpulseSynthesiser::fadeOut (std::vector<double>& signal)
{
    const std::size_t length = std::min (signal.size(), roundToIndex (fadeSeconds * sampleRate));
    const std::size_t start = signal.size() - length;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double phase = static_cast<double> (i + 1) / static_cast<double> (length);
        signal[start + i] *= 0.5 * (1.0 + detmath::cos (detmath::pi * phase));
    }
}

std::vector<std::int32_t> ImpulseSynthesiser::quantise (const std::vector<double>& signal)
{
    double peak = 0.0;
    for (double sample : signal)
        peak = std::max (peak, std::fabs (sample));

    constexpr double fullScale = 8388608.0; // 2^23
    const double gain = peak > 0.0 ? detmath::decibelsToGain (peakDecibels) * fullScale / peak : 0.0;
    std::vector<std::int32_t> samples;
    samples.reserve (signal.size());
    for (double sample : signal)
    {
        const double scaled = std::clamp (std::floor (sample * gain + 0.5), -fullScale, fullScale - 1.0);
        samples.push_back (static_cast<std::int32_t> (scaled));
    }
    return samples;
}
} // namespace irgen

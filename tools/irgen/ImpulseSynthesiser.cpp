#include "ImpulseSynthesiser.h"

#include "DeterministicMath.h"
#include "SplitMix64.h"
#include "ZeroPhaseBandSplitter.h"

#include <algorithm>
#include <cmath>

namespace irgen
{
namespace
{
std::size_t roundToIndex (double value)
{
    return static_cast<std::size_t> (std::floor (value + 0.5));
}
} // namespace

ImpulseSynthesiser::ImpulseSynthesiser (const RoomDesign& roomToRender, const RoomAcoustics& roomAcoustics)
    : room (roomToRender)
    , acoustics (roomAcoustics)
    , leadSamples (roundToIndex (leadSeconds * sampleRate))
{
    const double longestPath =
        acoustics.sourceListenerDistance + acoustics.speedOfSound * acoustics.mixingTime;
    paths = findSpecularPaths (room, acoustics, longestPath);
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
        band.assign (static_cast<std::size_t> (room.frames), 0.0);

    addSpecularPaths (bands);
    addDiffuseTail (bands);

    std::vector<double> signal = combineBands (bands);
    fadeOut (signal);
    return quantise (signal);
}

// Each reflection loses a share of its energy to scattering, which reappears in the diffuse tail.
void ImpulseSynthesiser::addSpecularPaths (BandSignals& bands) const
{
    const double c = acoustics.speedOfSound;
    const double keptPerReflection = 1.0 - room.scattering;
    for (const auto& path : paths)
    {
        const double delay = (path.length - acoustics.sourceListenerDistance) / c;
        const std::size_t index = leadSamples + roundToIndex (delay * sampleRate);
        const double window = specularWindow (delay);
        if (index >= bands[0].size() || window <= 0.0)
            continue;

        double weight = window;
        for (int hit = 0; hit < path.order; ++hit)
            weight *= keptPerReflection;
        weight = std::sqrt (weight);
        for (std::size_t band = 0; band < numBands; ++band)
            bands[band][index] += weight * path.amplitude[band];
    }
}

// Statistically, reflections of a room arrive at a rate of 4 pi c^3 t^2 / V, each
// with an energy of 1 / (c t)^2 times its losses, so the reflected power is
// 4 pi c / V times the exponential decay of the band, whatever the density.
// The diffuse part carries what the specular part has lost to scattering (and
// all of it after the mixing time); each scattering reflection spawns further
// paths, so its echo density grows faster than the specular one until every
// sample carries a pulse.
void ImpulseSynthesiser::addDiffuseTail (BandSignals& bands) const
{
    const double c = acoustics.speedOfSound;
    const double directTime = acoustics.sourceListenerDistance / c;
    const double firstReflection = firstReflectionDelay();
    const double reflectedPower = 4.0 * detmath::pi * c / acoustics.volume;
    const double logKeptPerReflection = detmath::log (1.0 - room.scattering);
    const double sixtyDecibelsInNepers = 6.0 * detmath::ln10;

    SplitMix64 random (room.seed);
    for (std::size_t index = leadSamples; index < bands[0].size(); ++index)
    {
        const double afterDirect = static_cast<double> (index - leadSamples) / sampleRate;
        const double sinceEmission = directTime + afterDirect;
        const double meanReflections = sinceEmission * c / acoustics.meanFreePath;
        const double density =
            acoustics.echoDensity (sinceEmission) * (1.0 + meanReflections) * (1.0 + meanReflections);
        const double pulseProbability = std::min (1.0, density / sampleRate);

        const bool pulse = random.nextUniform() < pulseProbability;
        if (! pulse || afterDirect < firstReflection)
            continue;
        const double pulseValue = random.nextBell();

        const double specularShare =
            detmath::exp (meanReflections * logKeptPerReflection) * specularWindow (afterDirect);
        const double diffuseShare = 1.0 - specularShare;
        const double energyPerPulse = reflectedPower * diffuseShare / (pulseProbability * sampleRate);
        for (std::size_t band = 0; band < numBands; ++band)
        {
            const double decay =
                detmath::exp (-sixtyDecibelsInNepers * sinceEmission / acoustics.eyringTime[band]);
            bands[band][index] += pulseValue * std::sqrt (energyPerPulse * decay);
        }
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

#pragma once

#include "CoupledDecay.h"
#include "ImageSourceModel.h"
#include "RoomAcoustics.h"

#include <cstdint>
#include <vector>

namespace irgen
{
// Renders one room's impulse response: the direct sound, the specular early
// reflections of the nave's image sources and of the walls behind its
// openings, and a diffuse tail of random pulses whose density grows towards a
// continuous noise and whose energy follows, in each third-octave band, the decay of
// the nave coupled to the rest of the building. The file lasts until that
// decay lies endDepthDecibels below the loudest 20 ms of the response.
class ImpulseSynthesiser
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double leadSeconds = 0.001;      // before the direct sound: the wet path's own delay
    static constexpr double fadeSeconds = 0.010;      // raised-cosine fade at the very end
    static constexpr double peakDecibels = -1.0;      // relative to full scale
    static constexpr double windowSeconds = 0.020;    // the stretch over which levels are compared
    static constexpr double endDepthDecibels = 100.0; // below the loudest window, where the file ends
    static constexpr double horizonSeconds = 40.0;    // no church rings longer
    static constexpr double denseShareOfMixingTime = 0.75; // from then on every sample carries a pulse

    // Throws std::runtime_error when the design does not decay by the horizon.
    ImpulseSynthesiser (const RoomDesign& room, const RoomAcoustics& acoustics);

    // 24-bit sample values, one per frame of the room's file.
    std::vector<std::int32_t> render() const;

    std::size_t frames() const { return frameCount; }
    const CoupledDecay& decay() const { return coupledDecay; }

    // The expected energy of the response in the bands from firstBand up to
    // endBand, one value per millisecond from the direct sound on (which the
    // first value holds).
    std::vector<double> expectedEnergy (std::size_t firstBand, std::size_t endBand) const;

    // The weight in [0, 1] that the specular field keeps at a time after the
    // direct sound; it hands over to the diffuse tail around the mixing time.
    double specularWindow (double secondsAfterDirect) const;

    // Seconds after the direct sound; the floor reflection of a seated listener
    // follows the direct sound closely, the first wall or ceiling reflection
    // sets the gap that the ear hears as the room's size.
    double firstReflectionDelay() const;
    double firstWallReflectionDelay() const;

private:
    using BandSignals = std::array<std::vector<double>, numBands>;

    void addSpecularPaths (BandSignals& bands) const;
    void addDiffuseTail (BandSignals& bands) const;
    std::vector<double> combineBands (const BandSignals& bands) const;
    double earliestReflectionDelay (bool includeFloor) const;
    double reflectedPower (std::size_t band, double secondsSinceEmission) const;
    std::size_t framesUntilDecayed() const;
    void fadeIn (std::vector<double>& signal) const;
    static void fadeOut (std::vector<double>& signal);
    static std::vector<std::int32_t> quantise (const std::vector<double>& signal);

    const RoomDesign& room;
    const RoomAcoustics& acoustics;
    std::vector<SpecularPath> paths;
    CoupledDecay coupledDecay;
    std::size_t leadSamples;
    std::size_t frameCount;
};
} // namespace irgen

#pragma once

#include "ImageSourceModel.h"
#include "RoomAcoustics.h"

#include <cstdint>
#include <vector>

namespace irgen
{
// Renders one room's impulse response: the direct sound and the specular
// early reflections of the image-source model, and a diffuse tail of random
// pulses whose density grows towards a continuous noise and whose energy
// decays in each octave band at the band's Eyring reverberation time.
class ImpulseSynthesiser
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double leadSeconds = 0.003; // silence before the direct sound
    static constexpr double fadeSeconds = 0.010; // raised-cosine fade at the very end
    static constexpr double peakDecibels = -1.0; // relative to full scale

    ImpulseSynthesiser (const RoomDesign& room, const RoomAcoustics& acoustics);

    // 24-bit sample values, one per frame of the room's file.
    std::vector<std::int32_t> render() const;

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
    static void fadeOut (std::vector<double>& signal);
    static std::vector<std::int32_t> quantise (const std::vector<double>& signal);

    const RoomDesign& room;
    const RoomAcoustics& acoustics;
    std::vector<SpecularPath> paths;
    std::size_t leadSamples;
};
} // namespace irgen

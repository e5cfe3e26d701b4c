#pragma once

#include <array>
#include <cstddef>

namespace irgen
{
// Materials are tabulated in octave bands, 125 Hz to 16 kHz; the 16 kHz band
// lets air absorption darken the top octave much faster than the 8 kHz one.
constexpr std::size_t numOctaves = 8;
constexpr std::array<double, numOctaves> octaveCentresHz{125.0,  250.0,  500.0,  1000.0,
                                                         2000.0, 4000.0, 8000.0, 16000.0};
using OctaveValues = std::array<double, numOctaves>;

// The synthesis runs in third-octave bands, 1000 * 2^(k/3) Hz from 100 Hz to
// 20 kHz, so that the decay changes smoothly with frequency instead of in
// octave steps. Octave o holds bands 3o, 3o + 1 (its centre) and 3o + 2; the
// 20 kHz band belongs to the top octave too.
constexpr std::size_t numBands = 24;
constexpr std::array<double, numBands> bandCentresHz{
    99.212565748012466, 125.0,  157.49013123685916, 198.42513149602493, 250.0,   314.98026247371831,
    396.85026299204992, 500.0,  629.96052494743662, 793.70052598409984, 1000.0,  1259.9210498948732,
    1587.4010519681995, 2000.0, 2519.8420997897465, 3174.8021039363994, 4000.0,  5039.684199579493,
    6349.6042078727978, 8000.0, 10079.368399158986, 12699.208415745596, 16000.0, 20158.736798317968};
using BandValues = std::array<double, numBands>;

constexpr std::size_t centreBandOf (std::size_t octave)
{
    return 3 * octave + 1;
}

constexpr std::size_t firstBandOf (std::size_t octave)
{
    return 3 * octave;
}

constexpr std::size_t endBandOf (std::size_t octave)
{
    return octave + 1 == numOctaves ? numBands : 3 * octave + 3;
}

// A band's value of an octave table, interpolated on a log-frequency scale
// between the octave centres and held beyond the outermost ones.
inline double interpolateOctaves (const OctaveValues& values, std::size_t band)
{
    const std::size_t octave = band / 3;
    switch (band % 3)
    {
        case 0:
            return octave == 0 ? values[0] : (values[octave - 1] + 2.0 * values[octave]) / 3.0;
        case 2:
            return octave + 1 >= numOctaves ? values[numOctaves - 1]
                                            : (2.0 * values[octave] + values[octave + 1]) / 3.0;
        default:
            return values[octave];
    }
}

// An octave table read off at the octave centres.
inline OctaveValues atOctaveCentres (const BandValues& values)
{
    OctaveValues result{};
    for (std::size_t octave = 0; octave < numOctaves; ++octave)
        result[octave] = values[centreBandOf (octave)];
    return result;
}
} // namespace irgen

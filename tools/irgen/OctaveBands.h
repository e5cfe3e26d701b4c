#pragma once

#include <array>
#include <cstddef>

namespace irgen
{
// The synthesis runs in eight octave bands. The 16 kHz band exists so that
// air absorption can darken the top octave much faster than the 8 kHz band.
constexpr std::size_t numBands = 8;
constexpr std::array<double, numBands> bandCentresHz{125.0,  250.0,  500.0,  1000.0,
                                                     2000.0, 4000.0, 8000.0, 16000.0};

using BandValues = std::array<double, numBands>;
} // namespace irgen

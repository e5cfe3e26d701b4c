#pragma once

#include "RoomAcoustics.h"

#include <array>
#include <vector>

namespace irgen
{
struct SpecularPath
{
    double length;                  // metres from source to listener
    std::array<int, numFaces> hits; // reflections off each face
    int order;                      // total number of reflections
    BandValues amplitude;           // spreading, wall and air losses, per band
    double specularShare;           // of its energy, what no face it met has scattered
};

// Allen and Berkley's image sources of the nave's box: every specular path
// from source to listener no longer than maxLength, the direct sound included.
// A face that opens into coupled spaces reflects only with its solid share.
std::vector<SpecularPath> findSpecularPaths (const RoomDesign& room, const RoomAcoustics& acoustics,
                                             double maxLength);
} // namespace irgen

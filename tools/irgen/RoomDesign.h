#pragma once

#include "OctaveBands.h"

#include <cstdint>
#include <vector>

namespace irgen
{
struct Material
{
    const char* name;
    BandValues absorption; // random-incidence absorption coefficient per band
};

struct MaterialShare
{
    const Material* material;
    double fraction; // of the surface's area; the shares of a surface add up to 1
};

using SurfaceFinish = std::vector<MaterialShare>;

struct Position
{
    double x, y, z;
};

// One church interior, approximated by the shoebox of its nave: x runs from the
// altar (x = 0) to the entrance, y across the nave, z up from the floor.
struct RoomDesign
{
    const char* itemName;   // the file name without ".wav"
    const char* reverbName; // the name under which the plug-in offers it
    const char* character;  // one line about the space, for the documentation

    double length, width, height; // metres
    SurfaceFinish endWalls, sideWalls, floor, ceiling;
    double scattering; // share of the energy that each reflection scatters diffusely

    Position source, listener;

    int frames;
    std::uint64_t seed;
    std::uint64_t timeReference; // written into the "bext" chunk
    const char* originationDate; // yyyy-mm-dd
    const char* originationTime; // hh-mm-ss
};
} // namespace irgen

#pragma once

#include "FrequencyBands.h"

#include <cstdint>
#include <vector>

namespace irgen
{
struct Material
{
    const char* name;
    OctaveValues absorption; // random-incidence absorption coefficient per octave band
    double scattering; // the share of reflected energy sent off diffusely (ISO 17497-1), mid frequencies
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

// The six faces of the nave, in the order the image-source model walks them.
enum class Face
{
    altarWall,
    entranceWall,
    leftWall,
    rightWall,
    floor,
    ceiling
};
constexpr std::size_t numFaces = 6;

// A stretch of one of the nave's faces that opens into a coupled space. Its
// coordinates run along the face: x and z on a side wall, y and z on an end
// wall, x and y on the floor or the ceiling.
struct Opening
{
    Face face;
    double u0, u1;   // along the face's first axis (x, or y on an end wall)
    double v0, v1;   // along its second axis (z, or y on the floor and ceiling)
    double porosity; // the open share of the rectangle: arcades stand on piers
};

struct Surface
{
    const char* name;
    double area; // square metres
    SurfaceFinish finish;
};

// A volume that exchanges sound with the nave, or with another coupled space,
// only through an opening: an aisle behind its arcade, a transept arm, the
// dome over the crossing, the apse, a chapel, the choir.
struct CoupledSpace
{
    const char* name;
    double volume;                 // cubic metres
    std::vector<Surface> surfaces; // its own, the opening excluded
    Opening opening;               // where it opens off its parent
    int parent;                    // -1: the nave; otherwise the index of another coupled space
    double depth;                  // metres from the opening to the wall that faces it
    SurfaceFinish backWall;        // that wall, which returns the first reflection through the opening
};

// One church interior. The nave is the box in which the source and the
// listener stand and in which the image sources are found: x runs from the
// altar end (x = 0) to the entrance, y across, z up from the floor. Every
// other part of the building is a space coupled to it.
struct RoomDesign
{
    const char* itemName;   // the file name without ".wav"
    const char* reverbName; // the name under which the plug-in offers it
    const char* building;   // what kind of church it is, for the documentation
    const char* character;  // how it sounds, for the documentation

    double length, width, height;                                     // of the nave, metres
    SurfaceFinish altarWall, entranceWall, sideWalls, floor, ceiling; // the solid parts
    std::vector<Surface> furnishings; // objects standing in the nave: they absorb, but reflect diffusely
    std::vector<CoupledSpace> spaces;

    Position source, listener;

    std::uint64_t seed;
    std::uint64_t timeReference; // written into the "bext" chunk
    const char* originationDate; // yyyy-mm-dd
    const char* originationTime; // hh-mm-ss
};
} // namespace irgen

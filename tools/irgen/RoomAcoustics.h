#pragma once

#include "AirAbsorption.h"
#include "RoomDesign.h"

#include <array>

namespace irgen
{
// The six faces of the shoebox, in the order the image-source model walks them.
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

// What the statistical room-acoustics formulas say about a design.
struct RoomAcoustics
{
    double speedOfSound;
    double volume;
    double surfaceArea;
    double meanFreePath; // 4 V / S
    double mixingTime;   // seconds; Polack's sqrt (V) milliseconds
    double sourceListenerDistance;

    std::array<BandValues, numFaces> faceAbsorption;
    BandValues meanAbsorption; // area-weighted over all faces
    BandValues airAttenuation; // energy attenuation constant m, 1/m
    BandValues sabineTime;     // RT60 in seconds
    BandValues eyringTime;     // RT60 in seconds; the one the synthesis uses

    // Reflections per second arriving at time t after emission in the specular field.
    double echoDensity (double secondsSinceEmission) const;
};

RoomAcoustics analyseRoom (const RoomDesign& room, const AirConditions& air);

double absorptionOf (const SurfaceFinish& finish, std::size_t band);
} // namespace irgen

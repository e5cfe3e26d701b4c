#pragma once

#include "AirAbsorption.h"
#include "RoomDesign.h"

#include <array>
#include <vector>

namespace irgen
{
// What the statistical room-acoustics formulas say about one coupled space.
struct SpaceAcoustics
{
    double volume;
    double surfaceArea;        // its own surfaces, the opening excluded
    double openingArea;        // the open share of its opening
    BandValues absorptionArea; // Eyring's equivalent area of its own surfaces plus the air's 4 m V
    BandValues closedTime;     // RT60 the space would have with its opening closed
};

// What the formulas say about a whole design: the nave's box, its faces and
// the spaces coupled to it.
struct RoomAcoustics
{
    double speedOfSound;
    double naveVolume;
    double totalVolume;
    double naveSurfaceArea; // the box's six faces, openings included
    double meanFreePath;    // 4 V / S of the nave
    double mixingTime;      // seconds; Polack's sqrt (V) milliseconds, of the nave
    double sourceListenerDistance;

    std::array<double, numFaces> faceArea;
    std::array<double, numFaces> faceOpenShare;          // of each face's area
    std::array<BandValues, numFaces> faceAbsorption;     // of each face's solid part
    std::array<BandValues, numFaces> faceSpecularEnergy; // what a specular reflection keeps
    std::array<double, numFaces> faceScattering;         // of each face's solid part
    double meanScattering;                               // over the solid faces
    BandValues airAttenuation;                           // energy attenuation constant m, 1/m
    BandValues naveAbsorptionArea; // Eyring's area of the solid faces, the furnishings' and 4 m V
    BandValues naveOpenTime;       // RT60 of the nave alone, its openings absorbing all that enters them
    std::vector<SpaceAcoustics> spaces;

    // Reflections per second arriving at time t after emission in the nave's specular field.
    double echoDensity (double secondsSinceEmission) const;
};

RoomAcoustics analyseRoom (const RoomDesign& room, const AirConditions& air);

double absorptionOf (const SurfaceFinish& finish, std::size_t band);
double scatteringOf (const SurfaceFinish& finish);

// The area of a face of the nave.
double faceAreaOf (const RoomDesign& room, Face face);
} // namespace irgen

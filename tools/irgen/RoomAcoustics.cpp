/*
 * Reduces a RoomDesign and its air to the statistical figures the synthesiser reads. These are
 * volumes, areas, mean free path, mixing time and source–listener distance, plus per-face and
 * per-band absorption, scattering, specular energy, Eyring absorption areas and decay times for
 * the nave and for each coupled space. analyseRoom analyses the coupled spaces first. It then
 * takes off the open share that nave-level openings cut from each face before weighting absorption
 * and scattering by solid area.
 */
#include "RoomAcoustics.h"

#include "DeterministicMath.h"

#include <cmath>

namespace irgen
{
namespace
{
// 24 ln 10 / c: the familiar 0.161 s/m of RT60 = 0.161 V / A at 20 degrees,
// corrected for the speed of sound in the room's air.
double decayConstant (double speedOfSound)
{
    // With c = 343 m/s this gives 24 × 2.3026 / 343 ≈ 0.161 s/m.
    return 24.0 * detmath::ln10 / speedOfSound;
}

// Eyring's equivalent absorption area, -S ln (1 - mean alpha), of surfaces
// with the given total area and absorption area.
double eyringArea (double surfaceArea, double sabineArea)
{
    // The guard keeps a space with no surfaces from dividing by zero. Otherwise the mean
    // absorption must stay below 1 for the logarithm to exist. For example, S = 100 and A = 20
    // give −100 ln 0.8 ≈ 22.3 m².
    if (surfaceArea <= 0.0)
        return 0.0;
    return -surfaceArea * detmath::log (1.0 - sabineArea / surfaceArea);
}

const SurfaceFinish& finishOf (const RoomDesign& room, Face face)
{
    switch (face)
    {
        case Face::altarWall:
            return room.altarWall;
        case Face::entranceWall:
            return room.entranceWall;
        case Face::leftWall:
        case Face::rightWall:
            return room.sideWalls;
        case Face::floor:
            return room.floor;
        case Face::ceiling:
            break;
    }
    return room.ceiling;
}

double openingArea (const Opening& opening)
{
    // An opening 10 m by 8 m with porosity 0.5 counts as 40 m² of open area.
    return (opening.u1 - opening.u0) * (opening.v1 - opening.v0) * opening.porosity;
}

SpaceAcoustics analyseSpace (const CoupledSpace& space, const AirConditions& air)
{
    SpaceAcoustics result{};
    result.volume = space.volume;
    result.openingArea = openingArea (space.opening);
    for (const auto& surface : space.surfaces)
        result.surfaceArea += surface.area;

    for (std::size_t band = 0; band < numBands; ++band)
    {
        double sabineArea = 0.0;
        for (const auto& surface : space.surfaces)
            sabineArea += surface.area * absorptionOf (surface.finish, band);
        // The air adds 4 m V as an absorption area, taking the energy attenuation constant m per
        // metre.
        const double airArea = 4.0 * airEnergyAttenuationPerMetre (bandCentresHz[band], air) * space.volume;
        result.absorptionArea[band] = eyringArea (result.surfaceArea, sabineArea) + airArea;
        result.closedTime[band] =
            decayConstant (speedOfSound (air)) * space.volume / result.absorptionArea[band];
    }
    return result;
}
} // namespace

double absorptionOf (const SurfaceFinish& finish, std::size_t band)
{
    double alpha = 0.0;
    for (const auto& share : finish)
        alpha += share.fraction * interpolateOctaves (share.material->absorption, band);
    return alpha;
}

double scatteringOf (const SurfaceFinish& finish)
{
    double scattering = 0.0;
    for (const auto& share : finish)
        scattering += share.fraction * share.material->scattering;
    return scattering;
}

double faceAreaOf (const RoomDesign& room, Face face)
{
    switch (face)
    {
        case Face::altarWall:
        case Face::entranceWall:
            return room.width * room.height;
        case Face::leftWall:
        case Face::rightWall:
            return room.length * room.height;
        case Face::floor:
        case Face::ceiling:
            break;
    }
    return room.length * room.width;
}

double RoomAcoustics::echoDensity (double secondsSinceEmission) const
{
    const double c = speedOfSound;
    // For V = 10000 m³ and c = 343 m/s, t = 0.1 s gives about 507 reflections per second.
    return 4.0 * detmath::pi * c * c * c * secondsSinceEmission * secondsSinceEmission / naveVolume;
}

RoomAcoustics analyseRoom (const RoomDesign& room, const AirConditions& air)
{
    RoomAcoustics result{};
    const double c = speedOfSound (air);
    result.speedOfSound = c;
    result.naveVolume = room.length * room.width * room.height;
    // Every coupled space is counted, including those that open off other coupled spaces.
    result.totalVolume = result.naveVolume;
    for (const auto& space : room.spaces)
    {
        result.spaces.push_back (analyseSpace (space, air));
        result.totalVolume += space.volume;
    }

    double openArea = 0.0;
    for (std::size_t face = 0; face < numFaces; ++face)
    {
        result.faceArea[face] = faceAreaOf (room, static_cast<Face> (face));
        result.naveSurfaceArea += result.faceArea[face];
    }
    // Only openings off the nave cut its faces. Several on one face add their shares, and openArea
    // collects them for naveOpenTime.
    for (std::size_t s = 0; s < room.spaces.size(); ++s)
        if (room.spaces[s].parent < 0)
        {
            const auto face = static_cast<std::size_t> (room.spaces[s].opening.face);
            result.faceOpenShare[face] += result.spaces[s].openingArea / result.faceArea[face];
            openArea += result.spaces[s].openingArea;
        }

    // A 40 × 20 × 20 m nave has V = 16000 m³ and S = 4000 m², so the mean free path is 16 m and
    // the mixing time sqrt (16000) / 1000 ≈ 0.126 s.
    result.meanFreePath = 4.0 * result.naveVolume / result.naveSurfaceArea;
    result.mixingTime = std::sqrt (result.naveVolume) / 1000.0;

    const double dx = room.source.x - room.listener.x;
    const double dy = room.source.y - room.listener.y;
    const double dz = room.source.z - room.listener.z;
    result.sourceListenerDistance = std::sqrt (dx * dx + dy * dy + dz * dz);

    const double solidArea = result.naveSurfaceArea - openArea;
    for (std::size_t face = 0; face < numFaces; ++face)
    {
        result.faceScattering[face] = scatteringOf (finishOf (room, static_cast<Face> (face)));
        // Each face is weighted by its solid area over the total solid area, making meanScattering
        // an area-weighted mean over the solid parts only.
        result.meanScattering += result.faceScattering[face] * (1.0 - result.faceOpenShare[face]) *
                                 result.faceArea[face] / solidArea;
    }
    for (std::size_t band = 0; band < numBands; ++band)
    {
        double sabineArea = 0.0;
        for (std::size_t face = 0; face < numFaces; ++face)
        {
            const double alpha = absorptionOf (finishOf (room, static_cast<Face> (face)), band);
            const double solidShare = 1.0 - result.faceOpenShare[face];
            result.faceAbsorption[face][band] = alpha;
            // An open share sends nothing back, so a specular hit keeps only the solid share of 1
            // − alpha.
            result.faceSpecularEnergy[face][band] = solidShare * (1.0 - alpha);
            sabineArea += solidShare * result.faceArea[face] * alpha;
        }
        double objectArea = 0.0;
        for (const auto& object : room.furnishings)
            objectArea += object.area * absorptionOf (object.finish, band);
        const double m = airEnergyAttenuationPerMetre (bandCentresHz[band], air);
        const double airArea = 4.0 * m * result.naveVolume;
        result.airAttenuation[band] = m;
        // The openings are left out of the absorption area here but added in naveOpenTime below,
        // where they act as perfect absorbers.
        result.naveAbsorptionArea[band] = eyringArea (solidArea, sabineArea) + objectArea + airArea;
        result.naveOpenTime[band] =
            decayConstant (c) * result.naveVolume / (result.naveAbsorptionArea[band] + openArea);
    }
    return result;
}
} // namespace irgen

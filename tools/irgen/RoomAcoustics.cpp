#include "RoomAcoustics.h"

#include "DeterministicMath.h"

#include <cmath>

namespace irgen
{
double absorptionOf (const SurfaceFinish& finish, std::size_t band)
{
    double alpha = 0.0;
    for (const auto& share : finish)
        alpha += share.fraction * share.material->absorption[band];
    return alpha;
}

double RoomAcoustics::echoDensity (double secondsSinceEmission) const
{
    const double c = speedOfSound;
    return 4.0 * detmath::pi * c * c * c * secondsSinceEmission * secondsSinceEmission / volume;
}

RoomAcoustics analyseRoom (const RoomDesign& room, const AirConditions& air)
{
    RoomAcoustics result{};
    const double c = speedOfSound (air);
    const double endArea = room.width * room.height;
    const double sideArea = room.length * room.height;
    const double planArea = room.length * room.width;
    const std::array<double, numFaces> faceArea{endArea, endArea, sideArea, sideArea, planArea, planArea};
    const std::array<const SurfaceFinish*, numFaces> faceFinish{
        &room.endWalls, &room.endWalls, &room.sideWalls, &room.sideWalls, &room.floor, &room.ceiling};

    result.speedOfSound = c;
    result.volume = room.length * room.width * room.height;
    result.surfaceArea = 2.0 * (endArea + sideArea + planArea);
    result.meanFreePath = 4.0 * result.volume / result.surfaceArea;
    result.mixingTime = std::sqrt (result.volume) / 1000.0;

    const double dx = room.source.x - room.listener.x;
    const double dy = room.source.y - room.listener.y;
    const double dz = room.source.z - room.listener.z;
    result.sourceListenerDistance = std::sqrt (dx * dx + dy * dy + dz * dz);

    // RT60 = 24 ln 10 V / (c A): the familiar 0.161 V / A at 20 degrees, corrected for Quito's cooler air.
    const double decayConstant = 24.0 * detmath::ln10 / c;
    for (std::size_t band = 0; band < numBands; ++band)
    {
        double absorptionArea = 0.0;
        for (std::size_t face = 0; face < numFaces; ++face)
        {
            result.faceAbsorption[face][band] = absorptionOf (*faceFinish[face], band);
            absorptionArea += faceArea[face] * result.faceAbsorption[face][band];
        }
        const double meanAlpha = absorptionArea / result.surfaceArea;
        const double m = airEnergyAttenuationPerMetre (bandCentresHz[band], air);
        const double airArea = 4.0 * m * result.volume;
        result.meanAbsorption[band] = meanAlpha;
        result.airAttenuation[band] = m;
        result.sabineTime[band] = decayConstant * result.volume / (result.surfaceArea * meanAlpha + airArea);
        result.eyringTime[band] =
            decayConstant * result.volume / (-result.surfaceArea * detmath::log (1.0 - meanAlpha) + airArea);
    }
    return result;
}
} // namespace irgen

#pragma once

namespace irgen
{
struct AirConditions
{
    double temperatureCelsius;
    double relativeHumidityPercent;
    double pressureKilopascals;
};

// Quito lies at about 2850 m: the air in its churches is thin, cool and fairly humid.
constexpr AirConditions quitoChurchAir{15.0, 60.0, 72.0};

double speedOfSound (const AirConditions& air);

// Pure-tone attenuation of sound in air after ISO 9613-1, in dB per metre.
double airAttenuationDecibelsPerMetre (double frequencyHz, const AirConditions& air);

// The same as the energy attenuation constant m of the reverberation formulas
// (intensity falls as exp (-m d) over a distance d), in 1/m.
double airEnergyAttenuationPerMetre (double frequencyHz, const AirConditions& air);
} // namespace irgen

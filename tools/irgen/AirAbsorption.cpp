/*
 * Models sound propagation in air from temperature, humidity and pressure. It gives the speed of
 * sound and the pure-tone attenuation, using the formula with the oxygen and nitrogen relaxation
 * frequencies. It then converts that attenuation from dB per metre into the energy constant m. The
 * attenuation uses `detmath`'s pow and exp and its ln10 constant, with `std::sqrt` for square
 * roots.
 */
#include "AirAbsorption.h"

#include "DeterministicMath.h"

#include <cmath>

namespace irgen
{
// Scales 331.3 m/s at 0 °C with the square root of the absolute temperature. At 15 °C this gives
// 331.3 · √1.0549 ≈ 340.3 m/s.
double speedOfSound (const AirConditions& air)
{
    return 331.3 * std::sqrt (1.0 + air.temperatureCelsius / 273.15);
}

double airAttenuationDecibelsPerMetre (double frequencyHz, const AirConditions& air)
{
    using namespace detmath;
    constexpr double referencePressure = 101.325;   // kPa
    constexpr double referenceTemperature = 293.15; // K
    constexpr double triplePointTemperature = 273.16;

    const double temperature = air.temperatureCelsius + 273.15;
    const double relativePressure = air.pressureKilopascals / referencePressure;
    const double relativeTemperature = temperature / referenceTemperature;

    // The saturation vapour pressure over the reference pressure is 10 to this exponent. It is
    // formed as exp(exponent · ln10).
    const double saturationExponent = -6.8346 * pow (triplePointTemperature / temperature, 1.261) + 4.6151;
    const double saturationPressureRatio = exp (saturationExponent * ln10);
    // `h` is the molar concentration of water vapour in percent. Both relaxation frequencies below
    // depend on it.
    const double waterVapourMolarPercent =
        air.relativeHumidityPercent * saturationPressureRatio / relativePressure;
    const double h = waterVapourMolarPercent;

    // The relaxation frequencies of oxygen and nitrogen, in Hz. The attenuation peaks around each
    // of them.
    const double oxygenRelaxation = relativePressure * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double nitrogenRelaxation =
        relativePressure / std::sqrt (relativeTemperature) *
        (9.0 + 280.0 * h * exp (-4.170 * (pow (relativeTemperature, -1.0 / 3.0) - 1.0)));

    const double f2 = frequencyHz * frequencyHz;
    const double classical = 1.84e-11 / relativePressure * std::sqrt (relativeTemperature);
    const double vibrational =
        pow (relativeTemperature, -2.5) *
        (0.01275 * exp (-2239.1 / temperature) / (oxygenRelaxation + f2 / oxygenRelaxation) +
         0.1068 * exp (-3352.0 / temperature) / (nitrogenRelaxation + f2 / nitrogenRelaxation));
    // Sums the classical term and the two vibrational terms, then multiplies by 8.686 and f² to
    // give dB per metre.
    return 8.686 * f2 * (classical + vibrational);
}

double airEnergyAttenuationPerMetre (double frequencyHz, const AirConditions& air)
{
    // Converts dB into the natural-log energy exponent: 0.1 dB/m gives 0.1 · 2.3026 / 10 ≈ 0.0230
    // per metre.
    return airAttenuationDecibelsPerMetre (frequencyHz, air) * detmath::ln10 / 10.0;
}
} // namespace irgen

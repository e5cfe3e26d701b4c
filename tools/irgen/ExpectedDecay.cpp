/*
 * For each octave, takes the synthesiser's expected energy over that octave's band range. From it,
 * derives T30 from the −5 to −35 dB fit of its Schroeder curve, EDT from the 0 to −10 dB fit, and
 * C80.
 */
#include "ExpectedDecay.h"

#include "DecayAnalysis.h"

#include <cmath>

namespace irgen
{
ExpectedDecay expectedDecayOf (const ImpulseSynthesiser& synthesiser)
{
    // The 1 ms coupled-decay grid, read as a 1000 Hz sample rate.
    constexpr double gridRate = 1.0 / CoupledDecay::gridSeconds;
    ExpectedDecay result{};
    for (std::size_t octave = 0; octave < numOctaves; ++octave)
    {
        // The analysis squares what it is given: hand it the root of the energy.
        std::vector<double> amplitude = synthesiser.expectedEnergy (firstBandOf (octave), endBandOf (octave));
        for (double& value : amplitude)
            value = std::sqrt (value);
        const auto curve = iranalysis::schroederCurveDb (amplitude, 0);
        result.t30[octave] = iranalysis::decayTimeFromFit (curve, gridRate, -5.0, -35.0);
        result.edt[octave] = iranalysis::decayTimeFromFit (curve, gridRate, 0.0, -10.0);
        result.c80[octave] = iranalysis::clarityDb (amplitude, 0, gridRate);
    }
    return result;
}
} // namespace irgen

#pragma once

#include "EchoDensity.h"
#include "TailPeriodicity.h"

#include <array>
#include <cstddef>
#include <vector>

namespace iranalysis
{
constexpr std::array<double, 7> octaveBandCentresHz{125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0};

struct BandDecay
{
    double centreHz;
    double t30; // seconds, from the fit between -5 and -35 dB; NaN if the decay never reaches -35 dB
    double edt; // seconds, from the fit between 0 and -10 dB
    double c80; // dB
    std::vector<double> decayCurveDb; // Schroeder curve from the onset, one value per millisecond
};

struct ImpulseAnalysis
{
    double sampleRate;
    std::size_t onset; // sample of the direct sound
    std::size_t length;
    std::vector<BandDecay> bands;
    std::vector<double> echoDensity; // broadband echo density profile from the onset, see echoDensityProfile
    double denseAfterSeconds; // after the onset, see secondsUntilDense; NaN if the tail never becomes dense
    TailPeriodicity periodicity; // of the tail from denseAfterSeconds, or fallbackTailStartSeconds
};

// The first sample whose energy comes within 20 dB of the largest one, as
// room-acoustic measurements take the arrival of the direct sound.
std::size_t findOnset (const std::vector<double>& impulse);

// Schroeder's backward integral of the squared signal from `from` on, in dB
// relative to its value at `from`; one value per sample.
std::vector<double> schroederCurveDb (const std::vector<double>& signal, std::size_t from);

// Time for a 60 dB decay, from the least-squares line through the part of the
// curve between startDb and endDb (both negative or zero); NaN if the curve
// does not reach endDb.
double decayTimeFromFit (const std::vector<double>& curveDb, double sampleRate, double startDb, double endDb);

// Early-to-late energy ratio with the boundary 80 ms after the onset, in dB.
double clarityDb (const std::vector<double>& signal, std::size_t onset, double sampleRate);

ImpulseAnalysis analyseImpulse (const std::vector<double>& impulse, double sampleRate);
} // namespace iranalysis

#pragma once

#include <cstddef>
#include <vector>

namespace iranalysis
{
// Flutter echo is a broadband pulse repeating with a fixed period on top of
// the decay. Its measure: the 1-8 kHz band of the tail (where the slowly
// decaying low frequencies do not dominate), squared and smoothed, divided by
// its decay trend so that its fluctuation is stationary; then the normalised
// autocorrelation of that fluctuation, averaged over all multiples of a
// candidate period, and the largest average over periods from 2 to 200 ms.
// About 0 for a noise tail, about 1 for a strictly periodic pulse train.
//
// Averaging over the multiples rather than taking the largest single lag: a
// periodic train correlates equally at every multiple of its period, while a
// noise tail's estimates there are independent, so the average keeps the first
// and shrinks the spread of the second by the square root of the number of
// multiples. Every candidate takes at least three (see tailPeriodicity).
//
// Half a millisecond of smoothing: a sharp reflection lasts about a tenth of
// that in this band. The noise tail's spread at each lag grows with the square
// root of the smoothing, while the flutter's share of the fluctuation does not
// depend on it as long as the smoothing is at least as long as a pulse.
constexpr double flutterBandLowerHz = 1000.0;
constexpr double flutterBandUpperHz = 8000.0;
constexpr double flutterSmoothingSeconds = 0.0005;
constexpr double shortestFlutterPeriodSeconds = 0.002;
constexpr double longestFlutterPeriodSeconds = 0.200;

// The segment: this long from its start; shorter if the band's remaining
// energy falls this far below its value at the start before then, or if the
// band flattens into a noise floor.
constexpr double periodicitySegmentSeconds = 1.0;
constexpr double periodicityRangeDb = 60.0;

// A shorter segment gives no value: its noise estimates spread too widely
// for the threshold below, which holds from half a second on.
constexpr double shortestPeriodicitySegmentSeconds = 0.25;

// Where the tail starts when its echo density never becomes dense: about when
// late reverberation begins in a hall.
constexpr double fallbackTailStartSeconds = 0.1;

// Calibration at 48 kHz on exponentially decaying Gaussian noise, ten seeds
// for each T60 of 0.5, 1.0 and 2.5 s, white and low-passed: at most 0.093
// (typically 0.05 to 0.07). The same white tails (T60 1.0 and 2.5 s, five
// seeds) with a pulse train carrying a tenth of their energy (-10 dB), pulses
// of one sign or random signs: 0.19 to 0.25 at a 5 ms period, 0.32 to 0.41 at
// 10 ms, 0.53 and more from 23 ms, 0.90 at 200 ms; but 0.07 to 0.13 at 2 ms.
// The flutter's share of the fluctuation grows with the square of the train's
// energy ratio f and with the period P, about f^2 B P for the band's width B
// of 7 kHz: at -20 dB it is a hundredth of that at -10 dB, and the measure
// gives 0.04 to 0.08 up to 50 ms and 0.06 to 0.22 from 87 to 200 ms, which no
// threshold separates from noise tails. The threshold lies 1.6 times above
// the largest noise tail and 0.04 below the weakest -10 dB train from 5 ms on.
constexpr double maxNoiseLikePeriodicity = 0.15;

struct TailPeriodicity
{
    double value = 0.0;         // largest comb-averaged autocorrelation; NaN if the segment is too short
    double periodSeconds = 0.0; // shortest candidate period within 80 % of the largest value
    double startSeconds = 0.0;  // segment start after the onset
    double lengthSeconds = 0.0; // segment length
};

// Periodicity of the tail that starts startSecondsAfterOnset after `onset`.
TailPeriodicity tailPeriodicity (const std::vector<double>& impulse, std::size_t onset, double sampleRate,
                                 double startSecondsAfterOnset);
} // namespace iranalysis

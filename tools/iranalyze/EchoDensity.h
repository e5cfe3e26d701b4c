#pragma once

#include <cstddef>
#include <vector>

namespace iranalysis
{
// Normalised echo density after Abel & Huang, "A simple, robust measure of
// reverberation echo density" (AES 121st Convention, 2006): in a Hann window,
// the weighted fraction of samples whose magnitude exceeds the window's
// weighted standard deviation, divided by the fraction Gaussian noise has
// there, erfc (1 / sqrt 2). Noise gives about 1, isolated reflections near 0.
constexpr double echoDensityWindowSeconds = 0.020;
constexpr double echoDensityHopSeconds = 0.001;

// The profile ends where the window's level has fallen this far below the
// loudest window's: below it a file's quantisation, noise floor or final fade
// decides the statistics of the samples, not the room.
constexpr double echoDensityRangeDb = 60.0;

// The density of a single 20 ms window of white Gaussian noise spreads with a
// standard deviation of 0.04, and of strongly low-passed noise about twice
// that, so single windows of a perfectly dense tail dip below 0.9 now and
// then (to 0.87 within 3 s of white noise). Judging whether the tail is dense,
// and reading the profile at a time, both average it over this span, centred:
// then white noise stays above 0.93.
constexpr double echoDensityJudgementSeconds = 0.050;

// Echo density from which a tail counts as dense like noise.
constexpr double denseEchoDensity = 0.9;

// How long the averaged profile has to stay dense for the tail to count as
// dense from the start of that span. A room's reflection density only grows
// (as t^2), so a later dip is no return to sparseness but the estimate's
// spread: late in a long tail only the slowest-decaying low frequencies are
// left, a 20 ms window holds few independent samples of them, and even the
// averaged density of such Gaussian noise swings by 0.1 around 1.
constexpr double denseHoldSeconds = 0.200;

// One value per hop: value k belongs to the window centred k hops after
// `from`. Only samples from `from` on count; windows cut by either end of the
// signal weigh the samples they have. A silent window has density 0.
std::vector<double> echoDensityProfile (const std::vector<double>& signal, std::size_t from,
                                        double sampleRate);

// The profile averaged over echoDensityJudgementSeconds around the given time
// after its start; NaN past its end.
double echoDensityAt (const std::vector<double>& profile, double secondsAfterStart);

// Time after the profile's start from which echoDensityAt stays at or above
// denseEchoDensity for denseHoldSeconds, or until the profile ends; NaN if it
// never does.
double secondsUntilDense (const std::vector<double>& profile);
} // namespace iranalysis

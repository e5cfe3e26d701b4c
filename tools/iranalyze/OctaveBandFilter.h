#pragma once

#include <array>
#include <vector>

namespace iranalysis
{
// An octave band-pass: fourth-order Butterworth high-pass at fc / sqrt 2 and
// low-pass at fc * sqrt 2, run forwards and then backwards in time. The
// zero-phase result does not delay the band: a causal filter of this width
// holds back about 10 ms of the 125 Hz band, which moves early energy past
// the 80 ms boundary of C80. The double pass also squares the magnitude, so a
// neighbouring band's centre lies 24 dB down and its longer decay does not
// bend this band's curve within the fitted range.
class OctaveBandFilter
{
public:
    OctaveBandFilter (double centreHz, double sampleRate);

    std::vector<double> process (const std::vector<double>& signal) const;

private:
    struct Biquad
    {
        double b0, b1, b2, a1, a2;

        void process (std::vector<double>& signal) const;
    };

    std::array<Biquad, 4> sections;
};
} // namespace iranalysis

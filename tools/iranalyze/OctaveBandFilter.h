#pragma once

#include <array>
#include <vector>

namespace iranalysis
{
// A band-pass between two edge frequencies: fourth-order Butterworth high-pass
// at the lower edge and low-pass at the upper edge, run forwards and then
// backwards in time, so that the result is zero-phase and its magnitude is the
// square of the single pass.
class BandPassFilter
{
public:
    BandPassFilter (double lowerEdgeHz, double upperEdgeHz, double sampleRate);

    std::vector<double> process (const std::vector<double>& signal) const;

private:
    struct Biquad
    {
        double b0, b1, b2, a1, a2;

        void process (std::vector<double>& signal) const;
    };

    std::array<Biquad, 4> sections;
};

// An octave band-pass with its edges at fc / sqrt 2 and fc * sqrt 2. The
// zero-phase result does not delay the band: a causal filter of this width
// holds back about 10 ms of the 125 Hz band, which moves early energy past
// the 80 ms boundary of C80. The double pass also squares the magnitude, so a
// neighbouring band's centre lies 24 dB down and its longer decay does not
// bend this band's curve within the fitted range.
class OctaveBandFilter : public BandPassFilter
{
public:
    OctaveBandFilter (double centreHz, double sampleRate);
};
} // namespace iranalysis

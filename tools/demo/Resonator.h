#pragma once

#include <cmath>
#include <numbers>

namespace demo
{

// A two-pole band-pass (constant 0 dB peak gain), retunable per sample:
// the building block of the clap's body and of the voice's formants.
class Resonator
{
public:
    void tune (double centreHz, double bandwidthHz, double sampleRate)
    {
        const auto w = 2.0 * std::numbers::pi * centreHz / sampleRate;
        const auto alpha =
            std::sin (w) * std::sinh (std::log (2.0) / 2.0 * (bandwidthHz / centreHz) * w / std::sin (w));
        const auto a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos (w) / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double process (double x)
    {
        const auto y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

} // namespace demo

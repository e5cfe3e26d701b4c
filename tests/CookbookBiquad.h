/*
 * Double-precision reference biquads built from the audio EQ cookbook formulas. The two designers
 * return unnormalised coefficients, filter runs a signal through them in direct form I, and gainDb
 * evaluates the magnitude response at a single frequency.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <vector>

// The cookbook designs worked out independently in double precision, with the
// exact pi: the reference that the single-precision filters are held to.
struct CookbookBiquad
{
    // The coefficients are not normalised: a0 is kept, and it is divided out in filter and cancels
    // in gainDb's ratio.
    double b0, b1, b2, a0, a1, a2;

    static CookbookBiquad highPass (double fs, double f0, double q)
    {
        const auto w0 = 2.0 * juce::MathConstants<double>::pi * f0 / fs;
        const auto alpha = std::sin (w0) / (2.0 * q);
        const auto cs = std::cos (w0);
        return {(1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0, 1.0 + alpha, -2.0 * cs, 1.0 - alpha};
    }

    static CookbookBiquad highShelf (double fs, double f0, double q, double gainDb)
    {
        // Shelf amplitude from the gain in dB; +6 dB, for example, gives A = 10^(6/40), about
        // 1.41.
        const auto A = std::pow (10.0, gainDb / 40.0);
        const auto w0 = 2.0 * juce::MathConstants<double>::pi * f0 / fs;
        const auto alpha = std::sin (w0) / (2.0 * q);
        const auto cs = std::cos (w0);
        const auto root = 2.0 * std::sqrt (A) * alpha;
        return {A * ((A + 1) + (A - 1) * cs + root), -2 * A * ((A - 1) + (A + 1) * cs),
                A * ((A + 1) + (A - 1) * cs - root), (A + 1) - (A - 1) * cs + root,
                2 * ((A - 1) - (A + 1) * cs),        (A + 1) - (A - 1) * cs - root};
    }

    // Runs a signal through b(z) / a(z) in double precision.
    std::vector<double> filter (const std::vector<double>& x) const
    {
        std::vector<double> y (x.size());
        // The delay state starts at zero, so the output assumes silence before the first sample.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t n = 0; n < x.size(); ++n)
        {
            y[n] = (b0 * x[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1;
            x1 = x[n];
            y2 = y1;
            y1 = y[n];
        }
        return y;
    }

    // |H(e^jw)| of b(z) / a(z), in dB.
    double gainDb (double frequency, double fs) const
    {
        // This is z^-1 on the unit circle, so num and den below are b(z) and a(z) written in
        // powers of z^-1.
        const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequency / fs);
        const auto num = b0 + b1 * z1 + b2 * z1 * z1;
        const auto den = a0 + a1 * z1 + a2 * z1 * z1;
        return 20.0 * std::log10 (std::abs (num / den));
    }
};

#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The independent truth for the convolution engine: y[n] = sum over k of
// h[k] x[n - k], directly, in double precision, over the input's length.
// Silent input samples are skipped, so a burst followed by a long silence
// costs only the burst.
inline std::vector<double> directConvolution (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<double> y (x.size(), 0.0);
    for (size_t m = 0; m < x.size(); ++m)
    {
        if (! (x[m] < 0.0f) && ! (x[m] > 0.0f))
            continue;
        const auto last = std::min (h.size(), x.size() - m);
        for (size_t k = 0; k < last; ++k)
            y[m + k] += (double) h[k] * x[m];
    }
    return y;
}

// The largest error relative to the largest expected sample.
inline double errorOverPeak (const std::vector<float>& actual, const std::vector<double>& expected)
{
    double error = 0.0, peak = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        error = std::max (error, std::abs (actual[i] - expected[i]));
        peak = std::max (peak, std::abs (expected[i]));
    }
    return error / peak;
}

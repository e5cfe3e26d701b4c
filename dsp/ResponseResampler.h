#pragma once

#include <vector>

// Converts a response to another rate with libsoxr's very-high-quality
// band-limited resampling: flat to within a few thousandths of a decibel up
// to 0.91 of the lower Nyquist frequency, in time with the original (the
// filter's delay removed), and round (length * toRate / fromRate) samples long.
//
// The samples are scaled by fromRate / toRate as well, so that a convolution
// with the response has the same level at every rate: at twice the rate there
// are twice as many samples of the same height.
namespace ResponseResampler
{
std::vector<float> resample (const std::vector<float>& response, double fromRate, double toRate);
} // namespace ResponseResampler

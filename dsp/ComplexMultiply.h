#pragma once

// Products of split complex spectra, bin by bin, for the convolution.
namespace ComplexMultiply
{
struct Spectrum
{
    float* re;
    float* im;
};

struct ConstSpectrum
{
    const float* re;
    const float* im;
};

// out = x * h, or out += x * h when accumulating, over numBins bins. out
// must not overlap x or h.
void multiply (Spectrum out, ConstSpectrum x, ConstSpectrum h, int numBins, bool accumulate) noexcept;
} // namespace ComplexMultiply

#pragma once

// Products of packed split spectra (see RealFft): bins 1 to n-1 are complex,
// bin 0 holds two real values, DC in re[0] and Nyquist in im[0].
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

// out[c] = x[c] * h, or out[c] += x[c] * h when accumulating, for each of
// numChannels (1 or 2) channels: one pass over h serves both channels.
void multiply (const Spectrum* out, const ConstSpectrum* x, ConstSpectrum h, int numChannels, int numBins,
               bool accumulate) noexcept;
} // namespace ComplexMultiply

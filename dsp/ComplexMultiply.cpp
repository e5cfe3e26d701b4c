#include "ComplexMultiply.h"

// On x86-64 Linux the loops are compiled twice, for the baseline and for
// AVX2 with FMA, and the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALUMEN_VECTOR_CLONES __attribute__ ((target_clones ("arch=haswell", "default")))
#else
#define TESSALUMEN_VECTOR_CLONES
#endif

namespace ComplexMultiply
{
namespace
{
// Split arrays and restrict pointers: the compiler vectorises these loops.
TESSALUMEN_VECTOR_CLONES
void accumulateStereo (float* __restrict outRe0, float* __restrict outIm0, float* __restrict outRe1,
                       float* __restrict outIm1, const float* __restrict xRe0, const float* __restrict xIm0,
                       const float* __restrict xRe1, const float* __restrict xIm1,
                       const float* __restrict hRe, const float* __restrict hIm, int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        const auto hr = hRe[k], hi = hIm[k];
        outRe0[k] += xRe0[k] * hr - xIm0[k] * hi;
        outIm0[k] += xRe0[k] * hi + xIm0[k] * hr;
        outRe1[k] += xRe1[k] * hr - xIm1[k] * hi;
        outIm1[k] += xRe1[k] * hi + xIm1[k] * hr;
    }
}

TESSALUMEN_VECTOR_CLONES
void accumulateMono (float* __restrict outRe, float* __restrict outIm, const float* __restrict xRe,
                     const float* __restrict xIm, const float* __restrict hRe, const float* __restrict hIm,
                     int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        outRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
        outIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
}

TESSALUMEN_VECTOR_CLONES
void assignMono (float* __restrict outRe, float* __restrict outIm, const float* __restrict xRe,
                 const float* __restrict xIm, const float* __restrict hRe, const float* __restrict hIm,
                 int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        outRe[k] = xRe[k] * hRe[k] - xIm[k] * hIm[k];
        outIm[k] = xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
}
} // namespace

void multiply (const Spectrum* out, const ConstSpectrum* x, ConstSpectrum h, int numChannels, int numBins,
               bool accumulate) noexcept
{
    // Bin 0 is done apart: the loops treat it as complex, which would mix
    // DC and Nyquist.
    float dc[2] = {}, nyquist[2] = {};
    for (int c = 0; c < numChannels; ++c)
    {
        dc[c] = (accumulate ? out[c].re[0] : 0.0f) + x[c].re[0] * h.re[0];
        nyquist[c] = (accumulate ? out[c].im[0] : 0.0f) + x[c].im[0] * h.im[0];
    }

    if (! accumulate)
        for (int c = 0; c < numChannels; ++c)
            assignMono (out[c].re, out[c].im, x[c].re, x[c].im, h.re, h.im, numBins);
    else if (numChannels == 2)
        accumulateStereo (out[0].re, out[0].im, out[1].re, out[1].im, x[0].re, x[0].im, x[1].re, x[1].im,
                          h.re, h.im, numBins);
    else
        accumulateMono (out[0].re, out[0].im, x[0].re, x[0].im, h.re, h.im, numBins);

    for (int c = 0; c < numChannels; ++c)
    {
        out[c].re[0] = dc[c];
        out[c].im[0] = nyquist[c];
    }
}
} // namespace ComplexMultiply

/*
 * Multiplies two split complex spectra bin by bin, either overwriting the output or adding into
 * it. multiply picks one of two loops that differ only in that, so neither loop tests the flag for
 * each bin.
 */
#include "ComplexMultiply.h"

#include "VectorClones.h"

namespace ComplexMultiply
{
namespace
{
// Split arrays and restrict pointers: the compiler vectorises these loops.
TESSALUMEN_VECTOR_CLONES
void accumulate (float* __restrict outRe, float* __restrict outIm, const float* __restrict xRe,
                 const float* __restrict xIm, const float* __restrict hRe, const float* __restrict hIm,
                 int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        // (a + bi)(c + di) = (ac - bd) + (ad + bc)i. For example, x = 1 + 2i and h = 3 + 4i add -5
        // to outRe and 10 to outIm.
        outRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
        outIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
}

TESSALUMEN_VECTOR_CLONES
void assign (float* __restrict outRe, float* __restrict outIm, const float* __restrict xRe,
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

void multiply (Spectrum out, ConstSpectrum x, ConstSpectrum h, int numBins, bool accumulating) noexcept
{
    if (accumulating)
        accumulate (out.re, out.im, x.re, x.im, h.re, h.im, numBins);
    else
        assign (out.re, out.im, x.re, x.im, h.re, h.im, numBins);
}
} // namespace ComplexMultiply

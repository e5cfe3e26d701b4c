#include <gtest/gtest.h>

#include "ComplexFft.h"
#include "ComplexMultiply.h"
#include "NoiseSignal.h"

#include <cmath>
#include <complex>
#include <random>

namespace
{
// The DFT by its definition, in double precision, of an interleaved signal.
std::vector<std::complex<double>> directDft (const std::vector<float>& interleaved)
{
    const auto n = interleaved.size() / 2;
    std::vector<std::complex<double>> roots (n), bins (n);
    for (size_t i = 0; i < n; ++i)
        roots[i] = std::polar (1.0, -2.0 * M_PI * (double) i / (double) n);
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < n; ++i)
            bins[k] += std::complex<double> (interleaved[2 * i], interleaved[2 * i + 1]) * roots[k * i % n];
    return bins;
}
} // namespace

// The split spectrum is the DFT of the interleaved signal, for sizes done in
// one piece and in steps; and with a real response's spectrum, scaled, the
// inverse of the product is the circular convolution of each of the two
// signals carried in the real and the imaginary part with the response.
TEST (ComplexFft, TransformsAndConvolvesTwoChannelsAtOnce)
{
    for (const int size : {64, 2048, 8192})
    {
        SCOPED_TRACE (size);
        ComplexFft fft (size);
        const auto signal = noiseSamples (2 * (size_t) size, 1, 1.0f);
        AlignedBuffer time (2 * (size_t) size), re ((size_t) size), im ((size_t) size);
        std::copy (signal.begin(), signal.end(), time.data());
        for (int step = 0; step < fft.numSteps(); ++step)
            fft.forwardStep (step, time.data(), re.data(), im.data());

        const auto expected = directDft (signal);
        const auto tolerance = 2e-6 * size;
        for (int k = 0; k < size; ++k)
        {
            ASSERT_NEAR (re.data()[k], expected[(size_t) k].real(), tolerance) << "bin " << k;
            ASSERT_NEAR (im.data()[k], expected[(size_t) k].imag(), tolerance) << "bin " << k;
        }

        const auto response = noiseSamples ((size_t) size, 2, 1.0f);
        AlignedBuffer hTime (2 * (size_t) size), hRe ((size_t) size), hIm ((size_t) size);
        for (int i = 0; i < size; ++i)
            hTime.data()[2 * i] = response[(size_t) i] * fft.convolutionScale();
        fft.forward (hTime.data(), hRe.data(), hIm.data());
        AlignedBuffer productRe ((size_t) size), productIm ((size_t) size);
        ComplexMultiply::multiply ({productRe.data(), productIm.data()}, {re.data(), im.data()},
                                   {hRe.data(), hIm.data()}, size, false);
        for (int step = 0; step < fft.numSteps(); ++step)
            fft.inverseStep (step, productRe.data(), productIm.data(), time.data());

        for (int i = 0; i < size; ++i)
        {
            double left = 0.0, right = 0.0;
            for (int k = 0; k < size; ++k)
            {
                const auto h = (double) response[(size_t) ((i - k + size) % size)];
                left += signal[2 * (size_t) k] * h;
                right += signal[2 * (size_t) k + 1] * h;
            }
            ASSERT_NEAR (time.data()[2 * i], left, 1e-5 * std::sqrt ((double) size)) << "sample " << i;
            ASSERT_NEAR (time.data()[2 * i + 1], right, 1e-5 * std::sqrt ((double) size)) << "sample " << i;
        }
    }
}

// Against std::complex, bin by bin; accumulating adds to what is there,
// assigning replaces it.
TEST (ComplexMultiply, MultipliesSplitSpectra)
{
    constexpr int bins = 37; // not a multiple of any vector width
    for (const bool accumulate : {false, true})
    {
        SCOPED_TRACE (accumulate ? "accumulating" : "assigning");
        const auto h = noiseSamples (2 * bins, 3, 1.0f);
        const auto x = noiseSamples (2 * bins, 4, 1.0f);
        auto out = noiseSamples (2 * bins, 5, 1.0f);
        const auto before = out;
        ComplexMultiply::multiply ({out.data(), out.data() + bins}, {x.data(), x.data() + bins},
                                   {h.data(), h.data() + bins}, bins, accumulate);

        for (size_t k = 0; k < bins; ++k)
        {
            const auto base = accumulate ? std::complex<float> (before[k], before[k + bins]) : 0.0f;
            const auto expected =
                base + std::complex<float> (x[k], x[k + bins]) * std::complex<float> (h[k], h[k + bins]);
            EXPECT_NEAR (out[k], expected.real(), 1e-6f) << "bin " << k;
            EXPECT_NEAR (out[k + bins], expected.imag(), 1e-6f) << "bin " << k;
        }
    }
}

#include <gtest/gtest.h>

#include "ComplexMultiply.h"
#include "RealFft.h"

#include <cmath>
#include <complex>
#include <random>

namespace
{
std::vector<float> randomFloats (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = uniform (rng);
    return x;
}

// The DFT of a real signal by its definition, in double precision.
std::vector<std::complex<double>> directDft (const std::vector<float>& x)
{
    const auto n = x.size();
    std::vector<std::complex<double>> bins (n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
        for (size_t i = 0; i < n; ++i)
            bins[k] += (double) x[i] * std::polar (1.0, -2.0 * M_PI * (double) (k * i % n) / (double) n);
    return bins;
}
} // namespace

// The packed split spectrum holds the DFT (times the library's gain): bins 1
// to n/2 - 1 as they are, DC in re[0] and Nyquist in im[0]. The scale turns a product of two spectra
// back into the circular convolution of the signals.
TEST (RealFft, PackedSpectrumAndConvolutionScaleMatchTheDefinitions)
{
    for (const int size : {64, 512, 4096})
    {
        SCOPED_TRACE (size);
        RealFft fft (size);
        const auto x = randomFloats ((size_t) size, 1);
        const auto h = randomFloats ((size_t) size, 2);
        AlignedBuffer in ((size_t) size), xRe ((size_t) size / 2), xIm ((size_t) size / 2);
        AlignedBuffer hRe ((size_t) size / 2), hIm ((size_t) size / 2), out ((size_t) size);

        std::copy (x.begin(), x.end(), in.data());
        fft.forward (in.data(), xRe.data(), xIm.data());
        const auto expected = directDft (x);
        // Libraries scale their forward transforms differently: one gain for all bins.
        const auto gain = xRe.data()[1] / expected[1].real();
        const auto tolerance = 1e-5 * size;
        EXPECT_NEAR (xRe.data()[0], gain * expected[0].real(), tolerance);
        EXPECT_NEAR (xIm.data()[0], gain * expected[(size_t) size / 2].real(), tolerance);
        for (int k = 1; k < size / 2; ++k)
        {
            ASSERT_NEAR (xRe.data()[k], gain * expected[(size_t) k].real(), tolerance) << "bin " << k;
            ASSERT_NEAR (xIm.data()[k], gain * expected[(size_t) k].imag(), tolerance) << "bin " << k;
        }

        std::copy (h.begin(), h.end(), in.data());
        fft.forward (in.data(), hRe.data(), hIm.data());
        for (int k = 0; k < size / 2; ++k)
        {
            hRe.data()[k] *= fft.convolutionScale();
            hIm.data()[k] *= fft.convolutionScale();
        }
        const ComplexMultiply::ConstSpectrum input{xRe.data(), xIm.data()};
        AlignedBuffer pRe ((size_t) size / 2), pIm ((size_t) size / 2);
        const ComplexMultiply::Spectrum target{pRe.data(), pIm.data()};
        ComplexMultiply::multiply (&target, &input, {hRe.data(), hIm.data()}, 1, size / 2, false);
        fft.inverse (pRe.data(), pIm.data(), out.data());

        for (int i = 0; i < size; ++i)
        {
            double sum = 0.0;
            for (int k = 0; k < size; ++k)
                sum += (double) x[(size_t) k] * h[(size_t) ((i - k + size) % size)];
            ASSERT_NEAR (out.data()[i], sum, 1e-5 * std::sqrt ((double) size)) << "sample " << i;
        }
    }
}

// Against std::complex, bin by bin: bins 1 and up are complex products, bin 0
// two real ones; both channels see the same response; accumulating adds to
// what is there, assigning replaces it.
TEST (ComplexMultiply, MultipliesPackedSpectraForOneOrTwoChannels)
{
    constexpr int bins = 37; // not a multiple of any vector width
    for (const int channels : {1, 2})
        for (const bool accumulate : {false, true})
        {
            SCOPED_TRACE (std::to_string (channels) + (accumulate ? " accumulating" : " assigning"));
            auto h = randomFloats (2 * bins, 3);
            std::vector<std::vector<float>> x, out;
            for (int c = 0; c < channels; ++c)
            {
                x.push_back (randomFloats (2 * bins, 4 + (unsigned) c));
                out.push_back (randomFloats (2 * bins, 8 + (unsigned) c));
            }
            const auto before = out;

            ComplexMultiply::Spectrum outs[2];
            ComplexMultiply::ConstSpectrum xs[2];
            for (int c = 0; c < channels; ++c)
            {
                outs[c] = {out[(size_t) c].data(), out[(size_t) c].data() + bins};
                xs[c] = {x[(size_t) c].data(), x[(size_t) c].data() + bins};
            }
            ComplexMultiply::multiply (outs, xs, {h.data(), h.data() + bins}, channels, bins, accumulate);

            for (size_t c = 0; c < (size_t) channels; ++c)
            {
                const auto base = [&] (size_t i) { return accumulate ? before[c][i] : 0.0f; };
                EXPECT_FLOAT_EQ (out[c][0], base (0) + x[c][0] * h[0]);
                EXPECT_FLOAT_EQ (out[c][bins], base (bins) + x[c][bins] * h[bins]);
                for (size_t k = 1; k < bins; ++k)
                {
                    const auto expected = std::complex<float> (base (k), base (k + bins)) +
                                          std::complex<float> (x[c][k], x[c][k + bins]) *
                                              std::complex<float> (h[k], h[k + bins]);
                    EXPECT_NEAR (out[c][k], expected.real(), 1e-6f) << "bin " << k;
                    EXPECT_NEAR (out[c][k + bins], expected.imag(), 1e-6f) << "bin " << k;
                }
            }
        }
}

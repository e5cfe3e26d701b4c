#include "RealFft.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#if defined(__APPLE__)
#include <Accelerate/Accelerate.h>
#else
#include <fftw3.h>
#endif

#if defined(__APPLE__)

// vDSP's real transform works in place on split data: the forward result is
// twice the DFT, the inverse result size times the inverse DFT.
struct RealFft::Plans
{
    explicit Plans (int size)
    {
        while ((1 << order) < size)
            ++order;
        setup = vDSP_create_fftsetup (order, kFFTRadix2);
    }

    ~Plans() { vDSP_destroy_fftsetup (setup); }

    static constexpr float convolutionScale (int size) { return 1.0f / (4.0f * (float) size); }
    static constexpr size_t scratchFloats (int size) { return (size_t) size; }

    vDSP_Length order = 0;
    FFTSetup setup = nullptr;
};

#else

struct RealFft::Plans
{
    explicit Plans (int size)
    {
        auto* real = fftwf_alloc_real ((size_t) size);
        auto* complex = fftwf_alloc_complex ((size_t) size / 2 + 1);
        // Estimated plans are the same in every process, so every render of the
        // same input gives the same bits.
        forward = fftwf_plan_dft_r2c_1d (size, real, complex, FFTW_ESTIMATE);
        inverse = fftwf_plan_dft_c2r_1d (size, complex, real, FFTW_ESTIMATE);
        fftwf_free (real);
        fftwf_free (complex);
    }

    // Runs when the process ends or the host unloads the plug-in.
    ~Plans()
    {
        fftwf_destroy_plan (forward);
        fftwf_destroy_plan (inverse);
    }

    static constexpr float convolutionScale (int size) { return 1.0f / (float) size; }
    static constexpr size_t scratchFloats (int size)
    {
        return (size_t) size + 2;
    } // size/2 + 1 complex values

    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

#endif

// Made once per size and kept for the life of the process. FFTW's planner is
// not thread-safe, and other code in the host's process may use the same
// library: planning is serialised there as well as here.
const RealFft::Plans& RealFft::sharedPlans (int size)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<Plans>> plans;

    const std::lock_guard<std::mutex> lock (mutex);
#if ! defined(__APPLE__)
    [[maybe_unused]] static const bool threadSafe = []
    {
        fftwf_make_planner_thread_safe();
        return true;
    }();
#endif
    auto& entry = plans[size];
    if (entry == nullptr)
        entry = std::make_unique<Plans> (size);
    return *entry;
}

RealFft::RealFft (int size)
    : length (size)
    , plans (&sharedPlans (size))
    , scratch (Plans::scratchFloats (size))
{
}

float RealFft::convolutionScale() const noexcept
{
    return Plans::convolutionScale (length);
}

#if defined(__APPLE__)

void RealFft::forward (const float* input, float* re, float* im) noexcept
{
    DSPSplitComplex split{re, im};
    vDSP_ctoz (reinterpret_cast<const DSPComplex*> (input), 2, &split, 1, (vDSP_Length) length / 2);
    vDSP_fft_zrip (plans->setup, &split, 1, plans->order, kFFTDirection_Forward);
}

void RealFft::inverse (const float* re, const float* im, float* output) noexcept
{
    const auto half = (size_t) length / 2;
    auto* work = scratch.data();
    std::memcpy (work, re, half * sizeof (float));
    std::memcpy (work + half, im, half * sizeof (float));
    DSPSplitComplex split{work, work + half};
    vDSP_fft_zrip (plans->setup, &split, 1, plans->order, kFFTDirection_Inverse);
    vDSP_ztoc (&split, 1, reinterpret_cast<DSPComplex*> (output), 2, (vDSP_Length) half);
}

#else

void RealFft::forward (const float* input, float* re, float* im) noexcept
{
    auto* interleaved = scratch.data();
    fftwf_execute_dft_r2c (plans->forward, const_cast<float*> (input),
                           reinterpret_cast<fftwf_complex*> (interleaved));
    const auto half = length / 2;
    for (int k = 0; k < half; ++k)
    {
        re[k] = interleaved[2 * k];
        im[k] = interleaved[2 * k + 1];
    }
    im[0] = interleaved[2 * half];
}

void RealFft::inverse (const float* re, const float* im, float* output) noexcept
{
    auto* interleaved = scratch.data();
    const auto half = length / 2;
    for (int k = 0; k < half; ++k)
    {
        interleaved[2 * k] = re[k];
        interleaved[2 * k + 1] = im[k];
    }
    interleaved[1] = 0.0f;
    interleaved[2 * half] = im[0];
    interleaved[2 * half + 1] = 0.0f;
    // Out of place, and into a scratch it may overwrite: in place, FFTW would
    // allocate inside the call.
    fftwf_execute_dft_c2r (plans->inverse, reinterpret_cast<fftwf_complex*> (interleaved), output);
}

#endif

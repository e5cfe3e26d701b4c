#include "ComplexFft.h"

#include "PowerOfTwo.h"
#include "VectorClones.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#if defined(__APPLE__)
#include <Accelerate/Accelerate.h>
#else
#include <fftw3.h>
#endif

#if defined(__APPLE__)

// vDSP transforms split data in one go.
struct ComplexFft::Plans
{
    explicit Plans (int size)
        : order ((vDSP_Length) log2Of (size))
        , setup (vDSP_create_fftsetup (order, kFFTRadix2))
    {
    }

    ~Plans()
    {
        if (setup != nullptr)
            vDSP_destroy_fftsetup (setup);
    }

    int numSteps() const noexcept { return 1; }
    bool isValid() const noexcept { return setup != nullptr; }

    vDSP_Length order;
    FFTSetup setup;
};

#else

// Up to 2048 points one FFTW plan does the whole transform. Longer ones take
// the four-step route: the signal as a matrix of columns x rows, n = column +
// columns * row; short transforms down each column, twiddle factors, short
// transforms along each row. FFTW runs batches of short strided transforms
// much faster than its estimated plan for one long one, and each batch is a
// step that can run in a tick of its own. Rows between the passes are padded,
// so that strided accesses do not keep landing in the same cache sets.
struct ComplexFft::Plans
{
    static constexpr int longestSingle = 2048;
    static constexpr int rowPadding = 4;

    explicit Plans (int size)
        : length (size)
    {
        auto* a = fftwf_alloc_complex (2 * (size_t) size);
        auto* b = fftwf_alloc_complex (2 * (size_t) size);
        if (a == nullptr || b == nullptr)
        {
            fftwf_free (a);
            fftwf_free (b);
            return;
        }
        // Estimated plans are made the same way in every process on a machine
        // (unless the host has loaded FFTW wisdom of its own), so renders of the
        // same input give the same bits.
        if (size <= longestSingle)
        {
            forwardColumns = fftwf_plan_dft_1d (size, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
            inverseColumns = fftwf_plan_dft_1d (size, a, b, FFTW_BACKWARD, FFTW_ESTIMATE);
        }
        else
        {
            columns = std::min (128, 1 << ((log2Of (size) + 1) / 2));
            rows = size / columns;
            stride = columns + rowPadding;
            chunks = std::min (16, size / 1024);
            columnsPerChunk = columns / chunks;
            rowsPerChunk = rows / chunks;

            const fftwf_iodim down{rows, columns, stride}, downBatch{columnsPerChunk, 1, 1};
            const fftwf_iodim along{columns, 1, rows}, alongBatch{rowsPerChunk, stride, 1};
            const fftwf_iodim alongBack{columns, rows, 1}, alongBackBatch{rowsPerChunk, 1, stride};
            const fftwf_iodim downBack{rows, stride, columns};
            forwardColumns = fftwf_plan_guru_dft (1, &down, 1, &downBatch, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
            forwardRows = fftwf_plan_guru_dft (1, &along, 1, &alongBatch, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
            inverseRows =
                fftwf_plan_guru_dft (1, &alongBack, 1, &alongBackBatch, a, b, FFTW_BACKWARD, FFTW_ESTIMATE);
            inverseColumns =
                fftwf_plan_guru_dft (1, &downBack, 1, &downBatch, a, b, FFTW_BACKWARD, FFTW_ESTIMATE);

            // e^(-2 pi i column row / size), row by row.
            twiddles.resize (2 * (size_t) size);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                {
                    const auto angle = -2.0 * M_PI * (double) (column * row) / (double) size;
                    twiddles[2 * (size_t) (row * columns + column)] = (float) std::cos (angle);
                    twiddles[2 * (size_t) (row * columns + column) + 1] = (float) std::sin (angle);
                }
        }
        fftwf_free (a);
        fftwf_free (b);
    }

    // Runs when the process ends or the host unloads the plug-in.
    ~Plans()
    {
        for (auto* plan : {forwardColumns, forwardRows, inverseRows, inverseColumns})
            if (plan != nullptr)
                fftwf_destroy_plan (plan);
    }

    bool isSingle() const noexcept { return chunks == 0; }
    bool isValid() const noexcept
    {
        return forwardColumns != nullptr && inverseColumns != nullptr &&
               (isSingle() || (forwardRows != nullptr && inverseRows != nullptr));
    }
    int numSteps() const noexcept { return isSingle() ? 1 : 3 * chunks; }
    size_t rowFloats() const noexcept { return isSingle() ? 0 : 2 * (size_t) (stride * rows); }

    int length;
    int columns = 0, rows = 0, stride = 0;
    int chunks = 0, columnsPerChunk = 0, rowsPerChunk = 0;
    fftwf_plan forwardColumns = nullptr, forwardRows = nullptr;
    fftwf_plan inverseRows = nullptr, inverseColumns = nullptr;
    std::vector<float> twiddles;
};

#endif

ComplexFft::ComplexFft (int size)
    : length (size)
    , plans (sharedPlans (size))
{
#if ! defined(__APPLE__)
    rows.allocate (plans->rowFloats());
#endif
    spectrum.allocate (2 * (size_t) size);
}

ComplexFft::~ComplexFft() = default;

bool ComplexFft::isValid() const noexcept
{
    return plans->isValid();
}

int ComplexFft::numStepsFor (int size)
{
    return sharedPlans (size)->numSteps();
}

void ComplexFft::forward (const float* time, float* re, float* im) noexcept
{
    for (int step = 0; step < numSteps(); ++step)
        forwardStep (step, time, re, im);
}

void ComplexFft::inverse (const float* re, const float* im, float* time) noexcept
{
    for (int step = 0; step < numSteps(); ++step)
        inverseStep (step, re, im, time);
}

int ComplexFft::numSteps() const noexcept
{
    return plans->numSteps();
}

#if defined(__APPLE__)

void ComplexFft::forwardStep (int, const float* time, float* re, float* im) noexcept
{
    DSPSplitComplex input{spectrum.data(), spectrum.data() + length};
    vDSP_ctoz (reinterpret_cast<const DSPComplex*> (time), 2, &input, 1, (vDSP_Length) length);
    DSPSplitComplex output{re, im};
    vDSP_fft_zop (plans->setup, &input, 1, &output, 1, plans->order, kFFTDirection_Forward);
}

void ComplexFft::inverseStep (int, const float* re, const float* im, float* time) noexcept
{
    DSPSplitComplex input{const_cast<float*> (re), const_cast<float*> (im)};
    DSPSplitComplex output{spectrum.data(), spectrum.data() + length};
    vDSP_fft_zop (plans->setup, &input, 1, &output, 1, plans->order, kFFTDirection_Inverse);
    vDSP_ztoc (&output, 1, reinterpret_cast<DSPComplex*> (time), 2, (vDSP_Length) length);
}

#else

namespace
{
fftwf_complex* complexAt (const float* data, size_t index) noexcept
{
    return reinterpret_cast<fftwf_complex*> (const_cast<float*> (data) + 2 * index);
}

TESSALUMEN_VECTOR_CLONES
void deinterleave (const float* __restrict interleaved, float* __restrict re, float* __restrict im, int from,
                   int to) noexcept
{
    for (int k = from; k < to; ++k)
    {
        re[k] = interleaved[2 * k];
        im[k] = interleaved[2 * k + 1];
    }
}

TESSALUMEN_VECTOR_CLONES
void interleave (const float* __restrict re, const float* __restrict im, float* __restrict interleaved,
                 int from, int to) noexcept
{
    for (int k = from; k < to; ++k)
    {
        interleaved[2 * k] = re[k];
        interleaved[2 * k + 1] = im[k];
    }
}

// x[i] *= t[i] (or its conjugate) for count interleaved complex values.
TESSALUMEN_VECTOR_CLONES
void twiddle (float* __restrict x, const float* __restrict t, int count, bool conjugate) noexcept
{
    const auto sign = conjugate ? -1.0f : 1.0f;
    for (int i = 0; i < count; ++i)
    {
        const auto re = x[2 * i], im = x[2 * i + 1];
        const auto tr = t[2 * i], ti = sign * t[2 * i + 1];
        x[2 * i] = re * tr - im * ti;
        x[2 * i + 1] = re * ti + im * tr;
    }
}
} // namespace

// Steps: the column transforms, the twiddles and the row transforms into the
// interleaved spectrum, the split copy; each in chunks.
void ComplexFft::forwardStep (int step, const float* time, float* re, float* im) noexcept
{
    const auto& p = *plans;
    if (p.isSingle())
    {
        fftwf_execute_dft (p.forwardColumns, complexAt (time, 0), complexAt (spectrum.data(), 0));
        deinterleave (spectrum.data(), re, im, 0, length);
        return;
    }

    const auto chunk = step % p.chunks;
    if (step < p.chunks)
    {
        const auto first = (size_t) (chunk * p.columnsPerChunk);
        fftwf_execute_dft (p.forwardColumns, complexAt (time, first), complexAt (rows.data(), first));
    }
    else if (step < 2 * p.chunks)
    {
        // The twiddles go row by row, where the data lies contiguous.
        const auto first = (size_t) (chunk * p.rowsPerChunk);
        for (auto row = first; row < first + (size_t) p.rowsPerChunk; ++row)
            twiddle (rows.data() + 2 * row * (size_t) p.stride,
                     p.twiddles.data() + 2 * row * (size_t) p.columns, p.columns, false);
        fftwf_execute_dft (p.forwardRows, complexAt (rows.data(), first * (size_t) p.stride),
                           complexAt (spectrum.data(), first));
    }
    else
    {
        const auto part = length / p.chunks;
        deinterleave (spectrum.data(), re, im, chunk * part, (chunk + 1) * part);
    }
}

// The forward steps in reverse: the interleaved copy, the row transforms and
// the (conjugate) twiddles, the column transforms into the time signal.
void ComplexFft::inverseStep (int step, const float* re, const float* im, float* time) noexcept
{
    const auto& p = *plans;
    if (p.isSingle())
    {
        interleave (re, im, spectrum.data(), 0, length);
        fftwf_execute_dft (p.inverseColumns, complexAt (spectrum.data(), 0), complexAt (time, 0));
        return;
    }

    const auto chunk = step % p.chunks;
    if (step < p.chunks)
    {
        const auto part = length / p.chunks;
        interleave (re, im, spectrum.data(), chunk * part, (chunk + 1) * part);
    }
    else if (step < 2 * p.chunks)
    {
        const auto first = (size_t) (chunk * p.rowsPerChunk);
        fftwf_execute_dft (p.inverseRows, complexAt (spectrum.data(), first),
                           complexAt (rows.data(), first * (size_t) p.stride));
        for (auto row = first; row < first + (size_t) p.rowsPerChunk; ++row)
            twiddle (rows.data() + 2 * row * (size_t) p.stride,
                     p.twiddles.data() + 2 * row * (size_t) p.columns, p.columns, true);
    }
    else
    {
        const auto first = (size_t) (chunk * p.columnsPerChunk);
        fftwf_execute_dft (p.inverseColumns, complexAt (rows.data(), first), complexAt (time, first));
    }
}

#endif

// Made once per size and kept for the life of the process. FFTW's planner is
// not thread-safe, and other code in the host's process may use the same
// library: planning is serialised there as well as here.
const ComplexFft::Plans* ComplexFft::sharedPlans (int size)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ComplexFft::Plans>> plans;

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
        entry = std::make_unique<ComplexFft::Plans> (size);
    return entry.get();
}

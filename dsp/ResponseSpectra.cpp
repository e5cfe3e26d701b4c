#include "ResponseSpectra.h"

#include "ComplexFft.h"

#include <algorithm>

ResponseSpectra::ResponseSpectra (const float* response, int responseLength, int headSize)
    : length (std::max (1, responseLength))
    , partitionPlan (PartitionPlan::forResponse (headSize, length))
    , workSchedule (partitionPlan)
    , spectra ((size_t) 4 * (size_t) partitionPlan.coveredLength())
{
    size_t start = 0;
    for (const auto& segment : partitionPlan.segments())
    {
        segmentStarts.push_back (start);
        start += (size_t) 4 * (size_t) segment.partitionSize * (size_t) segment.numPartitions;
    }

    for (size_t s = 0; s < partitionPlan.segments().size(); ++s)
    {
        const auto& segment = partitionPlan.segments()[s];
        ComplexFft fft (2 * segment.partitionSize);
        AlignedBuffer padded (2 * (size_t) fft.size()); // interleaved, the imaginary parts zero
        for (int i = 0; i < segment.numPartitions; ++i)
        {
            const auto from = segment.offset + i * segment.partitionSize;
            const auto count = std::clamp (responseLength - from, 0, segment.partitionSize);
            std::fill_n (padded.data(), padded.size(), 0.0f);
            for (int k = 0; k < count; ++k)
                padded.data()[2 * k] = response[from + k] * fft.convolutionScale();

            auto* re = partitionStart ((int) s, i);
            auto* im = re + fft.size();
            fft.forward (padded.data(), re, im);

            // The spectrum of a real signal is Hermitian; made exactly so, the
            // left channel (the real part of the engine's signal) and the
            // right (the imaginary part) do not leak into each other through
            // the transform's rounding.
            const auto n = fft.size();
            for (int k = 1; k < n / 2; ++k)
            {
                const auto r = 0.5f * (re[k] + re[n - k]), j = 0.5f * (im[k] - im[n - k]);
                re[k] = re[n - k] = r;
                im[k] = j;
                im[n - k] = -j;
            }
            im[0] = im[n / 2] = 0.0f;
        }
    }
}

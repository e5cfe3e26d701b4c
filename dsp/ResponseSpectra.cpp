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
        const auto n = fft.size();
        // Interleaved input: the second half, the zero padding, stays zero.
        AlignedBuffer padded (2 * (size_t) n);
        AlignedBuffer transformed (2 * (size_t) n);
        auto* zr = transformed.data();
        auto* zi = zr + n;

        // Two real partitions travel as one complex signal, the first in the
        // real part and the second in the imaginary part; the Hermitian
        // symmetry of each one's spectrum takes them apart again, and leaves
        // each spectrum exactly Hermitian, so that the left channel (the real
        // part of the engine's signal) and the right (the imaginary part) do
        // not leak into each other through the transform's rounding.
        for (int i = 0; i < segment.numPartitions; i += 2)
        {
            for (int part = 0; part < 2; ++part)
            {
                const auto from = segment.offset + (i + part) * segment.partitionSize;
                const auto count = i + part < segment.numPartitions
                                       ? std::clamp (responseLength - from, 0, segment.partitionSize)
                                       : 0;
                auto* out = padded.data() + part;
                for (int k = 0; k < count; ++k)
                    out[2 * k] = response[from + k] * fft.convolutionScale();
                for (int k = count; k < segment.partitionSize; ++k)
                    out[2 * k] = 0.0f;
            }
            fft.forward (padded.data(), zr, zi);

            auto* firstRe = partitionStart ((int) s, i);
            auto* firstIm = firstRe + n;
            const bool hasSecond = i + 1 < segment.numPartitions;
            auto* secondRe = hasSecond ? partitionStart ((int) s, i + 1) : nullptr;
            auto* secondIm = hasSecond ? secondRe + n : nullptr;
            for (int k = 0; k < n; ++k)
            {
                const auto mirror = (n - k) & (n - 1);
                firstRe[k] = 0.5f * (zr[k] + zr[mirror]);
                firstIm[k] = 0.5f * (zi[k] - zi[mirror]);
                if (hasSecond)
                {
                    secondRe[k] = 0.5f * (zi[k] + zi[mirror]);
                    secondIm[k] = 0.5f * (zr[mirror] - zr[k]);
                }
            }
        }
    }
}

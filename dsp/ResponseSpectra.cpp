#include "ResponseSpectra.h"

#include "RealFft.h"

#include <algorithm>

ResponseSpectra::ResponseSpectra (const float* response, int responseLength, int headSize)
    : length (std::max (1, responseLength))
    , partitionPlan (PartitionPlan::forResponse (headSize, length))
    , workSchedule (partitionPlan)
    , spectra ((size_t) 2 * (size_t) partitionPlan.coveredLength())
{
    size_t start = 0;
    for (const auto& segment : partitionPlan.segments())
    {
        segmentStarts.push_back (start);
        start += (size_t) 2 * (size_t) segment.partitionSize * (size_t) segment.numPartitions;
    }

    for (size_t s = 0; s < partitionPlan.segments().size(); ++s)
    {
        const auto& segment = partitionPlan.segments()[s];
        RealFft fft (2 * segment.partitionSize);
        AlignedBuffer padded ((size_t) fft.size());
        for (int i = 0; i < segment.numPartitions; ++i)
        {
            const auto from = segment.offset + i * segment.partitionSize;
            const auto count = std::clamp (responseLength - from, 0, segment.partitionSize);
            std::fill_n (padded.data(), fft.size(), 0.0f);
            if (count > 0)
                std::transform (response + from, response + from + count, padded.data(),
                                [&fft] (float x) { return x * fft.convolutionScale(); });

            auto* re = partitionStart ((int) s, i);
            fft.forward (padded.data(), re, re + segment.partitionSize);
        }
    }
}

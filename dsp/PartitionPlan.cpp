#include "PartitionPlan.h"

#include <cmath>
#include <limits>

PartitionPlan::PartitionPlan (int headSize, const std::vector<int>& partitionSizes, int responseLength)
{
    const auto length = std::max (1, responseLength);
    const auto partitionsToCover = [length] (int offset, int size)
    { return (length - offset + size - 1) / size; };

    int offset = 0;
    int size = headSize;
    for (auto next : partitionSizes)
    {
        // The next segment starts where its work has time to be done.
        const auto nextOffset = 2 * next - headSize;
        if (nextOffset >= length || next <= size || (nextOffset - offset) % size != 0)
            break;
        segmentList.push_back ({size, (nextOffset - offset) / size, offset});
        offset = nextOffset;
        size = next;
    }
    segmentList.push_back ({size, partitionsToCover (offset, size), offset});
}

PartitionPlan PartitionPlan::forResponse (int headSize, int responseLength)
{
    // Every ascending choice of sizes from twice the head up to the largest.
    std::vector<int> candidates;
    for (auto size = 2 * headSize; size <= largestPartitionSize; size *= 2)
        candidates.push_back (size);

    constexpr int stereo = 2;
    PartitionPlan best (headSize, {}, responseLength);
    auto bestCost = std::numeric_limits<double>::max();
    for (unsigned choice = 0; choice < (1u << candidates.size()); ++choice)
    {
        std::vector<int> sizes;
        for (size_t i = 0; i < candidates.size(); ++i)
            if ((choice >> i & 1u) != 0)
                sizes.push_back (candidates[i]);

        PartitionPlan plan (headSize, sizes, responseLength);
        if (plan.segments().size() != sizes.size() + 1)
            continue; // the response ends before a segment it asks for

        // A transform that takes longer than an average tick would stand out
        // in the tick that runs it.
        const auto cost = plan.costPerSample (stereo);
        if (transformCost (2 * plan.largestPartition()) > cost * headSize && ! sizes.empty())
            continue;
        if (cost < bestCost)
        {
            bestCost = cost;
            best = plan;
        }
    }
    return best;
}

int PartitionPlan::coveredLength() const noexcept
{
    const auto& last = segmentList.back();
    return last.offset + last.numPartitions * last.partitionSize;
}

double PartitionPlan::transformCost (int transformSize)
{
    // FFTW's estimated plans, and the copy between its interleaved spectra and
    // our split ones.
    const auto n = (double) transformSize;
    return 0.13 * n * std::log2 (n) + 0.1 * n;
}

double PartitionPlan::binCost (int numChannels)
{
    // Streaming the response's spectra costs the same for one channel or two.
    return 0.1 + 0.25 * numChannels;
}

double PartitionPlan::costPerSample (int numChannels) const
{
    double cost = 0.0;
    for (const auto& s : segmentList)
        cost += 2.0 * numChannels * transformCost (2 * s.partitionSize) / s.partitionSize +
                s.numPartitions * binCost (numChannels);
    return cost;
}

#include "PartitionPlan.h"

#include "WorkSchedule.h"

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
        if (nextOffset >= length || next <= size)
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

        // A unit of work that takes longer than an average tick would stand
        // out in the tick that runs it.
        const auto cost = plan.costPerSample();
        double largestUnit = 0.0;
        for (size_t s = 1; s < plan.segments().size(); ++s)
            largestUnit = std::max (largestUnit, WorkSchedule::largestUnitCost (plan.segments()[s]));
        if (largestUnit > cost * headSize)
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

// Measured with FFTW's estimated plans: about 0.75 ns a point up to 2048
// points, rising beyond, where the transforms run in four steps; the copies
// between interleaved and split spectra add a quarter.
double PartitionPlan::transformCost (int transformSize)
{
    const auto n = (double) transformSize;
    const auto beyondSingle = std::max (0.0, std::log2 (n) - 11.0);
    return n * (1.0 + 0.3 * beyondSingle);
}

double PartitionPlan::binCost()
{
    return 0.35;
}

double PartitionPlan::outputCost()
{
    return 0.15;
}

// Per segment and frame: a forward and an inverse transform of twice the
// partition size for every partition of input, and each partition's bins.
double PartitionPlan::costPerSample() const
{
    double cost = 0.0;
    for (const auto& s : segmentList)
        cost += 2.0 * transformCost (2 * s.partitionSize) / s.partitionSize +
                2.0 * s.numPartitions * binCost() + outputCost();
    return cost;
}

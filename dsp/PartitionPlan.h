#pragma once

#include <vector>

// How a response is cut into partitions for a convolution with no latency.
//
// The head holds partitions as long as the engine's tick, so each tick's input
// meets the start of the response at once. Behind it come segments of longer
// partitions, each twice to sixteen times the one before: long partitions
// convolve the long tail with few transforms. A segment of partition size P
// starts 2P - head samples into the response; that leaves each batch of its
// work P / head ticks to be done in, between the tick that completes its input
// and the tick that first plays its output (see WorkSchedule).
class PartitionPlan
{
public:
    struct Segment
    {
        int partitionSize;
        int numPartitions;
        int offset; // where in the response the segment starts
    };

    static constexpr int largestPartitionSize = 16384;

    // The cheapest plan for a response of this length whose largest transform
    // costs no more than an average tick, by the cost model below.
    static PartitionPlan forResponse (int headSize, int responseLength);

    // The head, then segments of the given increasing partition sizes, as far
    // as the response needs them.
    PartitionPlan (int headSize, const std::vector<int>& partitionSizes, int responseLength);

    int headSize() const noexcept { return segmentList.front().partitionSize; }
    int largestPartition() const noexcept { return segmentList.back().partitionSize; }
    // The head is segment 0.
    const std::vector<Segment>& segments() const noexcept { return segmentList; }
    // The samples the partitions cover: the response and its padding.
    int coveredLength() const noexcept;

    // A model of the work, in nanoseconds on a 2020s x86-64 core, for choosing
    // and scheduling; the figures that count are the benchmark's.
    static double transformCost (int transformSize); // one real transform, either way
    static double binCost (int numChannels);         // one bin of one partition, all channels
    double costPerSample (int numChannels) const;    // the whole engine, per sample of all channels

private:
    std::vector<Segment> segmentList;
};

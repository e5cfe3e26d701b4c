#pragma once

#include <vector>

// How a response is cut into partitions for a convolution with no latency.
//
// The head holds partitions as long as the engine's tick, so each tick's input
// meets the start of the response at once. Behind it come segments of longer
// partitions, each a power of two times the one before: long partitions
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

    static constexpr int largestPartitionSize = 8192;

    // The cheapest plan for a response of this length, by the cost model
    // below, whose units of work (see WorkSchedule) each cost no more than an
    // average tick.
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
    // and scheduling; the figures that count are the benchmark's. A transform
    // carries both channels.
    static double transformCost (int transformSize); // forward or inverse, with the copies around it
    static double binCost();                         // one bin of one partition's multiply-accumulate
    static double outputCost();                      // adding one frame of a segment's output
    double costPerSample() const;                    // the whole engine, per frame

private:
    std::vector<Segment> segmentList;
};

#pragma once

#include "PartitionPlan.h"

#include <cstddef>
#include <vector>

// When the work of each segment behind the head runs, so that no tick does
// much more than the average.
//
// A segment of partition size P collects P / head ticks of input, then has
// the next P / head ticks to turn it into output (the job): the forward
// transform of each channel, the multiply-accumulate of each partition, the
// inverse transform of each channel, in that order (the units). The schedule
// gives each tick of a job a run of units, chosen so that the busiest tick,
// counting every segment's units, is as light as the model can make it.
//
// The units are numbered for two channels; a mono convolver skips the second
// channel's transforms, a little below the modelled load.
class WorkSchedule
{
public:
    static constexpr int channels = 2;

    WorkSchedule() = default;
    explicit WorkSchedule (const PartitionPlan& plan);

    // The units of a segment (1 and up): channels, then partitions, then channels.
    static int numUnits (const PartitionPlan::Segment& segment) noexcept
    {
        return 2 * channels + segment.numPartitions;
    }

    // The units of the segment that run in the given tick of its job (0 is the
    // tick that completes its input) are [unitsBefore (tick), unitsBefore (tick + 1)).
    int unitsBefore (int segment, int tick) const noexcept
    {
        return tick == 0 ? 0 : unitEnds[(size_t) segment][(size_t) tick - 1];
    }

    // The modelled work of the busiest tick and of the average one, in
    // nanoseconds, head included.
    double busiestTick() const noexcept { return busiest; }
    double averageTick() const noexcept { return average; }

private:
    std::vector<std::vector<int>> unitEnds; // per segment, per tick of a job
    double busiest = 0.0, average = 0.0;
};

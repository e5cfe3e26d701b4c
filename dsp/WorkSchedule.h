#pragma once

#include "PartitionPlan.h"

#include <cstddef>
#include <vector>

// When the work of each segment behind the head runs, so that no tick does
// much more than the average.
//
// A segment of partition size P collects P / head ticks of input, then has
// the next P / head ticks to turn it into output (the job). A job's units, in
// order: the steps of the forward transform of its input, the multiply-
// accumulate of each partition in pieces, the steps of the inverse
// transform, and the adding of its output into the output ring in pieces.
// The schedule gives each tick of a job a run of units, chosen so that the
// busiest tick, counting every segment's units, is as light as the model can
// make it.
class WorkSchedule
{
public:
    // A job's units, by kind.
    struct Job
    {
        int transformSteps; // forward, and again inverse
        int numPartitions;
        int piecesPerPartition; // the multiply-accumulate of a partition, in bin ranges
        int outputPieces;       // the adding of the output, in frame ranges

        int multiplyStart() const noexcept { return transformSteps; }
        int inverseStart() const noexcept { return multiplyStart() + numPartitions * piecesPerPartition; }
        int outputStart() const noexcept { return inverseStart() + transformSteps; }
        int numUnits() const noexcept { return outputStart() + outputPieces; }
    };

    static constexpr int binsPerPiece = 2048;
    static constexpr int framesPerPiece = 2048;

    static Job jobOf (const PartitionPlan::Segment& segment);
    static double largestUnitCost (const PartitionPlan::Segment& segment);

    WorkSchedule() = default;
    explicit WorkSchedule (const PartitionPlan& plan);

    // The units of a segment (1 and up) that run in the given tick of its job
    // (0 is the tick that completes its input) are
    // [unitsBefore (tick), unitsBefore (tick + 1)).
    int unitsBefore (int segment, int tick) const noexcept
    {
        return tick == 0 ? 0 : unitEnds[(size_t) segment][(size_t) tick - 1];
    }

    // The units of the segment's jobs (segment 1 and up).
    const Job& job (int segment) const noexcept { return jobs[(size_t) segment]; }

    // The modelled work of the busiest tick and of the average one, in
    // nanoseconds, head included.
    double busiestTick() const noexcept { return busiest; }
    double averageTick() const noexcept { return average; }

private:
    static std::vector<double> unitCosts (const PartitionPlan::Segment& segment);

    std::vector<Job> jobs;
    std::vector<std::vector<int>> unitEnds; // per segment, per tick of a job
    double busiest = 0.0, average = 0.0;
};

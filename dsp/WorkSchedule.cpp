#include "WorkSchedule.h"

#include "ComplexFft.h"

#include <algorithm>
#include <numeric>

namespace
{
// Places the units in order into the ticks. A tick takes the next unit while
// its load stays at or under the limit and, when spreading, while the work
// placed so far stays within half a unit of the share due by then. Returns
// false when the units do not all fit.
bool fill (const std::vector<double>& unitCosts, const std::vector<double>& load, double limit,
           const std::vector<double>* shareDue, std::vector<int>& unitEnds, std::vector<double>& added)
{
    std::fill (added.begin(), added.end(), 0.0);
    size_t unit = 0;
    double placed = 0.0;
    for (size_t tick = 0; tick < load.size(); ++tick)
    {
        while (unit < unitCosts.size() && load[tick] + added[tick] + unitCosts[unit] <= limit &&
               (shareDue == nullptr || placed + 0.5 * unitCosts[unit] <= (*shareDue)[tick]))
        {
            added[tick] += unitCosts[unit];
            placed += unitCosts[unit++];
        }
        unitEnds[tick] = (int) unit;
    }
    return unit == unitCosts.size();
}

// The work due by the end of each tick if it filled the lighter ticks up to
// a common level, like water.
std::vector<double> waterLevelShares (const std::vector<double>& load, double total)
{
    auto low = *std::min_element (load.begin(), load.end());
    auto high = *std::max_element (load.begin(), load.end()) + total;
    const auto poured = [&load] (double level)
    {
        double sum = 0.0;
        for (auto l : load)
            sum += std::max (0.0, level - l);
        return sum;
    };
    for (int step = 0; step < 60; ++step)
    {
        const auto mid = 0.5 * (low + high);
        (poured (mid) < total ? low : high) = mid;
    }

    std::vector<double> due (load.size());
    double sum = 0.0;
    for (size_t i = 0; i < load.size(); ++i)
        due[i] = sum += std::max (0.0, high - load[i]);
    due.back() = total;
    return due;
}
} // namespace

WorkSchedule::Job WorkSchedule::jobOf (const PartitionPlan::Segment& segment)
{
    const auto bins = 2 * segment.partitionSize;
    return {ComplexFft::numStepsFor (bins), segment.numPartitions, std::max (1, bins / binsPerPiece),
            std::max (1, segment.partitionSize / framesPerPiece)};
}

std::vector<double> WorkSchedule::unitCosts (const PartitionPlan::Segment& segment)
{
    const auto job = jobOf (segment);
    const auto bins = 2 * segment.partitionSize;
    std::vector<double> costs ((size_t) job.numUnits());
    // A transform's steps stride across memory that the rest of the job has
    // since pushed out of the caches: in a live session they cost a few times
    // what they cost warm, and the schedule gives them room for it.
    constexpr double coldTransform = 2.5;
    const auto step = coldTransform * PartitionPlan::transformCost (bins) / job.transformSteps;
    const auto piece = bins / job.piecesPerPartition * PartitionPlan::binCost();
    const auto output = segment.partitionSize / job.outputPieces * PartitionPlan::outputCost();
    for (int u = 0; u < job.numUnits(); ++u)
        costs[(size_t) u] = u < job.multiplyStart()  ? step
                            : u < job.inverseStart() ? piece
                            : u < job.outputStart()  ? step
                                                     : output;
    return costs;
}

double WorkSchedule::largestUnitCost (const PartitionPlan::Segment& segment)
{
    const auto costs = unitCosts (segment);
    return *std::max_element (costs.begin(), costs.end());
}

WorkSchedule::WorkSchedule (const PartitionPlan& plan)
{
    const auto& segments = plan.segments();
    const auto head = segments.front();
    const auto headTick = 2.0 * PartitionPlan::transformCost (2 * head.partitionSize) +
                          2.0 * head.numPartitions * head.partitionSize * PartitionPlan::binCost();

    // The ticks of a segment's job line up with every shorter segment's jobs
    // (the sizes are powers of two), so its ticks see a fixed pattern of their
    // load, built up from the shortest segment.
    std::vector<double> pattern (1, 0.0);
    unitEnds.resize (segments.size());
    jobs.resize (segments.size());
    for (size_t s = 1; s < segments.size(); ++s)
    {
        const auto& segment = segments[s];
        jobs[s] = jobOf (segment);
        const auto ticks = (size_t) (segment.partitionSize / head.partitionSize);
        std::vector<double> load (ticks);
        for (size_t i = 0; i < ticks; ++i)
            load[i] = pattern[i % pattern.size()];

        const auto costs = unitCosts (segment);
        const auto total = std::accumulate (costs.begin(), costs.end(), 0.0);

        // The lightest limit under which the units still fit...
        auto low = *std::max_element (load.begin(), load.end());
        auto high = low + total;
        std::vector<int> ends (ticks);
        std::vector<double> added (ticks);
        for (int step = 0; step < 40; ++step)
        {
            const auto mid = 0.5 * (low + high);
            (fill (costs, load, mid, nullptr, ends, added) ? high : low) = mid;
        }
        // ...and under it, the work spread as evenly as the units allow, so
        // that a model that is a little off does not crowd the first ticks.
        const auto due = waterLevelShares (load, total);
        if (! fill (costs, load, high, &due, ends, added))
            fill (costs, load, high, nullptr, ends, added);

        unitEnds[s] = ends;
        for (size_t i = 0; i < ticks; ++i)
            load[i] += added[i];
        pattern = load;
    }

    busiest = headTick + *std::max_element (pattern.begin(), pattern.end());
    average = headTick + std::accumulate (pattern.begin(), pattern.end(), 0.0) / (double) pattern.size();
}

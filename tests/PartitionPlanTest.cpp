#include <gtest/gtest.h>

#include "PartitionPlan.h"
#include "WorkSchedule.h"

// For heads from 32 to 1024 and responses from one sample to 14 s at 48 kHz:
// the partitions tile the response without gaps, each longer segment starts
// where its job has the time it needs, and the schedule runs every unit of a
// job within the job, with the busiest tick close to the average one.
TEST (PartitionPlan, TilesTheResponseAndLeavesEachJobItsTime)
{
    for (const int head : {32, 64, 256, 1024})
        for (const int length : {1, 100, 5000, 70000, 168000, 672000})
        {
            SCOPED_TRACE ("head " + std::to_string (head) + ", length " + std::to_string (length));
            const auto plan = PartitionPlan::forResponse (head, length);
            const auto& segments = plan.segments();
            ASSERT_FALSE (segments.empty());
            EXPECT_EQ (segments[0].offset, 0);
            EXPECT_EQ (segments[0].partitionSize, head);
            EXPECT_GE (plan.coveredLength(), length);
            EXPECT_LT (plan.coveredLength() - length,
                       plan.largestPartition()); // no partition only of padding
            EXPECT_LE (plan.largestPartition(), PartitionPlan::largestPartitionSize);

            const WorkSchedule schedule (plan);
            for (size_t s = 1; s < segments.size(); ++s)
            {
                const auto& previous = segments[s - 1];
                const auto& segment = segments[s];
                EXPECT_EQ (segment.offset, previous.offset + previous.numPartitions * previous.partitionSize);
                EXPECT_EQ (segment.offset, 2 * segment.partitionSize - head);
                EXPECT_GT (segment.partitionSize, previous.partitionSize);
                EXPECT_EQ (segment.partitionSize % previous.partitionSize, 0);
                EXPECT_GE (segment.numPartitions, 1);

                const auto ticks = segment.partitionSize / head;
                EXPECT_EQ (schedule.unitsBefore ((int) s, 0), 0);
                for (int t = 0; t < ticks; ++t)
                    EXPECT_LE (schedule.unitsBefore ((int) s, t), schedule.unitsBefore ((int) s, t + 1));
                EXPECT_EQ (schedule.unitsBefore ((int) s, ticks), schedule.job ((int) s).numUnits());
            }
            EXPECT_LE (schedule.busiestTick(), 1.5 * schedule.averageTick());
        }
}

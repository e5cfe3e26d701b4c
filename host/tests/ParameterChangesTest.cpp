/*
 * Tests vst3host::ParameterChanges through the VST3 parameter-change interfaces. Points for one ID
 * are kept sorted by offset, and a later value replaces an earlier one at the same offset.
 * Clearing empties the list, which then holds more IDs and points than its constructor arguments.
 * Negative offsets and reads past the last point are refused.
 */
#include <ParameterChanges.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Steinberg;

namespace
{
std::vector<std::pair<int32, double>> pointsOf (Vst::IParamValueQueue& queue)
{
    std::vector<std::pair<int32, double>> points;
    for (int32 i = 0; i < queue.getPointCount(); ++i)
    {
        // Starting at -1 makes a getPoint that writes nothing show up as a mismatch.
        int32 offset = -1;
        Vst::ParamValue value = -1.0;
        EXPECT_EQ (queue.getPoint (i, offset, value), kResultTrue);
        points.emplace_back (offset, value);
    }
    return points;
}
} // namespace

// Plug-ins read a queue in order and take a repeated offset as one change.
TEST (HostParameterChanges, KeepsPointsInOffsetOrderAndReplacesARepeatedOffset)
{
    vst3host::ParameterChanges changes;
    changes.add (7, 300, 0.3);
    changes.add (7, 10, 0.1);
    // This replaces 0.3 at offset 300, so queue 7 holds 0.1 at 10 followed by 0.9 at 300.
    changes.add (7, 300, 0.9);
    changes.add (8, 0, 0.5);

    ASSERT_EQ (changes.getParameterCount(), 2);
    EXPECT_EQ (changes.getParameterData (0)->getParameterId(), 7u);
    EXPECT_EQ (pointsOf (*changes.getParameterData (0)),
               (std::vector<std::pair<int32, double>>{{10, 0.1}, {300, 0.9}}));
    EXPECT_EQ (pointsOf (*changes.getParameterData (1)), (std::vector<std::pair<int32, double>>{{0, 0.5}}));
    // Only indices 0 and 1 exist, one for each distinct ID.
    EXPECT_EQ (changes.getParameterData (2), nullptr);
}

TEST (HostParameterChanges, StartsEmptyAgainAfterClearingAndGrowsPastItsRoom)
{
    vst3host::ParameterChanges changes (1, 1);
    changes.add (1, 0, 0.2);
    changes.clear();
    EXPECT_EQ (changes.getParameterCount(), 0);

    // Five IDs with five offsets each give 25 points, far beyond a ParameterChanges built with (1,
    // 1).
    for (Vst::ParamID id = 0; id < 5; ++id)
        for (int32 offset = 0; offset < 5; ++offset)
            changes.add (id, offset, 0.1 * id);

    ASSERT_EQ (changes.getParameterCount(), 5);
    for (int32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ (changes.getParameterData (i)->getParameterId(), static_cast<Vst::ParamID> (i));
        EXPECT_EQ (changes.getParameterData (i)->getPointCount(), 5);
    }
}

TEST (HostParameterChanges, RefusesNegativeOffsetsAndPointsOutOfRange)
{
    vst3host::ParameterChanges changes;
    int32 index = 0;
    auto* queue = changes.addParameterData (3, index);
    ASSERT_NE (queue, nullptr);

    int32 pointIndex = 0;
    EXPECT_EQ (queue->addPoint (-1, 0.5, pointIndex), kInvalidArgument);

    int32 offset = 0;
    Vst::ParamValue value = 0.0;
    // The refused point was not added, so the queue is empty and index 0 is out of range.
    EXPECT_EQ (queue->getPoint (0, offset, value), kInvalidArgument);
}

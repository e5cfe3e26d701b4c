/*
 * Holds one parameter's id and its points, in a vector kept sorted by sample offset. reset lets
 * the queue serve another parameter without giving up its storage.
 */
#include "ParameterValueQueue.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

ParameterValueQueue::ParameterValueQueue (int pointCapacity)
{
    // At least one point is reserved, so a queue made with zero capacity still has room.
    points.reserve (static_cast<std::size_t> (std::max (1, pointCapacity)));
}

void ParameterValueQueue::reset (Vst::ParamID parameterId)
{
    id = parameterId;
    // clear keeps the reserved capacity, so refilling up to it does not allocate.
    points.clear();
}

Vst::ParamID PLUGIN_API ParameterValueQueue::getParameterId()
{
    return id;
}

int32 PLUGIN_API ParameterValueQueue::getPointCount()
{
    return static_cast<int32> (points.size());
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    const auto& point = points[static_cast<std::size_t> (index)];
    sampleOffset = point.sampleOffset;
    value = point.value;
    return kResultTrue;
}

// Points stay sorted by offset; a second point at the same offset replaces the first.
tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Negative offsets are refused and the queue is left unchanged.
    if (sampleOffset < 0)
        return kInvalidArgument;

    // Finds the first point at or after the new offset. Example: with offsets 0 and 64, adding 32
    // inserts it at index 1, and adding 64 again replaces the value at index 2.
    auto position = std::find_if (points.begin(), points.end(),
                                  [sampleOffset] (const Point& p) { return p.sampleOffset >= sampleOffset; });

    if (position != points.end() && position->sampleOffset == sampleOffset)
        position->value = value;
    else
        position = points.insert (position, Point{sampleOffset, value});

    index = static_cast<int32> (std::distance (points.begin(), position));
    return kResultTrue;
}

} // namespace vst3host

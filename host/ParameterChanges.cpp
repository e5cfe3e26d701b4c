/*
 * Keeps a pool of queues, of which the first queuesInUse are live. addParameterData finds or
 * claims a queue for a parameter. clear only resets the count, so the spare queues and their point
 * storage are reused by the next block.
 */
#include "ParameterChanges.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

ParameterChanges::ParameterChanges (int parameterCapacity, int pointsPerParameter)
    : pointCapacity (pointsPerParameter)
{
    // At least one queue is made, even for a capacity of zero or less.
    for (int i = 0; i < std::max (1, parameterCapacity); ++i)
        queues.push_back (std::make_unique<ParameterValueQueue> (pointCapacity));
}

void ParameterChanges::add (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue normalisedValue)
{
    int32 queueIndex = 0;
    int32 pointIndex = 0;

    if (auto* queue = addParameterData (id, queueIndex))
        queue->addPoint (sampleOffset, normalisedValue, pointIndex);
}

void ParameterChanges::clear()
{
    queuesInUse = 0;
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return static_cast<int32> (queuesInUse);
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || static_cast<std::size_t> (index) >= queuesInUse)
        return nullptr;

    return queues[static_cast<std::size_t> (index)].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // A second change to the same parameter goes into that parameter's existing queue.
    for (std::size_t i = 0; i < queuesInUse; ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = static_cast<int32> (i);
            return queues[i].get();
        }
    }

    // When the pool is used up a new queue is made, so with the default capacity of 16 the 17th
    // distinct parameter allocates.
    if (queuesInUse == queues.size())
        queues.push_back (std::make_unique<ParameterValueQueue> (pointCapacity));

    auto& queue = queues[queuesInUse];
    // A reused queue still holds the last block's id and points, and reset clears them.
    queue->reset (id);
    index = static_cast<int32> (queuesInUse++);
    return queue.get();
}

} // namespace vst3host

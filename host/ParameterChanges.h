#pragma once

#include "ParameterValueQueue.h"

#include <memory>
#include <vector>

namespace vst3host
{

// The parameter changes of one block, as a DAW's automation delivers them:
// one queue per parameter, each holding points at sample offsets. Room for
// the given numbers of parameters and points is taken up front, so adding
// changes within that room and clearing between blocks do not allocate.
// The host owns it (reference counting is a no-op); the plug-in may use it
// only during the process call it came with.
class ParameterChanges
    : public Steinberg::U::ImplementsNonDestroyable<Steinberg::U::Directly<Steinberg::Vst::IParameterChanges>>
{
public:
    explicit ParameterChanges (int parameterCapacity = 16, int pointsPerParameter = 16);

    // Adds a point to the queue of the parameter, making the queue if needed.
    void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
              Steinberg::Vst::ParamValue normalisedValue);
    void clear();

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

private:
    std::vector<std::unique_ptr<ParameterValueQueue>> queues;
    std::size_t queuesInUse = 0;
    int pointCapacity;
};

} // namespace vst3host

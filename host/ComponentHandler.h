#pragma once

#include <pluginterfaces/base/funknownimpl.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <mutex>
#include <vector>

namespace vst3host
{

// One call that the edit controller made on the host.
struct HandlerCall
{
    enum class Kind
    {
        beginEdit,
        performEdit,
        endEdit,
        restartComponent
    };

    Kind kind;
    Steinberg::Vst::ParamID id = 0;         // the edits
    Steinberg::Vst::ParamValue value = 0.0; // performEdit
    Steinberg::int32 restartFlags = 0;      // restartComponent
};

// The host's side of the controller's edits: it records every call, in
// order, so that callers can see what the plug-in told the host. The
// controller may call in from any of its threads.
class ComponentHandler
    : public Steinberg::U::Implements<Steinberg::U::Directly<Steinberg::Vst::IComponentHandler>>
{
public:
    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
                                               Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    std::vector<HandlerCall> calls() const;
    void clear();

private:
    void record (const HandlerCall& call);

    mutable std::mutex lock;
    std::vector<HandlerCall> recorded;
};

} // namespace vst3host

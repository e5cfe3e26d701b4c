#pragma once

#include <public.sdk/source/vst/hosting/hostclasses.h>

namespace vst3host
{

// The host context that the plug-in's factory, component and controller are
// initialised with: IHostApplication (which also creates the messages and
// attribute lists that component and controller exchange) and
// IPlugInterfaceSupport, as the SDK's host classes provide them, under this
// host's own name.
class HostContext : public Steinberg::Vst::HostApplication
{
public:
    static constexpr const char* name = "Tessalumen VST3 Host";

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 nameOut) override;
};

} // namespace vst3host

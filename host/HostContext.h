#pragma once

#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <string>
#include <utility>

namespace vst3host
{

// The host context that the plug-in's factory, component and controller are
// initialised with: IHostApplication (which also creates the messages and
// attribute lists that component and controller exchange) and
// IPlugInterfaceSupport, as the SDK's host classes provide them, under this
// host's own name or, for a test of what a plug-in does for a particular
// host, under that host's.
class HostContext : public Steinberg::Vst::HostApplication
{
public:
    static constexpr const char* ownName = "Tessalumen VST3 Host";

    explicit HostContext (std::string hostName = ownName)
        : name (std::move (hostName))
    {
    }

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 nameOut) override;

private:
    std::string name;
};

} // namespace vst3host

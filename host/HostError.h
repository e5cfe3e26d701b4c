#pragma once

#include <pluginterfaces/base/funknown.h>

#include <stdexcept>
#include <string>

namespace vst3host
{

// Thrown when the plug-in refuses a step that a session cannot go on without
// (loading the module, creating or initialising the component): a DAW would
// show such a plug-in as failed. Calls whose result a caller may want to see
// return the plug-in's tresult instead.
class HostError : public std::runtime_error
{
public:
    explicit HostError (const std::string& what);
    HostError (const std::string& call, Steinberg::tresult result);
};

// Thrown when a bundle cannot be loaded; reason() is the loader's own account,
// without the path, for callers that word the message themselves.
class ModuleLoadError : public HostError
{
public:
    ModuleLoadError (const std::string& bundlePath, const std::string& reason);
    const std::string& reason() const noexcept { return why; }

private:
    std::string why;
};

// The VST3 result code as its name, for messages.
std::string describeResult (Steinberg::tresult result);

} // namespace vst3host

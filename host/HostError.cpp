/*
 * Builds exception messages from a call name and its tresult, and names the result through
 * describeResult.
 */
#include "HostError.h"

namespace vst3host
{

HostError::HostError (const std::string& what)
    : std::runtime_error (what)
{
}

// Example: ("IComponent::initialize", kResultFalse) gives "IComponent::initialize failed:
// kResultFalse".
HostError::HostError (const std::string& call, Steinberg::tresult result)
    : std::runtime_error (call + " failed: " + describeResult (result))
{
}

// The full message carries the path, and why keeps the reason alone.
ModuleLoadError::ModuleLoadError (const std::string& bundlePath, const std::string& reason)
    : HostError ("Cannot load " + bundlePath + ": " + reason)
    , why (reason)
{
}

std::string describeResult (Steinberg::tresult result)
{
    using namespace Steinberg;

    switch (result)
    {
        case kResultOk:
            return "kResultOk";
        case kResultFalse:
            return "kResultFalse";
        case kInvalidArgument:
            return "kInvalidArgument";
        case kNotImplemented:
            return "kNotImplemented";
        case kInternalError:
            return "kInternalError";
        case kNotInitialized:
            return "kNotInitialized";
        case kOutOfMemory:
            return "kOutOfMemory";
        case kNoInterface:
            return "kNoInterface";
        default:
            // A code that is not listed keeps its numeric value after "tresult ".
            return "tresult " + std::to_string (result);
    }
}

} // namespace vst3host

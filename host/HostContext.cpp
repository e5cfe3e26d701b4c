/*
 * Reports the stored host name converted from UTF-8 into the UTF-16 String128, or kInternalError
 * when the conversion fails.
 */
#include "HostContext.h"

#include <public.sdk/source/vst/utility/stringconvert.h>

namespace vst3host
{

Steinberg::tresult PLUGIN_API HostContext::getName (Steinberg::Vst::String128 nameOut)
{
    return Steinberg::Vst::StringConvert::convert (name, nameOut) ? Steinberg::kResultTrue
                                                                  : Steinberg::kInternalError;
}

} // namespace vst3host

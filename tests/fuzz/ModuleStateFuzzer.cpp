// libFuzzer target: the audio component's setState, through our own VST3 host
// on the bundle built with the same instrumentation, so the wrapper's trailer
// handling is fuzzed together with the processor's restore.
//
// Each input is restored over a fixed state with every parameter moved and
// bypass on. It must never crash, hang or leak. Judged by WellFormedState.h,
// a malformed processor's block must leave that part of the saved state byte
// for byte as it was, one that names no parameter every saved value, and a
// trailer that holds no bypass state the saved trailer.

#include "WellFormedState.h"

#include <AudioBuffer.h>
#include <ParameterChanges.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace
{
Steinberg::Vst::ParamID parameterNumber (std::string_view id)
{
    std::uint32_t h = 0;
    for (const auto c : id)
        h = 31 * h + static_cast<unsigned char> (c);
    return h & 0x7FFFFFFF;
}

struct Harness
{
    Harness()
    {
        plugin.startProcessing (48000.0, 64);
        vst3host::ParameterChanges changes;
        changes.add (parameterNumber ("preDelay"), 0, 0.555);
        changes.add (parameterNumber ("lowCut"), 0, 0.5);
        changes.add (parameterNumber ("filterFreq"), 0, 0.6);
        changes.add (parameterNumber ("filterGain"), 0, 0.3);
        changes.add (parameterNumber ("wetDry"), 0, 0.71);
        changes.add (parameterNumber ("reverbType"), 0, 4.0 / 6.0);
        changes.add (0x62797073, 0, 1.0); // "byps"
        vst3host::AudioBuffer audio (2, 64);
        plugin.process (audio, audio, 64, &changes);
        plugin.stopProcessing();
        baseline = plugin.componentState();
    }

    vst3host::PluginInstance plugin{vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH)};
    std::vector<std::uint8_t> baseline;
};

// Never destroyed, so the module stays loaded until the process ends: once it
// is unloaded, the process-wide blocks that its libraries keep (the FFT
// planner's) lose their owner and LeakSanitizer would call them leaks. Load
// and unload cycles are checked under valgrind instead.
Harness& harness()
{
    static auto* instance = new Harness();
    return *instance;
}

// The "id" and "value" attributes of the saved children, read from the
// processor's block as it writes it: <PARAM id="..." value="..."/>.
std::map<std::string, std::string> savedValues (wellformed::Bytes block)
{
    const std::string text (block.begin(), block.end());
    std::map<std::string, std::string> values;
    const std::string idAttribute = "<PARAM id=\"", valueAttribute = "value=\"";

    for (auto at = text.find (idAttribute); at != std::string::npos; at = text.find (idAttribute, at + 1))
    {
        const auto idStart = at + idAttribute.size();
        const auto idEnd = text.find ('"', idStart);
        const auto valueAt = text.find (valueAttribute, idEnd);
        if (idEnd == std::string::npos || valueAt == std::string::npos)
            break;
        const auto valueStart = valueAt + valueAttribute.size();
        values[text.substr (idStart, idEnd - idStart)] =
            text.substr (valueStart, text.find ('"', valueStart) - valueStart);
    }
    return values;
}

bool same (wellformed::Bytes a, wellformed::Bytes b)
{
    return std::ranges::equal (a, b);
}

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "ModuleStateFuzzer: %s\n", what);
    std::abort();
}
} // namespace

// libFuzzer's entry points, which it declares nowhere for us.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& h = harness();
    h.plugin.setComponentState (h.baseline);
    h.plugin.setComponentState ({data, size});
    const auto after = h.plugin.componentState();

    const auto input = wellformed::splitModuleState ({data, size});
    const auto before = wellformed::splitModuleState (h.baseline);
    const auto now = wellformed::splitModuleState (after);

    if (! now.privateData)
        fail ("the saved state has no trailer");

    if (! wellformed::mayBeWellFormed (input.processorBlock) &&
        ! same (now.processorBlock, before.processorBlock))
        fail ("a malformed block changed the state");

    if (! wellformed::mayChangeParameters (input.processorBlock) &&
        savedValues (now.processorBlock) != savedValues (before.processorBlock))
        fail ("a block that names no parameter changed one");

    if (! (input.privateData && wellformed::mayChangeBypass (*input.privateData)) &&
        ! same (*now.privateData, *before.privateData))
        fail ("a malformed trailer changed the bypass");

    return 0;
}

// libFuzzer target: the processor's setStateInformation, in process.
//
// Each input is restored over a fixed state that moves every parameter away
// from its default. It must never crash, hang or leak, and every parameter
// must stay within its range. An input that WellFormedState.h calls malformed
// must leave the saved state byte for byte as it was, and one that names no
// parameter must leave every parameter's value as it was.

#include "PluginProcessor.h"
#include "WellFormedState.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<float> values (juce::AudioProcessor& processor)
{
    std::vector<float> result;
    for (auto* parameter : processor.getParameters())
        result.push_back (parameter->getValue());
    return result;
}

struct Harness
{
    Harness()
    {
        auto& state = processor.getParameterState();
        const std::pair<const char*, float> moved[] = {{"preDelay", 55.5f},      {"lowCut", 150.0f},
                                                       {"filterFreq", 12000.0f}, {"filterGain", -4.5f},
                                                       {"wetDry", 71.0f},        {"reverbType", 4.0f}};
        for (const auto& [id, plain] : moved)
        {
            auto* parameter = state.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
        }
        processor.getStateInformation (baseline);
        baselineValues = values (processor);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TessalumenAudioProcessor processor;
    juce::MemoryBlock baseline;
    std::vector<float> baselineValues;
};

Harness& harness()
{
    static Harness instance;
    return instance;
}

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "ProcessorStateFuzzer: %s\n", what);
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
    h.processor.setStateInformation (h.baseline.getData(), (int) h.baseline.getSize());
    h.processor.setStateInformation (data, (int) size);

    for (auto* parameter : h.processor.getParameters())
        if (const auto value = parameter->getValue(); ! (value >= 0.0f && value <= 1.0f))
            fail ("a parameter left its range");

    if (! wellformed::mayBeWellFormed ({data, size}))
    {
        juce::MemoryBlock after;
        h.processor.getStateInformation (after);
        if (after != h.baseline)
            fail ("a malformed block changed the state");
    }
    else if (! wellformed::mayChangeParameters ({data, size}) && values (h.processor) != h.baselineValues)
    {
        fail ("a block that names no parameter changed one");
    }
    return 0;
}

#pragma once

#include "PluginProcessor.h"

// The processor as the tests drive it: mono or stereo in and out, prepared,
// its parameters set in their own units.
namespace processortest
{
inline void prepareInAndOut (TessalumenAudioProcessor& processor, int channels, double sampleRate,
                             int maxBlockSize)
{
    juce::AudioProcessor::BusesLayout layout;
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    processor.prepareToPlay (sampleRate, maxBlockSize);
}

inline void setPlain (TessalumenAudioProcessor& processor, const char* id, float plain)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}
} // namespace processortest

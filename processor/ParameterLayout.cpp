/*
 * Builds the six parameters in the order the host lists them, all with version hint 1: four
 * continuous floats, then the mix, then the room choice whose options come from reverbTypeNames.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using juce::AudioParameterChoice;
    using juce::AudioParameterFloat;
    using juce::NormalisableRange;
    using juce::ParameterID;

    // One hint for every ID, given to the host with each parameter.
    constexpr int versionHint = 1;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Pre-delay moves in 0.5 ms steps from 0 to 100, with skew 1 (linear), starting at 10 ms.
    layout.add (std::make_unique<AudioParameterFloat> (
        ParameterID{ParameterIds::preDelay, versionHint}, "PreDelay",
        NormalisableRange<float> (0.0f, 100.0f, 0.5f, 1.0f), 10.0f, juce::AudioParameterFloatAttributes()));
    // The min-max-default form gives these three an interval of 0.01 and no skew.
    layout.add (std::make_unique<AudioParameterFloat> (ParameterID{ParameterIds::lowCut, versionHint},
                                                       "LowCut", 20.0f, 300.0f, 80.0f));
    layout.add (std::make_unique<AudioParameterFloat> (ParameterID{ParameterIds::filterFreq, versionHint},
                                                       "Filter Frequency", 1000.0f, 20000.0f, 5000.0f));
    layout.add (std::make_unique<AudioParameterFloat> (ParameterID{ParameterIds::filterGain, versionHint},
                                                       "Filter Gain", -12.0f, 12.0f, 0.0f));
    // The mix takes whole percents only; the engine later divides it by 100.
    layout.add (std::make_unique<AudioParameterFloat> (
        ParameterID{ParameterIds::wetDry, versionHint}, "WetDry",
        NormalisableRange<float> (0.0f, 100.0f, 1.0f, 1.0f), 33.0f, juce::AudioParameterFloatAttributes()));
    // Default index 0 is the first name, "San Francisco"; the choice index is also the room index
    // the engine reads.
    layout.add (std::make_unique<AudioParameterChoice> (ParameterID{ParameterIds::reverbType, versionHint},
                                                        "Reverb Type", reverbTypeNames(), 0));

    return layout;
}

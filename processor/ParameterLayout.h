#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The six host-automatable parameters, in the order in which the host lists them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

#pragma once

#include <AudioBuffer.h>

#include <pluginterfaces/vst/vsttypes.h>

#include <string>
#include <vector>

namespace tooltest
{

// A parameter by the title the plug-in publishes, with its normalised value
// worked out from the documented range: (plain - lowest) / (highest - lowest).
struct NormalisedSetting
{
    std::string title;
    double normalised;
};

// What our host produces in-process for the input: a fresh instance of the
// built bundle, the settings as changes in an empty block, then the input and
// tailFrames of silence, block by block.
vst3host::AudioBuffer renderInProcess (const vst3host::AudioBuffer& input, double sampleRate, int blockSize,
                                       const std::vector<NormalisedSetting>& settings, long long tailFrames);

// The tail that the plug-in reports at the rate (getTailSamples after setupProcessing).
long long reportedTailFrames (double sampleRate, int numChannels);

} // namespace tooltest

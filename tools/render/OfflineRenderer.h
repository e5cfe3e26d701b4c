#pragma once

#include "ParameterSettings.h"
#include "WavAudio.h"
#include "WavWriter.h"

#include <AudioBuffer.h>
#include <PluginInstance.h>

#include <functional>
#include <vector>

namespace render
{

// Drives a plug-in instance through a whole file as a DAW's offline bounce
// does: the settings as parameter changes in an empty block (as hosts flush
// automation before playback), then fixed-size blocks of the file on one
// thread, then silence for the tail. What the plug-in returns goes to the
// writer as it is.
class OfflineRenderer
{
public:
    // Arranges the buses for the channel count and starts processing; throws
    // RenderError when the plug-in refuses.
    OfflineRenderer (vst3host::PluginInstance& plugin, int numChannels, double sampleRate, int blockSize);

    // Hands the changes to the plug-in in a block of no samples.
    void applySettings (const std::vector<ParameterChange>& changes);

    // Called after each block with the frames written so far and in all.
    using Progress = std::function<void (long long done, long long total)>;

    // Renders the input and tailFrames of what follows it into the writer; the
    // plug-in's reported latency is rendered too and cut from the start.
    void render (const WavAudio& input, long long tailFrames, WavWriter& writer, const Progress& progress);

private:
    void processBlock (int numSamples, vst3host::ParameterChanges* changes);

    vst3host::PluginInstance& plugin;
    int numChannels;
    int blockSize;
    vst3host::AudioBuffer inputBlock;
    vst3host::AudioBuffer outputBlock;
};

} // namespace render

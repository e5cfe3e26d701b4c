#pragma once

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "ParameterSettings.h"

#include <AudioBuffer.h>
#include <PluginInstance.h>

#include <functional>
#include <vector>

namespace render
{

// Drives a plug-in instance through a whole file as a DAW's offline bounce
// does: the settings as parameter changes in an empty block (as hosts flush
// automation before playback), then fixed-size blocks of the file as it is
// read, then silence for the tail. What the plug-in returns goes to the
// writer as it is. Constructing it is setting up the plug-in, a main-thread
// call; applySettings and render are processing, for one audio thread.
class OfflineRenderer
{
public:
    // Arranges the buses for the channel count and starts processing; throws
    // RenderError when the plug-in refuses.
    OfflineRenderer (vst3host::PluginInstance& plugin, int numChannels, double sampleRate, int blockSize);

    // Hands the changes to the plug-in in a block of no samples.
    void applySettings (const std::vector<ParameterChange>& changes);

    // Called after each block with the frames written so far.
    using Progress = std::function<void (long long framesWritten)>;

    // Renders the input and tailFrames of what follows its end into the
    // writer; the plug-in's latency is rendered too and cut from the start.
    void render (AudioFileReader& input, long long tailFrames, AudioFileWriter& writer,
                 const Progress& progress);

private:
    int fillInputBlock (AudioFileReader& input);
    void processBlock (int numSamples, vst3host::ParameterChanges* changes);

    vst3host::PluginInstance& plugin;
    int numChannels;
    int blockSize;
    long long latency = 0;
    vst3host::AudioBuffer inputBlock;
    vst3host::AudioBuffer outputBlock;
    std::vector<float*> readPositions;
};

} // namespace render

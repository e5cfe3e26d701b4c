/*
 * Produces reference audio by hosting the built bundle directly, for comparison with what the tool
 * writes. Each call opens a fresh PluginInstance and sets the bus layout before processing starts.
 * renderInProcess sends the settings in a first block whose output is discarded. It then feeds the
 * input padded with silence and collects exactly input length plus tail. reportedTailFrames only
 * sets up an instance and returns its tail.
 */
#include "HostReference.h"

#include "ToolTestSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>
#include <stdexcept>

namespace tooltest
{

using namespace Steinberg;

namespace
{
void startStereoOrMono (vst3host::PluginInstance& plugin, int numChannels, double sampleRate, int blockSize)
{
    // Only one channel maps to mono; any other count asks for stereo.
    const auto arrangement = numChannels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
    if (plugin.setBusArrangements (arrangement, arrangement) != kResultTrue)
        throw std::runtime_error ("the plug-in refuses the layout");
    plugin.startProcessing (sampleRate, blockSize);
}
} // namespace

vst3host::AudioBuffer renderInProcess (const vst3host::AudioBuffer& input, double sampleRate, int blockSize,
                                       const std::vector<NormalisedSetting>& settings, long long tailFrames)
{
    const auto numChannels = input.numChannels();
    vst3host::PluginInstance plugin (bundle());
    startStereoOrMono (plugin, numChannels, sampleRate, blockSize);
    // Output is copied frame-aligned with the input, so any latency would shift the reference
    // against it.
    if (plugin.latencySamples() != 0)
        throw std::runtime_error ("the reference assumes no latency");

    // Every setting goes in at sample offset 0 of this one block.
    vst3host::ParameterChanges firstBlock;
    for (const auto& setting : settings)
    {
        const auto parameter = plugin.findParameter (setting.title);
        if (! parameter)
            throw std::runtime_error ("no parameter " + setting.title);
        firstBlock.add (parameter->id, 0, setting.normalised);
    }

    vst3host::AudioBuffer in (numChannels, blockSize);
    vst3host::AudioBuffer out (numChannels, blockSize);
    // This call only carries the parameter changes; its output is never copied into the result.
    if (plugin.process (in, out, 0, &firstBlock) != kResultOk)
        throw std::runtime_error ("process failed");

    // For example, 1000 input frames, a 300-frame tail and 512-frame blocks give blocks of 512,
    // 512 and 276 frames.
    const auto total = input.numSamples() + tailFrames;
    vst3host::AudioBuffer result (numChannels, static_cast<int> (total));
    for (long long position = 0; position < total; position += blockSize)
    {
        const auto n = static_cast<int> (std::min<long long> (blockSize, total - position));
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto destination = in.channel (ch);
            // The whole block is zeroed first, so frames past the input's end become silence, and
            // so do frames past n in the last block.
            std::fill (destination.begin(), destination.end(), 0.0f);
            for (int i = 0; i < n && position + i < input.numSamples(); ++i)
                destination[static_cast<std::size_t> (i)] =
                    input.channel (ch)[static_cast<std::size_t> (position + i)];
        }

        // Only n frames are processed, so the last block is shorter rather than padded.
        if (plugin.process (in, out, n) != kResultOk)
            throw std::runtime_error ("process failed");

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (out.channel (ch).begin(), n, result.channel (ch).begin() + position);
    }
    return result;
}

long long reportedTailFrames (double sampleRate, int numChannels)
{
    vst3host::PluginInstance plugin (bundle());
    // 512 is just the block size for setup; only the rate and layout are meant to affect the
    // reported tail.
    startStereoOrMono (plugin, numChannels, sampleRate, 512);
    return plugin.tailSamples();
}

} // namespace tooltest

#include "OfflineRenderer.h"

#include "RenderError.h"

#include <HostError.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>

namespace render
{

using namespace Steinberg;

OfflineRenderer::OfflineRenderer (vst3host::PluginInstance& instance, int channels, double rate, int block)
    : plugin (instance)
    , numChannels (channels)
    , blockSize (block)
    , inputBlock (channels, block)
    , outputBlock (channels, block)
{
    const auto arrangement = numChannels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
    if (numChannels > 2 || plugin.setBusArrangements (arrangement, arrangement) != kResultTrue)
        throw RenderError ("the plug-in takes mono or stereo audio, not " + std::to_string (numChannels) +
                           " channels");

    try
    {
        plugin.startProcessing (rate, blockSize);
    }
    catch (const vst3host::HostError& error)
    {
        throw RenderError (std::string ("the plug-in cannot process at this rate and block size: ") +
                           error.what());
    }
}

void OfflineRenderer::applySettings (const std::vector<ParameterChange>& changes)
{
    vst3host::ParameterChanges flush (static_cast<int> (changes.size()) + 1, 1);
    for (const auto& change : changes)
        flush.add (change.id, 0, change.normalised);
    processBlock (0, &flush);
}

void OfflineRenderer::render (const WavAudio& input, long long tailFrames, WavWriter& writer,
                              const Progress& progress)
{
    const long long latency = plugin.latencySamples();
    const auto outputFrames = input.numFrames() + tailFrames;
    const auto processedFrames = latency + outputFrames;

    std::vector<const float*> outputChannels (static_cast<std::size_t> (numChannels));

    for (long long position = 0; position < processedFrames; position += blockSize)
    {
        const auto numSamples =
            static_cast<int> (std::min<long long> (blockSize, processedFrames - position));

        // The file, then silence.
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto& source = input.channels[static_cast<std::size_t> (ch)];
            auto destination = inputBlock.channel (ch);
            const auto available = std::clamp<long long> (input.numFrames() - position, 0, numSamples);
            std::copy_n (source.begin() +
                             static_cast<std::ptrdiff_t> (std::min (position, input.numFrames())),
                         available, destination.begin());
            std::fill (destination.begin() + available, destination.end(), 0.0f);
        }

        processBlock (numSamples, nullptr);

        const auto skip = static_cast<int> (std::clamp<long long> (latency - position, 0, numSamples));
        for (int ch = 0; ch < numChannels; ++ch)
            outputChannels[static_cast<std::size_t> (ch)] = outputBlock.channel (ch).data() + skip;
        writer.write (outputChannels, numSamples - skip);

        if (progress)
            progress (writer.framesWritten(), outputFrames);
    }
}

void OfflineRenderer::processBlock (int numSamples, vst3host::ParameterChanges* changes)
{
    if (const auto result = plugin.process (inputBlock, outputBlock, numSamples, changes);
        result != kResultOk)
        throw RenderError ("the plug-in failed to process a block: " + vst3host::describeResult (result));
}

} // namespace render

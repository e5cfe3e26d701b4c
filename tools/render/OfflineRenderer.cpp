/*
 * Runs a plug-in instance over an input file block by block. The constructor fixes the bus layout
 * and starts processing. applySettings sends parameter changes in a block of zero samples. render
 * reads blocks with fillInputBlock, switches to zeros for the tail once the file ends, passes each
 * block through processBlock and writes the output without the leading latency frames. The buffers
 * and readPositions are sized once, to channels by blockSize, and reused for every block.
 */
#include "OfflineRenderer.h"

#include "RenderError.h"

#include <HostError.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>
#include <optional>

namespace render
{

using namespace Steinberg;

OfflineRenderer::OfflineRenderer (vst3host::PluginInstance& instance, int channels, double rate, int block)
    : plugin (instance)
    , numChannels (channels)
    , blockSize (block)
    , inputBlock (channels, block)
    , outputBlock (channels, block)
    , readPositions (static_cast<std::size_t> (channels))
{
    // Counts above two are refused before the plug-in is asked, because the check short-circuits.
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

    // Read once processing has started; render drops this many leading output frames.
    latency = plugin.latencySamples();
}

void OfflineRenderer::applySettings (const std::vector<ParameterChange>& changes)
{
    vst3host::ParameterChanges flush (static_cast<int> (changes.size()) + 1, 1);
    // Each change is placed at sample offset 0, so the plug-in gets them all before any audio.
    for (const auto& change : changes)
        flush.add (change.id, 0, change.normalised);
    processBlock (0, &flush);
}

void OfflineRenderer::render (AudioFileReader& input, long long tailFrames, AudioFileWriter& writer,
                              const Progress& progress)
{
    std::vector<const float*> outputChannels (static_cast<std::size_t> (numChannels));

    // Known once the file has ended: where it really ends decides, whatever its header said.
    std::optional<long long> processedFrames;

    for (long long position = 0; ! processedFrames || position < *processedFrames;)
    {
        if (! processedFrames)
        {
            // Until the file ends, every block before this one was a whole block of it.
            const auto framesRead = fillInputBlock (input);
            // A short read means the input has ended, and the total to process becomes fixed.
            // Example: with block 512, latency 100, tail 2000 and 300 frames read at position
            // 1024, processedFrames is 100 + 1024 + 300 + 2000 = 3424.
            if (framesRead < blockSize)
                processedFrames = latency + position + framesRead + tailFrames;
        }
        else
        {
            for (int ch = 0; ch < numChannels; ++ch)
                std::ranges::fill (inputBlock.channel (ch), 0.0f);
        }

        // The last block can be short: with the 3424 above, the block at position 3072 processes
        // 352 samples.
        const auto numSamples = static_cast<int> (
            std::min<long long> (blockSize, processedFrames ? *processedFrames - position : blockSize));
        // This ends the loop when nothing is left to process, for example an empty input with no
        // latency and no tail.
        if (numSamples <= 0)
            break;

        processBlock (numSamples, nullptr);

        // Drops output that falls inside the latency. With latency 100 and block 512, the first
        // block skips 100 frames and writes 412, and later blocks skip none.
        const auto skip = static_cast<int> (std::clamp<long long> (latency - position, 0, numSamples));
        for (int ch = 0; ch < numChannels; ++ch)
            outputChannels[static_cast<std::size_t> (ch)] = outputBlock.channel (ch).data() + skip;
        writer.write (outputChannels, numSamples - skip);

        position += numSamples;
        if (progress)
            progress (writer.framesWritten());
    }
}

// Reads until the block is full or the file ends; silence fills the rest.
int OfflineRenderer::fillInputBlock (AudioFileReader& input)
{
    int filled = 0;
    // A short read is tried again; only a read of zero frames ends the loop.
    while (filled < blockSize)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            readPositions[static_cast<std::size_t> (ch)] = inputBlock.channel (ch).data() + filled;
        const auto framesRead = input.read (readPositions, blockSize - filled);
        if (framesRead == 0)
            break;
        filled += framesRead;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        std::fill (inputBlock.channel (ch).begin() + filled, inputBlock.channel (ch).end(), 0.0f);
    return filled;
}

void OfflineRenderer::processBlock (int numSamples, vst3host::ParameterChanges* changes)
{
    // Any result other than kResultOk stops the render, with the plug-in's reason in the message.
    if (const auto result = plugin.process (inputBlock, outputBlock, numSamples, changes);
        result != kResultOk)
        throw RenderError ("the plug-in failed to process a block: " + vst3host::describeResult (result));
}

} // namespace render

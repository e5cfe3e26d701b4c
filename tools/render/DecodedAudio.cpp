/*
 * Decodes a file into memory by reading fixed-size blocks and appending each block's frames to
 * growing per-channel vectors.
 */
#include "DecodedAudio.h"

#include "AudioFileReader.h"

namespace render
{

DecodedAudio readAudioFile (const std::filesystem::path& path)
{
    auto reader = AudioFileReader::open (path);
    return readAll (reader);
}

DecodedAudio readAll (AudioFileReader& reader, int blockFrames)
{
    DecodedAudio audio;
    audio.sampleRate = reader.sampleRate();
    audio.channels.resize (static_cast<std::size_t> (reader.numChannels()));

    std::vector<std::vector<float>> block (audio.channels.size(),
                                           std::vector<float> (static_cast<std::size_t> (blockFrames)));
    // These pointers stay valid because the block buffers are never resized; the same buffers are
    // reused for every read.
    std::vector<float*> pointers;
    for (auto& channel : block)
        pointers.push_back (channel.data());

    // The loop stops when read returns 0. A short last block appends only its framesRead frames.
    while (const auto framesRead = reader.read (pointers, blockFrames))
        for (std::size_t ch = 0; ch < block.size(); ++ch)
            audio.channels[ch].insert (audio.channels[ch].end(), block[ch].begin(),
                                       block[ch].begin() + framesRead);

    return audio;
}

} // namespace render

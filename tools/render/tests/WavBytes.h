#pragma once

#include <AudioBuffer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tooltest
{

// WAV files built and taken apart byte by byte along the RIFF layout, as an
// independent truth for the tool's own reader and writer.
struct WavLayout
{
    std::uint16_t formatTag = 1;    // 1 PCM, 3 IEEE float, 0xFFFE extensible, others unsupported
    std::uint16_t subFormatTag = 1; // the extensible form's real format
    int numChannels = 2;
    std::uint32_t sampleRate = 48000;
    int bitsPerSample = 16;
    bool floatSamples = false;
    std::vector<std::string> chunksBeforeData; // extra chunks by ID, odd-sized to test the padding
};

// 32-bit IEEE float, the layout that carries a render's samples unchanged.
inline WavLayout floatLayout (int numChannels = 2, std::uint32_t sampleRate = 48000)
{
    WavLayout layout;
    layout.formatTag = 3;
    layout.floatSamples = true;
    layout.bitsPerSample = 32;
    layout.numChannels = numChannels;
    layout.sampleRate = sampleRate;
    return layout;
}

// Encodes the samples: integers as round (x * 2^(bits-1)) (8-bit offset by 128), floats as they are.
std::vector<std::uint8_t> encodeWav (const WavLayout& layout, const vst3host::AudioBuffer& audio);

// The sample values a reader should find in such a file, as 32-bit floats.
vst3host::AudioBuffer decodedValues (const WavLayout& layout, const vst3host::AudioBuffer& audio);

// A file taken apart: its "fmt " fields and its "data" bytes.
struct ParsedWav
{
    std::uint16_t formatTag = 0;
    int numChannels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> data;
    bool riffSizeMatches = false; // the RIFF size counts every byte after it

    long long numFrames() const
    {
        return blockAlign == 0 ? 0 : static_cast<long long> (data.size()) / blockAlign;
    }
};

ParsedWav parseWav (const std::vector<std::uint8_t>& bytes);

// The samples of a 32-bit float file.
vst3host::AudioBuffer floatSamples (const ParsedWav& wav);

} // namespace tooltest

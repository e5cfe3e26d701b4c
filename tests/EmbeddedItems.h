/*
 * Lists the embedded impulse WAVs and interface PNGs with their bytes and sizes, each WAV with the
 * frame count it is expected to have, and helpers that decode them. openWav wraps an item's bytes
 * in a WAV reader, decodeWav reads its first channel into doubles, soundingFrames measures it
 * between its outer non-zero samples, and longestSoundingFrames takes the largest such length over
 * all seven WAVs.
 */
#pragma once

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// The embedded items as tests walk them, with the values the catalogue promises.
namespace embedded
{
struct WavItem
{
    const char* file;
    const char* data;
    int size;
    // Whole frames of the file, silent ends included, as the generator writes them.
    int frames;
};

struct PngItem
{
    const char* file;
    const char* data;
    int size;
};

inline const std::array<WavItem, 7> wavItems{{
    {"impulse1.wav", BinaryData::impulse1_wav, BinaryData::impulse1_wavSize, 314640},
    {"impulse2.wav", BinaryData::impulse2_wav, BinaryData::impulse2_wavSize, 454224},
    {"impulse3.wav", BinaryData::impulse3_wav, BinaryData::impulse3_wavSize, 222192},
    {"impulse4.wav", BinaryData::impulse4_wav, BinaryData::impulse4_wavSize, 191664},
    {"impulse5.wav", BinaryData::impulse5_wav, BinaryData::impulse5_wavSize, 316464},
    {"impulse6.wav", BinaryData::impulse6_wav, BinaryData::impulse6_wavSize, 254208},
    {"impulse7.wav", BinaryData::impulse7_wav, BinaryData::impulse7_wavSize, 370032},
}};

inline const std::array<PngItem, 4> pngItems{{
    {"background.png", BinaryData::background_png, BinaryData::background_pngSize},
    {"knobSmallA.png", BinaryData::knobSmallA_png, BinaryData::knobSmallA_pngSize},
    {"knobSmallB.png", BinaryData::knobSmallB_png, BinaryData::knobSmallB_pngSize},
    {"knobLarge.png", BinaryData::knobLarge_png, BinaryData::knobLarge_pngSize},
}};

inline std::unique_ptr<juce::AudioFormatReader> openWav (const WavItem& item)
{
    juce::WavAudioFormat wav;
    // The stream reads the embedded bytes in place without copying; true has the stream deleted if
    // the reader cannot be opened, otherwise the reader owns it.
    return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (
        new juce::MemoryInputStream (item.data, static_cast<size_t> (item.size), false), true));
}

inline std::vector<double> decodeWav (const WavItem& item)
{
    auto reader = openWav (item);
    // An unreadable item decodes to nothing, so soundingFrames gives 0 for it.
    if (reader == nullptr)
        return {};
    const auto length = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> buffer (1, length);
    // Only the reader's first channel is read into the single-channel buffer.
    reader->read (&buffer, 0, length, 0, true, false);
    std::vector<double> samples (static_cast<std::size_t> (length));
    for (int i = 0; i < length; ++i)
        samples[static_cast<std::size_t> (i)] = buffer.getSample (0, i);
    return samples;
}

// The frames from the first to the last one that is not exactly zero: how
// long the room sounds, whatever silence the file holds at either end.
inline int soundingFrames (const WavItem& item)
{
    const auto samples = decodeWav (item);
    const auto sounding = [] (double x) { return ! juce::exactlyEqual (x, 0.0); };
    const auto first = std::find_if (samples.begin(), samples.end(), sounding);
    // base() points one past the last non-zero sample: for {0, 0, 3, 5, 0} first is index 2, last
    // is index 4, giving 2 frames.
    const auto last = std::find_if (samples.rbegin(), samples.rend(), sounding).base();
    // Empty or all-zero data leaves first at end and last at begin, so the count is 0.
    return first < last ? static_cast<int> (last - first) : 0;
}

inline int longestSoundingFrames()
{
    int longest = 0;
    for (const auto& item : wavItems)
        longest = std::max (longest, soundingFrames (item));
    return longest;
}
} // namespace embedded

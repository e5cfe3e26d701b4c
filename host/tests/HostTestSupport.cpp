/*
 * Provides the host tests with a plug-in module loaded once, the hash that turns parameter ID
 * strings into host parameter numbers, a deterministic multichannel test signal, the sounding
 * length of the bundle's impulse WAV files, and a polling wait.
 */
#include "HostTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hosttest
{

std::shared_ptr<vst3host::PluginModule> bundle()
{
    // A function-local static loads the module on the first call only; every later call returns
    // the same shared pointer.
    static const auto loaded = vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH);
    return loaded;
}

Steinberg::Vst::ParamID parameterNumber (std::string_view id)
{
    // Unsigned arithmetic wraps modulo 2^32. For "ab", h becomes 97, then 31 * 97 + 98 = 3105.
    std::uint32_t h = 0;
    for (const auto c : id)
        h = 31 * h + static_cast<unsigned char> (c);
    return h & 0x7FFFFFFF;
}

vst3host::AudioBuffer testSignal (int numChannels, int numSamples, unsigned seed)
{
    vst3host::AudioBuffer signal (numChannels, numSamples);
    auto state = seed;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto frequency = 220.0 * (c + 1);
        auto samples = signal.channel (c);

        for (int i = 0; i < numSamples; ++i)
        {
            // This is a linear congruential step. The state carries over from channel to channel,
            // so each channel gets different noise.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^24 give [0, 1), shifted to [-0.5, 0.5); together with
            // the 0.4 tone, a sample stays within ±0.45.
            const auto noise = static_cast<double> (state >> 8) / static_cast<double> (1u << 24) - 0.5;
            // The phase assumes 48 kHz, so channel 0 is a 220 Hz tone and channel 1 is 440 Hz.
            const auto tone = std::sin (2.0 * std::numbers::pi * frequency * i / 48000.0);
            samples[static_cast<std::size_t> (i)] = static_cast<float> (0.4 * tone + 0.1 * noise);
        }
    }

    return signal;
}

namespace
{
std::uint32_t littleEndian (const std::vector<unsigned char>& bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    // Bytes are read from the highest down: 0x10 0x27 with count 2 give 0x2710, which is 10000.
    // at() throws on a file that is too short.
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes.at (offset + static_cast<std::size_t> (i));
    return value;
}

// The seconds from the first to the last frame of a 24-bit PCM WAV file with
// any sample that is not zero, walking the chunks to "fmt " and "data".
double soundingSeconds (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), {});
    if (bytes.size() < 12)
        throw std::runtime_error ("cannot read " + path);

    std::uint32_t channels = 0, rate = 0, bits = 0;
    // Chunks begin after the 12-byte RIFF header, and each has an ID and a size before its body.
    for (std::size_t offset = 12; offset + 8 <= bytes.size();)
    {
        const auto size = littleEndian (bytes, offset + 4, 4);
        const std::string id (bytes.begin() + static_cast<long> (offset),
                              bytes.begin() + static_cast<long> (offset) + 4);
        if (id == "fmt ")
        {
            // These fields sit 2, 4 and 14 bytes into the fmt body, which begins 8 bytes after the
            // chunk start.
            channels = littleEndian (bytes, offset + 10, 2);
            rate = littleEndian (bytes, offset + 12, 4);
            bits = littleEndian (bytes, offset + 22, 2);
        }
        else if (id == "data")
        {
            // A data chunk that comes before any fmt chunk leaves these fields at zero and throws
            // here.
            if (bits != 24 || channels == 0 || rate == 0)
                throw std::runtime_error (path + " is not 24-bit PCM");
            const auto frameBytes = 3 * channels;
            const auto frames = std::min<std::size_t> (size, bytes.size() - offset - 8) / frameBytes;
            const auto sounds = [&] (std::size_t frame)
            {
                for (std::size_t b = 0; b < frameBytes; ++b)
                    if (bytes[offset + 8 + frame * frameBytes + b] != 0)
                        return true;
                return false;
            };
            // Silent frames are trimmed from both ends, so an all-zero chunk gives 0 seconds. At
            // 48000 Hz, 96000 sounding frames give 2 seconds.
            std::size_t first = 0, end = frames;
            while (first < end && ! sounds (first))
                ++first;
            while (end > first && ! sounds (end - 1))
                --end;
            return static_cast<double> (end - first) / rate;
        }
        // A chunk body of odd size is followed by one pad byte.
        offset += 8 + size + (size & 1);
    }
    throw std::runtime_error (path + " has no data");
}
} // namespace

double longestSoundingResponseSeconds()
{
    double longest = 0.0;
    for (int k = 1; k <= 7; ++k)
        longest = std::max (longest, soundingSeconds (std::string (TESSALUMEN_RESOURCE_DIR) + "/impulse" +
                                                      std::to_string (k) + ".wav"));
    return longest;
}

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;

    while (! condition())
    {
        // After each 5 ms sleep the condition is tested again before the deadline is, so it gets
        // one last test after the time is up.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    return true;
}

} // namespace hosttest

/*
 * Supplies the stress tests with a seed read once and a scale read from the environment, the host
 * parameter numbers to automate, and RandomHost, which drives a PluginInstance like an erratic
 * host. start() sizes the buffers and starts processing. runBlocks() then feeds random-sized
 * blocks of noise with random automation and reports the first failing result or non-finite
 * sample. peakAfterTail() turns bypass off, feeds silence for the tail plus half a second, and
 * returns the loudest sample of the final tenth of a second.
 */
#include "StressSupport.h"

#include "HostTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Steinberg;

namespace stresstest
{

unsigned seed()
{
    // Initialised once per process, so every test shares one seed and it is printed once. An unset
    // or empty variable keeps the default, "random" draws from random_device, and anything else is
    // parsed as decimal, with non-numeric text giving 0.
    static const unsigned value = []
    {
        // Fixed unless asked otherwise, so that CI runs the same sessions every time.
        unsigned chosen = 20261212;
        if (const auto* text = std::getenv ("TESSALUMEN_STRESS_SEED"); text != nullptr && *text != '\0')
            chosen = std::string_view (text) == "random"
                         ? std::random_device{}()
                         : static_cast<unsigned> (std::strtoul (text, nullptr, 10));
        std::printf ("stress seed %u (TESSALUMEN_STRESS_SEED=%u repeats this run)\n", chosen, chosen);
        std::fflush (stdout);
        return chosen;
    }();
    return value;
}

int scale()
{
    if (const auto* text = std::getenv ("TESSALUMEN_STRESS_SCALE"); text != nullptr && *text != '\0')
        return std::max (1, std::atoi (text));
    return 1;
}

std::array<Vst::ParamID, 7> hostParameters()
{
    return {hosttest::parameterNumber ("preDelay"),
            hosttest::parameterNumber ("lowCut"),
            hosttest::parameterNumber ("filterFreq"),
            hosttest::parameterNumber ("filterGain"),
            hosttest::parameterNumber ("wetDry"),
            hosttest::parameterNumber ("reverbType"),
            hosttest::bypassNumber};
}

// Checks only the first numSamples of each channel and describes the first non-finite sample it
// finds; an empty string means all were finite.
std::string firstNonFinite (const vst3host::AudioBuffer& buffer, int numSamples)
{
    for (int c = 0; c < buffer.numChannels(); ++c)
    {
        const auto samples = buffer.channel (c);
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (samples[static_cast<std::size_t> (i)]))
                return "channel " + std::to_string (c) + " sample " + std::to_string (i) + " is " +
                       std::to_string (samples[static_cast<std::size_t> (i)]);
    }
    return {};
}

// Holds the plug-in and the generator by reference, so both must outlive the RandomHost.
RandomHost::RandomHost (vst3host::PluginInstance& pluginToDrive, std::mt19937& generator, int numChannels)
    : plugin (pluginToDrive)
    , random (generator)
    , channels (numChannels)
{
}

void RandomHost::start (double sampleRate, int maxBlockSize)
{
    rate = sampleRate;
    maxBlock = maxBlockSize;
    // Room for blocks of up to twice the announced maximum.
    const auto capacity = std::max (2 * maxBlock + 1, 256);
    input = vst3host::AudioBuffer (channels, capacity);
    output = vst3host::AudioBuffer (channels, capacity);
    plugin.startProcessing (rate, maxBlock);
}

void RandomHost::stop()
{
    plugin.stopProcessing();
}

void RandomHost::fillInput (int numSamples)
{
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    // Mostly moderate levels, sometimes silence, sometimes a full-scale burst.
    const auto kind = std::uniform_int_distribution<int> (0, 9) (random);
    // Kind 0 (one draw in ten) gives silence, kind 1 gives full scale, and the other eight give
    // 0.25.
    const auto level = kind == 0 ? 0.0f : (kind == 1 ? 1.0f : 0.25f);

    for (int c = 0; c < channels; ++c)
    {
        auto samples = input.channel (c);
        for (int i = 0; i < numSamples; ++i)
            samples[static_cast<std::size_t> (i)] = level * noise (random);
    }
}

// Up to three points per parameter, in increasing sample order as VST3 asks;
// bypass mostly stays off so that the effect itself gets exercised.
void RandomHost::addRandomChanges (int numSamples)
{
    changes.clear();
    std::uniform_real_distribution<double> value (0.0, 1.0);
    std::uniform_int_distribution<int> pointCount (0, 3);
    // A zero-sample block gives the range 0 to 0 rather than an invalid one.
    std::uniform_int_distribution<int> offset (0, std::max (0, numSamples - 1));
    const auto parameters = hostParameters();

    for (const auto id : parameters)
    {
        // Each parameter is changed in about one block in four.
        if (std::uniform_int_distribution<int> (0, 3) (random) != 0)
            continue;

        // Three compare-and-swaps sort the three offsets, so the points added below never go
        // backwards; equal offsets can still occur.
        auto first = offset (random), second = offset (random), third = offset (random);
        if (first > second)
            std::swap (first, second);
        if (second > third)
            std::swap (second, third);
        if (first > second)
            std::swap (first, second);
        const std::array<int, 3> offsets{first, second, third};
        // Takes 0 to 3 points, using the first count sorted offsets.
        const auto count = pointCount (random);

        for (int p = 0; p < count; ++p)
        {
            const auto normalised =
                id == hosttest::bypassNumber ? (value (random) < 0.2 ? 1.0 : 0.0) : value (random);
            changes.add (id, offsets[static_cast<std::size_t> (p)], normalised);
        }
    }
}

std::string RandomHost::runBlocks (int count)
{
    // Block sizes: anything up to the maximum, now and then 0 or more than announced.
    std::uniform_int_distribution<int> within (1, maxBlock);
    std::uniform_int_distribution<int> beyond (maxBlock + 1, 2 * maxBlock + 1);
    std::uniform_int_distribution<int> kind (0, 19);

    for (int block = 0; block < count; ++block)
    {
        const auto choice = kind (random);
        // Choice 0 (one in twenty) gives an empty block, choice 1 a block beyond the maximum, and
        // the rest 1 to maxBlock samples.
        const auto numSamples = choice == 0 ? 0 : (choice == 1 ? beyond (random) : within (random));

        fillInput (numSamples);
        addRandomChanges (numSamples);

        // Returns at the first failing block and leaves the remaining blocks unrun; an empty
        // string means every block passed.
        if (const auto result = plugin.process (input, output, numSamples, &changes); result != kResultOk)
            return "process returned " + std::to_string (result) + " for a block of " +
                   std::to_string (numSamples);

        if (auto fault = firstNonFinite (output, numSamples); ! fault.empty())
            return "block " + std::to_string (block) + " of " + std::to_string (numSamples) + " samples at " +
                   std::to_string (rate) + " Hz: " + fault;
    }
    return {};
}

float RandomHost::peakAfterTail()
{
    changes.clear();
    // Only the first block carries the bypass-off point, because changes is cleared after each
    // call.
    changes.add (hosttest::bypassNumber, 0, 0.0);
    input.clear();

    // At 48000 Hz with a 96000-sample tail, total is 120000, and only samples from 115200 on count
    // toward the peak.
    const auto margin = static_cast<long> (0.5 * rate);
    const auto lastStretch = static_cast<long> (0.1 * rate);
    const auto total = static_cast<long> (plugin.tailSamples()) + margin;
    float peak = 0.0f;

    // Tiny maxima would take hundreds of thousands of calls to cover the tail;
    // such a host gets blocks beyond its maximum, which the plug-in must take anyway.
    const auto blockSize = std::max (maxBlock, 256);

    for (long done = 0; done < total;)
    {
        const auto numSamples = static_cast<int> (std::min<long> (blockSize, total - done));
        plugin.process (input, output, numSamples, &changes);
        changes.clear();

        for (int c = 0; c < channels; ++c)
        {
            const auto samples = output.channel (c);
            for (int i = 0; i < numSamples; ++i)
            {
                // Written so that a NaN becomes the peak instead of being skipped.
                const auto magnitude = std::abs (samples[static_cast<std::size_t> (i)]);
                if (done + i >= total - lastStretch && ! (magnitude <= peak))
                    peak = magnitude;
            }
        }
        done += numSamples;
    }
    return peak;
}

} // namespace stresstest

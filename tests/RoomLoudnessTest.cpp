#include <gtest/gtest.h>

#include "ImpulseResponseBank.h"
#include "ImpulseResponseLoader.h"
#include "LoudnessMeter.h"
#include "NoiseSignal.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "ProcessorSetup.h"

#include <complex>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <random>
#include <string>

namespace
{
constexpr double noiseSeconds = 12.0;
constexpr double measuredSeconds = 6.0; // the last of the noise, once the rooms have built up

// The processor as the loudness of its rooms is compared: in stereo, fully
// wet, without pre-delay, the low cut at its lowest and the shelf flat.
struct WetRoom
{
    WetRoom (int room, double sampleRate)
    {
        processortest::prepareInAndOut (processor, 2, sampleRate, blockSize);
        set (ParameterIds::wetDry, 100.0f);
        set (ParameterIds::preDelay, 0.0f);
        set (ParameterIds::lowCut, 20.0f);
        set (ParameterIds::filterGain, 0.0f);
        set (ParameterIds::reverbType, (float) room);
    }

    void set (const char* id, float plain) { processortest::setPlain (processor, id, plain); }

    // The input on both channels.
    std::vector<std::vector<float>> run (const std::vector<float>& input)
    {
        std::vector<std::vector<float>> out (2, std::vector<float> (input.size()));
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            const auto n = (int) std::min ((size_t) blockSize, input.size() - start);
            buffer.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (input.data() + start, n, buffer.getWritePointer (ch));
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (buffer.getReadPointer (ch), n, out[(size_t) ch].data() + start);
        }
        return out;
    }

    static constexpr int blockSize = 4096;
    TessalumenAudioProcessor processor;
};

// The share of a room's energy that arrives after the measurement has
// started: stationary noise through the room reaches its full level only once
// it has run for the whole response, and at the start of the measured
// stretch it lacks this share.
double energyShareAfter (int room, double rate, double seconds)
{
    const auto h = ImpulseResponseBank::responseAt (room, rate);
    const auto from = std::min (h.size(), (size_t) (seconds * rate));
    const auto square = [] (double sum, float x) { return sum + (double) x * x; };
    return std::accumulate (h.begin() + (long) from, h.end(), 0.0, square) /
           std::accumulate (h.begin(), h.end(), 0.0, square);
}

// Pink sound made of tones: 100 sines, 10 per octave from 20 Hz to 18 kHz,
// of equal amplitude and seeded phases. It is the same sound at every rate,
// sample for sample in time, and holds nothing that 44.1 kHz cannot carry.
std::vector<float> pinkTones (double rate, double seconds)
{
    constexpr int count = 100;
    std::mt19937 rng (3);
    std::uniform_real_distribution<double> phase (0.0, 2.0 * std::numbers::pi);
    std::vector<double> x ((size_t) (seconds * rate), 0.0);
    for (int k = 0; k < count; ++k)
    {
        const auto frequency = 20.0 * std::pow (900.0, k / (count - 1.0));
        // A rotating phasor: one complex multiplication a sample.
        auto value = std::polar (0.014, phase (rng));
        const auto step = std::polar (1.0, 2.0 * std::numbers::pi * frequency / rate);
        for (auto& v : x)
        {
            v += value.imag();
            value *= step;
        }
    }
    return std::vector<float> (x.begin(), x.end());
}

struct RoomLevel
{
    double input, output; // LKFS
};

// Pink noise through a room, its loudness read on the last seconds of noise.
RoomLevel pinkNoiseThrough (int room, double rate)
{
    const auto input = pinkNoiseSamples ((size_t) (noiseSeconds * rate), 5, 0.05);
    const auto from = input.size() - (size_t) (measuredSeconds * rate);
    const auto output = WetRoom (room, rate).run (input);
    return {loudness::integratedLoudness ({input, input}, rate, from),
            loudness::integratedLoudness (output, rate, from)};
}
} // namespace

// Pink noise, a stand-in for music's long-term spectrum, comes out of every
// room about equally loud, so that a change of room does not change the level.
TEST (RoomLoudness, PinkNoiseIsEquallyLoudInEveryRoom)
{
    std::vector<double> levels;
    for (int room = 0; room < ImpulseResponseBank::numEngines; ++room)
    {
        // Lacking less than a thousandth, the first blocks measured are
        // within 0.005 dB of the stationary level.
        const auto lacking = energyShareAfter (room, 48000.0, noiseSeconds - measuredSeconds);
        ASSERT_LT (lacking, 1e-3) << "room " << room << " has not built up when the measurement starts";
        const auto level = pinkNoiseThrough (room, 48000.0);
        const auto after =
            lacking > 0.0 ? juce::String (10.0 * std::log10 (lacking), 1) + " dB" : juce::String ("none");
        std::printf ("room %d (%s): %.2f LKFS, %+.2f LU from the input; energy after %.0f s: %s\n", room,
                     reverbTypeNames()[room].toRawUTF8(), level.output, level.output - level.input,
                     noiseSeconds - measuredSeconds, after.toRawUTF8());
        levels.push_back (level.output);
    }

    const auto mean = std::accumulate (levels.begin(), levels.end(), 0.0) / (double) levels.size();
    const auto [quietest, loudest] = std::minmax_element (levels.begin(), levels.end());
    std::printf ("mean %.2f LKFS, from %+.2f to %+.2f LU around it\n", mean, *quietest - mean,
                 *loudest - mean);
    for (size_t room = 0; room < levels.size(); ++room)
        EXPECT_NEAR (levels[room], mean, 1.0) << "room " << room;
}

// The whole wet path, its two fixed filters and the room resampled to the
// host's rate, keeps the loudness of broadband sound at every rate; the bank's
// own test holds a single tone's level to 0.5 dB and the bands' shape
// relative to 1 kHz. The tones measure the same sound on the same stretch of
// time at every rate, so what is left between the rates is the path's own
// doing and the meter's (0.005 dB).
TEST (RoomLoudness, ARoomIsEquallyLoudAtEveryRate)
{
    constexpr int room = 1; // the longest
    const auto loudnessAt = [] (double rate)
    {
        const auto input = pinkTones (rate, noiseSeconds);
        const auto output = WetRoom (room, rate).run (input);
        return loudness::integratedLoudness (output, rate, input.size() - (size_t) (measuredSeconds * rate));
    };
    const auto at48k = loudnessAt (48000.0);
    for (const auto rate : {44100.0, 96000.0})
    {
        const auto level = loudnessAt (rate);
        std::printf ("room %d at %.0f Hz: %.3f LKFS, %+.3f LU from 48 kHz\n", room, rate, level,
                     level - at48k);
        EXPECT_NEAR (level, at48k, 0.02) << rate;
    }
}

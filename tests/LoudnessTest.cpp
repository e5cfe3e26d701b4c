#include <gtest/gtest.h>

#include "ImpulseResponseBank.h"
#include "ImpulseResponseLoader.h"
#include "LoudnessMeter.h"
#include "NoiseSignal.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <complex>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>

namespace
{
double tabulatedGainDb (double frequency)
{
    return 20.0 * std::log10 (loudness::tabulatedShelf.magnitude (frequency, 48000.0) *
                              loudness::tabulatedHighPass.magnitude (frequency, 48000.0));
}

struct Segment
{
    double dbfs; // the sine's peak
    double seconds;
};

struct MeterCase
{
    const char* name;
    double rate;
    double frequency;
    bool bothChannels; // otherwise the left one alone, the right silent
    std::vector<Segment> segments;
    double expected; // LKFS
    double tolerance;
};

// The level steps at the segments' boundaries; the phase runs on.
std::vector<float> sineSegments (const MeterCase& c)
{
    std::vector<float> x;
    double phase = 0.0;
    for (const auto& s : c.segments)
    {
        const auto amplitude = std::pow (10.0, s.dbfs / 20.0);
        for (auto i = std::lround (s.seconds * c.rate); i > 0; --i)
        {
            x.push_back ((float) (amplitude * std::sin (phase)));
            phase = std::fmod (phase + 2.0 * std::numbers::pi * c.frequency / c.rate, 2.0 * std::numbers::pi);
        }
    }
    return x;
}

// The standard's own calibration (a 997 Hz sine at full scale in one channel
// reads -3.01 LKFS), EBU Tech 3341's stereo 1 kHz cases, whose quiet parts the
// gates must drop, and tones at other rates, which must read what the
// tabulated 48 kHz stages make of them.
const MeterCase meterCases[] = {
    {"997HzFullScaleInOneChannel", 48000.0, 997.0, false, {{0.0, 10.0}}, -3.01, 0.005},
    {"1kHzAtMinus20InOneChannel", 48000.0, 1000.0, false, {{-20.0, 10.0}}, -23.01, 0.01},
    {"Ebu3341Case1", 48000.0, 1000.0, true, {{-23.0, 20.0}}, -23.0, 0.02},
    {"Ebu3341Case3RelativeGate",
     48000.0,
     1000.0,
     true,
     {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}},
     -23.0,
     0.1},
    {"Ebu3341Case4BothGates",
     48000.0,
     1000.0,
     true,
     {{-72.0, 10.0}, {-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}, {-72.0, 10.0}},
     -23.0,
     0.1},
    {"997HzAt44100", 44100.0, 997.0, false, {{0.0, 10.0}}, -3.01, 0.01},
    {"997HzAt96000", 96000.0, 997.0, false, {{0.0, 10.0}}, -3.01, 0.01},
    {"10kHzAt44100",
     44100.0,
     10000.0,
     false,
     {{0.0, 10.0}},
     -3.01 + tabulatedGainDb (10000.0) - tabulatedGainDb (997.0),
     0.01},
    {"10kHzAt96000",
     96000.0,
     10000.0,
     false,
     {{0.0, 10.0}},
     -3.01 + tabulatedGainDb (10000.0) - tabulatedGainDb (997.0),
     0.01},
    {"50HzAt96000",
     96000.0,
     50.0,
     false,
     {{0.0, 10.0}},
     -3.01 + tabulatedGainDb (50.0) - tabulatedGainDb (997.0),
     0.01},
};
} // namespace

// The stages designed for any rate give back the standard's table at 48 kHz.
TEST (LoudnessMeter, TheDesignedStagesAreTheTabulatedOnesAt48kHz)
{
    const auto compare = [] (const loudness::Biquad& designed, const loudness::Biquad& table)
    {
        EXPECT_NEAR (designed.b0, table.b0, 1e-9);
        EXPECT_NEAR (designed.b1, table.b1, 1e-9);
        EXPECT_NEAR (designed.b2, table.b2, 1e-9);
        EXPECT_NEAR (designed.a1, table.a1, 1e-9);
        EXPECT_NEAR (designed.a2, table.a2, 1e-9);
    };
    compare (loudness::shelfAt (48000.0), loudness::tabulatedShelf);
    compare (loudness::highPassAt (48000.0), loudness::tabulatedHighPass);
}

TEST (LoudnessMeter, ReadsTheCalibrationSignals)
{
    for (const auto& c : meterCases)
    {
        const auto sine = sineSegments (c);
        const std::vector<std::vector<float>> channels{
            sine, c.bothChannels ? sine : std::vector<float> (sine.size())};
        const auto measured = loudness::integratedLoudness (channels, c.rate);
        EXPECT_NEAR (measured, c.expected, c.tolerance) << c.name;
        std::printf ("%-28s %8.3f LKFS (expected %.3f)\n", c.name, measured, c.expected);
    }
}

// Equal power in every octave, and the same power per octave at every rate:
// the octaves' mean squares, from one long transform (Parseval), within
// 0.3 dB of one level. Bands that reach past 0.45 of a rate are left out.
TEST (PinkNoise, HasEqualPowerInEveryOctaveAtEveryRate)
{
    constexpr int order = 22;
    constexpr int size = 1 << order;
    std::vector<std::pair<std::string, double>> levels; // band, dB
    for (const auto rate : {44100.0, 48000.0, 96000.0})
    {
        auto x = pinkNoiseSamples ((size_t) size, 11, 0.05);
        x.resize (2 * (size_t) size, 0.0f);
        juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (x.data(), true);
        for (double centre = 31.25; centre * std::sqrt (2.0) < 0.45 * rate; centre *= 2.0)
        {
            double sum = 0.0;
            for (auto k = (int) std::ceil (centre / std::sqrt (2.0) * size / rate);
                 k < centre * std::sqrt (2.0) * size / rate; ++k)
                sum += (double) x[(size_t) k] * x[(size_t) k];
            levels.emplace_back (std::to_string ((int) centre) + " Hz at " + std::to_string ((int) rate),
                                 10.0 * std::log10 (2.0 * sum / ((double) size * size)));
        }
    }

    const auto mean = std::accumulate (levels.begin(), levels.end(), 0.0,
                                       [] (double s, const auto& l) { return s + l.second; }) /
                      (double) levels.size();
    double furthest = 0.0;
    for (const auto& [band, level] : levels)
    {
        EXPECT_NEAR (level, mean, 0.3) << band;
        furthest = std::max (furthest, std::abs (level - mean));
    }
    std::printf ("pink noise: %.2f dB per octave, every octave at every rate within %.2f dB\n", mean,
                 furthest);
}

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
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);
        processor.prepareToPlay (sampleRate, blockSize);
        set (ParameterIds::wetDry, 100.0f);
        set (ParameterIds::preDelay, 0.0f);
        set (ParameterIds::lowCut, 20.0f);
        set (ParameterIds::filterGain, 0.0f);
        set (ParameterIds::reverbType, (float) room);
    }

    void set (const char* id, float plain)
    {
        auto* p = processor.getParameterState().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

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

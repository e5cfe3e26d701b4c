#include <gtest/gtest.h>

#include "LoudnessMeter.h"
#include "NoiseSignal.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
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

#include <gtest/gtest.h>

#include "DecayAnalysis.h"
#include "EchoDensity.h"
#include "TailPeriodicity.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;

std::size_t samplesIn (double seconds)
{
    return static_cast<std::size_t> (seconds * sampleRate);
}

// Amplitude of an exponential decay after `seconds`, falling 60 dB in t60.
double decayGain (double seconds, double t60)
{
    return std::pow (10.0, -3.0 * seconds / t60);
}

// White Gaussian noise decaying with the given T60, the same for the same seed.
std::vector<double> decayingNoise (double seconds, double t60, unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<double> gaussian;
    std::vector<double> noise (samplesIn (seconds));
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = gaussian (random) * decayGain (static_cast<double> (i) / sampleRate, t60);
    return noise;
}

// Reflections as a room's image sources give them: each sample carries a
// Gaussian reflection with a probability that grows as t^2 and reaches 1
// (every sample, Gaussian noise) at fullAt, and is zero otherwise.
std::vector<double> growingReflections (double seconds, double fullAt, double t60, unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<double> gaussian;
    std::uniform_real_distribution<double> uniform;
    std::vector<double> signal (samplesIn (seconds));
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        const double occupancy = std::min (1.0, (t / fullAt) * (t / fullAt));
        const double reflection = gaussian (random);
        if (uniform (random) < occupancy)
            signal[i] = reflection * decayGain (t, t60);
    }
    return signal;
}

// Echo density of samples that are Gaussian with probability p and zero
// otherwise: their deviation is sqrt p times the Gaussian's, and a fraction
// p erfc (sqrt (p / 2)) of them lies beyond it.
double expectedEchoDensity (double occupancy)
{
    return occupancy * std::erfc (std::sqrt (occupancy / 2.0)) / std::erfc (1.0 / std::numbers::sqrt2);
}

// A broadband pulse every `period` seconds whose train carries levelDb of the
// tail's energy over the same time: flutter between two parallel walls.
void addFlutter (std::vector<double>& tail, double period, double levelDb, double t60)
{
    const double energyRatio = std::pow (10.0, levelDb / 10.0);
    for (double t = 0.0; samplesIn (t) < tail.size(); t += period)
        tail[samplesIn (t)] += decayGain (t, t60) * std::sqrt (energyRatio * period * sampleRate);
}
} // namespace

TEST (TailTexture, GaussianNoiseIsDenseFromTheStart)
{
    struct Case
    {
        const char* name;
        std::vector<double> signal;
    };
    std::vector<double> endingInSilence = decayingNoise (1.5, 1.0, 3);
    endingInSilence.resize (samplesIn (2.0), 0.0);
    const std::vector<Case> cases{{"steady", decayingNoise (2.0, 1.0e9, 1)},
                                  {"decaying", decayingNoise (2.0, 1.5, 2)},
                                  {"ending in digital silence", endingInSilence}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto profile = iranalysis::echoDensityProfile (c.signal, 0, sampleRate);
        ASSERT_GT (profile.size(), 900u);
        double mean = 0.0;
        for (double density : profile)
            mean += density / static_cast<double> (profile.size());
        EXPECT_NEAR (mean, 1.0, 0.02);
        for (double t : {0.0, 0.1, 0.5, 0.9})
            EXPECT_NEAR (iranalysis::echoDensityAt (profile, t), 1.0, 0.07) << t << " s";
        EXPECT_DOUBLE_EQ (iranalysis::secondsUntilDense (profile), 0.0);
    }
}

TEST (TailTexture, EchoDensityOfReflectionsGrowingAsTimeSquaredFollowsTheirOccupancy)
{
    constexpr double fullAt = 0.3;
    const auto profile =
        iranalysis::echoDensityProfile (growingReflections (1.0, fullAt, 2.0, 4), 0, sampleRate);
    for (double t : {0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.4, 0.8})
    {
        const double occupancy = std::min (1.0, (t / fullAt) * (t / fullAt));
        // 0.07: the averaged density of dense noise spreads by about 0.02.
        EXPECT_NEAR (iranalysis::echoDensityAt (profile, t), expectedEchoDensity (occupancy), 0.07)
            << t << " s";
    }
    // The expected density passes 0.9 at an occupancy of 0.72.
    EXPECT_NEAR (iranalysis::secondsUntilDense (profile), fullAt * std::sqrt (0.72), 0.03);
}

TEST (TailTexture, NoiseTailsAreBelowThePeriodicityThresholdAndFlutterAboveIt)
{
    constexpr double t60 = 1.5;
    for (unsigned seed : {5u, 6u, 7u})
    {
        const auto noise = iranalysis::tailPeriodicity (decayingNoise (1.5, t60, seed), 0, sampleRate, 0.0);
        EXPECT_LT (noise.value, iranalysis::maxNoiseLikePeriodicity) << "seed " << seed;
    }

    // Flutter carrying a tenth of the tail's energy, which the measure tells
    // from noise at periods from 5 ms on (see the calibration in TailPeriodicity.h).
    constexpr double flutterLevelDb = -10.0;
    for (double period : {0.007, 0.031, 0.113})
    {
        SCOPED_TRACE (testing::Message() << period * 1000.0 << " ms");
        std::vector<double> tail = decayingNoise (1.5, t60, 8);
        addFlutter (tail, period, flutterLevelDb, t60);
        const auto measured = iranalysis::tailPeriodicity (tail, 0, sampleRate, 0.0);
        EXPECT_GT (measured.value, iranalysis::maxNoiseLikePeriodicity);
        EXPECT_NEAR (measured.periodSeconds, period, 0.02 * period);
    }
}

TEST (TailTexture, StrictlyPeriodicPulseTrainIsFullyPeriodic)
{
    std::vector<double> pulses (samplesIn (1.5), 0.0);
    addFlutter (pulses, 0.023, 0.0, 1.5);
    const auto measured = iranalysis::tailPeriodicity (pulses, 0, sampleRate, 0.0);
    EXPECT_GT (measured.value, 0.95);
    EXPECT_NEAR (measured.periodSeconds, 0.023, 0.0005);
}

TEST (TailTexture, AnalysisJudgesTheTailFromTheTimeItBecomesDense)
{
    constexpr double t60 = 1.5;
    std::vector<double> response (samplesIn (0.01), 0.0);
    response.push_back (30.0); // the direct sound, 10 ms in, louder than any flutter pulse
    const std::vector<double> room = growingReflections (2.0, 0.15, t60, 9);
    response.insert (response.end(), room.begin() + 1, room.end());

    std::vector<double> withFlutter = response;
    std::vector<double> flutter (room.size(), 0.0);
    addFlutter (flutter, 0.041, -10.0, t60);
    // The flutter sets in when the reflections fill every sample.
    for (std::size_t i = samplesIn (0.15); i < flutter.size(); ++i)
        withFlutter[samplesIn (0.01) + i] += flutter[i];

    const auto clean = iranalysis::analyseImpulse (response, sampleRate);
    EXPECT_EQ (clean.onset, samplesIn (0.01));
    EXPECT_NEAR (clean.denseAfterSeconds, 0.15 * std::sqrt (0.72), 0.02);
    EXPECT_DOUBLE_EQ (clean.periodicity.startSeconds, clean.denseAfterSeconds);
    EXPECT_LT (clean.periodicity.value, iranalysis::maxNoiseLikePeriodicity);

    const auto fluttering = iranalysis::analyseImpulse (withFlutter, sampleRate);
    EXPECT_GT (fluttering.periodicity.value, iranalysis::maxNoiseLikePeriodicity);
    EXPECT_NEAR (fluttering.periodicity.periodSeconds, 0.041, 0.001);
}

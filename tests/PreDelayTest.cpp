#include <gtest/gtest.h>

#include "NoiseSignal.h"
#include "PreDelay.h"

#include <cmath>

namespace
{
void prepare (PreDelay& preDelay, double fs, int blockSize, int channels)
{
    preDelay.prepare ({fs, (juce::uint32) blockSize, (juce::uint32) channels});
}

// Runs a long signal through the pre-delay in host-sized blocks that refer to
// the signal's own storage, so the output replaces the input in place.
void processInBlocks (PreDelay& preDelay, juce::AudioBuffer<float>& signal, int start, int length,
                      int blockSize)
{
    for (int offset = 0; offset < length; offset += blockSize)
    {
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(),
                                        start + offset, std::min (blockSize, length - offset));
        preDelay.process (block);
    }
}

int glideFrames (double fs)
{
    return (int) std::floor (0.1 * fs);
}

// Right after preparing there is nothing to glide from: the first block is
// already delayed by the requested time.
TEST (PreDelay, DelaysByWholeSamplesExactlyFromTheFirstBlock)
{
    PreDelay preDelay;
    prepare (preDelay, 48000, 512, 2);
    preDelay.setDelayMs (10.0f);

    const auto input = noise (2, 12000, 1);
    auto output = input;
    processInBlocks (preDelay, output, 0, output.getNumSamples(), 512);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), i < 480 ? 0.0f : input.getSample (ch, i - 480))
                << "channel " << ch << ", sample " << i;
}

TEST (PreDelay, PassesTheInputThroughAtZeroMilliseconds)
{
    PreDelay preDelay;
    prepare (preDelay, 44100, 256, 2);
    preDelay.setDelayMs (0.0f);

    const auto input = noise (2, 4096, 2);
    auto output = input;
    processInBlocks (preDelay, output, 0, output.getNumSamples(), 256);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i))
                << "channel " << ch << ", sample " << i;
}

struct FractionalCase
{
    double fs;
    float milliseconds;
    double delaySamples;
};

void PrintTo (const FractionalCase& c, std::ostream* os)
{
    *os << c.milliseconds << " ms at " << c.fs << " Hz";
}

struct FractionalDelay : ::testing::TestWithParam<FractionalCase>
{
};

// A 1 kHz sine shifted analytically by the fractional delay is the truth; the
// interpolation error at that frequency is far below the difference that a
// delay off by even a twentieth of a sample makes.
TEST_P (FractionalDelay, MatchesTheSineShiftedByTheSameAmount)
{
    const auto c = GetParam();
    const auto w = juce::MathConstants<double>::twoPi * 1000.0 / c.fs;
    const auto phase = 0.3;
    const auto length = glideFrames (c.fs) + 2000;

    juce::AudioBuffer<float> signal (1, length);
    for (int i = 0; i < length; ++i)
        signal.setSample (0, i, (float) std::sin (w * i + phase));

    PreDelay preDelay;
    prepare (preDelay, c.fs, 128, 1);
    preDelay.setDelayMs (c.milliseconds);
    processInBlocks (preDelay, signal, 0, length, 128);

    for (int i = glideFrames (c.fs); i < length; ++i)
        ASSERT_NEAR (signal.getSample (0, i), std::sin (w * (i - c.delaySamples) + phase), 2.0e-5)
            << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (PreDelay, FractionalDelay,
                          ::testing::Values (FractionalCase{44100, 0.5f, 22.05},
                                             FractionalCase{48000, 0.015625f, 0.75},
                                             FractionalCase{48000, 0.03125f, 1.5},
                                             FractionalCase{48000, 0.0625f, 3.0}));

struct GlideCase
{
    int channels;
    int blockSize;
};

void PrintTo (const GlideCase& c, std::ostream* os)
{
    *os << c.channels << " ch, blocks of " << c.blockSize;
}

struct Glide : ::testing::TestWithParam<GlideCase>
{
};

// The input is a ramp whose value is its own frame index; the third-order
// interpolation reproduces a ramp exactly, so each output frame reveals the
// delay it was read with: delay = frame - output. From rest, the glide
// follows the cubic 3 t^2 - 2 t^3 for exactly a tenth of a second: it leaves
// and arrives at rest, with no jump anywhere.
TEST_P (Glide, FollowsASmoothCubicForExactlyATenthOfASecond)
{
    const auto [channels, blockSize] = GetParam();
    constexpr int segment = 6000;
    constexpr int steps = 4800;
    constexpr double startDelay = 480.0, endDelay = 4800.0;

    juce::AudioBuffer<float> signal (channels, 2 * segment);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.setSample (ch, i, (float) i);

    PreDelay preDelay;
    prepare (preDelay, 48000, blockSize, channels);
    preDelay.setDelayMs (10.0f);
    processInBlocks (preDelay, signal, 0, segment, blockSize);
    preDelay.setDelayMs (100.0f);
    processInBlocks (preDelay, signal, segment, segment, blockSize);

    auto delayAt = [&] (int frame, int ch) { return (double) frame - signal.getSample (ch, frame); };

    ASSERT_EQ (delayAt (segment - 1, 0), startDelay);
    // The fastest step of the cubic, 1.5 times the mean, and float rounding
    // of frame numbers near 12000 (a thousandth of a sample).
    const auto fastest = 1.5 * (endDelay - startDelay) / steps;
    for (int k = 0; k < segment; ++k)
    {
        const auto frame = segment + k;
        const auto delay = delayAt (frame, 0);
        const auto t = std::min (1.0, (k + 1) / (double) steps);
        ASSERT_NEAR (delay, startDelay + (endDelay - startDelay) * (3.0 * t * t - 2.0 * t * t * t), 2e-3)
            << "frame " << k << " of the glide";
        ASSERT_LE (delay - delayAt (frame - 1, 0), fastest + 2e-3) << "frame " << k << " of the glide";
        if (k >= steps - 1)
        {
            ASSERT_EQ (delay, endDelay) << "frame " << k << " after the glide";
        }

        for (int ch = 1; ch < channels; ++ch)
            ASSERT_EQ (signal.getSample (ch, frame), signal.getSample (0, frame))
                << "frame " << k << " of the glide";
    }
}

INSTANTIATE_TEST_SUITE_P (PreDelay, Glide,
                          ::testing::Values (GlideCase{1, 512}, GlideCase{2, 512}, GlideCase{2, 1},
                                             GlideCase{2, 37}, GlideCase{2, 4096}, GlideCase{1, 37}));

TEST (PreDelay, EmptyBlockTakesOverTheTargetAndNothingElse)
{
    PreDelay withEmptyBlocks, reference;
    for (auto* p : {&withEmptyBlocks, &reference})
    {
        prepare (*p, 48000, 512, 2);
        p->setDelayMs (10.0f);
    }

    // Nothing is stored yet, so the delay starts where it is asked to be.
    juce::AudioBuffer<float> empty (2, 0);
    withEmptyBlocks.process (empty);
    EXPECT_EQ (withEmptyBlocks.delayGlide.target(), 480.0f);
    EXPECT_EQ (withEmptyBlocks.delayGlide.current(), 480.0f);

    auto a = noise (2, 1024, 4);
    auto b = a;
    for (int half = 0; half < 2; ++half)
    {
        juce::AudioBuffer<float> blockA (a.getArrayOfWritePointers(), 2, half * 512, 512);
        juce::AudioBuffer<float> blockB (b.getArrayOfWritePointers(), 2, half * 512, 512);
        withEmptyBlocks.process (blockA);
        withEmptyBlocks.process (empty);
        reference.process (blockB);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channel " << ch << ", sample " << i;
}

TEST (PreDelay, ClampsRequestsToHalfASecond)
{
    struct Case
    {
        float milliseconds, targetSamples;
    };
    const Case cases[] = {{100.0f, 4800.0f}, {500.0f, 24000.0f}, {1000.0f, 24000.0f}, {-5.0f, 0.0f}};

    PreDelay preDelay;
    prepare (preDelay, 48000, 512, 1);
    for (const auto& c : cases)
    {
        preDelay.setDelayMs (c.milliseconds);
        EXPECT_EQ (preDelay.targetDelaySamples.load(), c.targetSamples) << c.milliseconds << " ms";
    }
}

TEST (PreDelay, HoldsAnImpulseForTheLongestDelay)
{
    PreDelay preDelay;
    prepare (preDelay, 48000, 512, 1);
    preDelay.setDelayMs (1000.0f);

    constexpr int impulseAt = 6000;
    juce::AudioBuffer<float> signal (1, impulseAt + 24000 + 1000);
    signal.clear();
    signal.setSample (0, impulseAt, 1.0f);
    processInBlocks (preDelay, signal, 0, signal.getNumSamples(), 512);

    for (int i = impulseAt; i < signal.getNumSamples(); ++i)
        ASSERT_EQ (signal.getSample (0, i), i == impulseAt + 24000 ? 1.0f : 0.0f) << "sample " << i;
}

TEST (PreDelay, LeavesChannelsBeyondThePreparedOnesAlone)
{
    for (const auto prepared : {1, 2})
    {
        PreDelay preDelay;
        prepare (preDelay, 48000, 64, prepared);
        preDelay.setDelayMs (10.0f);

        const auto input = noise (prepared + 1, 6000, 8);
        auto output = input;
        processInBlocks (preDelay, output, 0, output.getNumSamples(), 64);

        for (int i = glideFrames (48000); i < output.getNumSamples(); ++i)
        {
            for (int ch = 0; ch < prepared; ++ch)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i - 480));
            ASSERT_EQ (output.getSample (prepared, i), input.getSample (prepared, i));
        }
    }
}

TEST (PreDelay, PrepareClearsTheSignal)
{
    PreDelay preDelay;
    prepare (preDelay, 48000, 512, 2);
    preDelay.setDelayMs (10.0f);
    auto earlier = noise (2, 8000, 6);
    processInBlocks (preDelay, earlier, 0, earlier.getNumSamples(), 512);

    prepare (preDelay, 48000, 512, 2);
    EXPECT_EQ (preDelay.delayGlide.current(), 0.0f);

    // Silence in: anything non-zero out would be the earlier signal.
    juce::AudioBuffer<float> silence (2, 6000);
    silence.clear();
    processInBlocks (preDelay, silence, 0, silence.getNumSamples(), 512);
    EXPECT_EQ (silence.getMagnitude (0, silence.getNumSamples()), 0.0f);
}
} // namespace

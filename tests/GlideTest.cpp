#include <gtest/gtest.h>

#include "GlidingBiquad.h"
#include "HighPassBiquad.h"
#include "HighShelfBiquad.h"
#include "NoiseSignal.h"
#include "ParameterGlide.h"

#include <cmath>

// From rest at the old value to rest at the new along a cubic; a new target
// mid-way leaves from where the value is, at the speed it has; the target is
// reached exactly at the end.
TEST (ParameterGlide, LeavesAndArrivesWithoutACornerAndLandsOnTheTarget)
{
    ParameterGlide glide;
    glide.prepare (100);
    glide.jumpTo (2.0f);
    EXPECT_FALSE (glide.isGliding());

    glide.setTarget (6.0f);
    EXPECT_NEAR (glide.advance (25), 2.0f + 4.0f * (3.0f / 16.0f - 2.0f / 64.0f), 1e-5f);
    EXPECT_NEAR (glide.advance (25), 4.0f, 1e-5f);
    glide.setTarget (6.0f); // the same target changes nothing
    EXPECT_EQ (glide.samplesToGo(), 50);

    // Retargeted at full speed: no jump in the value, nor in its speed.
    const auto before = glide.current();
    const auto speed = glide.advance (1) - before;
    glide.setTarget (10.0f);
    const auto after = glide.advance (1);
    EXPECT_NEAR (after - glide.current(), 0.0f, 1e-6f);
    EXPECT_NEAR (after - (before + speed), speed, 0.01f * speed);
    EXPECT_EQ (glide.advance (100), 10.0f);
    EXPECT_FALSE (glide.isGliding());
}

// A value automated in a ramp, a new target every block, follows it closely:
// never more than a glide's length behind, at every block size.
TEST (ParameterGlide, FollowsBlockByBlockAutomationWithinAGlide)
{
    for (const int block : {1, 32, 64, 512})
    {
        SCOPED_TRACE (block);
        constexpr int length = 1440, rampLength = 48000;
        ParameterGlide glide;
        glide.prepare (length);
        glide.jumpTo (0.0f);
        float largestLag = 0.0f;
        for (int start = 0; start < rampLength; start += block)
        {
            glide.setTarget ((float) (start + block) / rampLength);
            const auto value = glide.advance (block);
            largestLag = std::max (largestLag, (float) (start + block) / rampLength - value);
        }
        EXPECT_LT (largestLag * rampLength, (float) length);
    }
}

namespace
{
template <typename Biquad> void expectSameCoefficients (const Biquad& a, const Biquad& b)
{
    EXPECT_EQ (a.b0, b.b0);
    EXPECT_EQ (a.b1, b.b1);
    EXPECT_EQ (a.b2, b.b2);
    EXPECT_EQ (a.a1, b.a1);
    EXPECT_EQ (a.a2, b.a2);
}
} // namespace

// Swept back and forth across their whole ranges, retargeted mid-glide, both
// filters stay stable at every rate from 22.05 to 192 kHz, and every glide
// ends on exactly the coefficients of its target.
TEST (GlidingBiquad, StaysStableAndEndsOnTheTargetsCoefficients)
{
    for (const double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
    {
        SCOPED_TRACE (rate);
        HighPassBiquad lowCut;
        lowCut.sampleRate = rate;
        lowCut.q = 0.5f;
        lowCut.frequency = 20.0f;
        lowCut.updateCoefficients();
        HighShelfBiquad shelf;
        shelf.sampleRate = rate;
        shelf.q = 0.707f;
        shelf.frequency = 1000.0f;
        shelf.gainDb = -12.0f;
        shelf.updateCoefficients();
        GlidingBiquad<HighPassBiquad> lowCutGlide (lowCut);
        GlidingBiquad<HighShelfBiquad> shelfGlide (shelf);
        lowCutGlide.prepare (rate);
        shelfGlide.prepare (rate);

        const auto block = 256;
        auto signal = noise (2, block, 3);
        float loudest = 0.0f;
        bool high = false;
        for (int k = 0; k < 400; ++k)
        {
            // A new target every 2.7 ms to 16 ms, often in the middle of a glide.
            if (k % (1 + k % 7) == 0)
            {
                high = k % 2 == 0;
                lowCutGlide.setTarget (high ? 300.0f : 20.0f, 0.0f);
                shelfGlide.setTarget (high ? 20000.0f : 1000.0f, high ? 12.0f : -12.0f);
            }
            auto buffer = signal;
            lowCutGlide.process (buffer);
            shelfGlide.process (buffer);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                {
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
                    loudest = std::max (loudest, std::abs (buffer.getSample (ch, i)));
                }
        }
        EXPECT_LT (loudest, 20.0f); // unit noise, at most +12 dB of shelf and the filters' overshoot

        juce::AudioBuffer<float> rest (2, (int) rate);
        rest.clear();
        lowCutGlide.process (rest);
        shelfGlide.process (rest);
        EXPECT_FALSE (lowCutGlide.isGliding() || shelfGlide.isGliding());

        HighPassBiquad lowCutAtTarget = lowCut;
        lowCutAtTarget.updateCoefficients();
        HighShelfBiquad shelfAtTarget = shelf;
        shelfAtTarget.updateCoefficients();
        expectSameCoefficients (lowCut, lowCutAtTarget);
        expectSameCoefficients (shelf, shelfAtTarget);
        EXPECT_EQ (lowCut.frequency, high ? 300.0f : 20.0f);
        EXPECT_EQ (shelf.frequency, high ? 20000.0f : 1000.0f);
        EXPECT_EQ (shelf.gainDb, high ? 12.0f : -12.0f);
    }
}

/*
 * Tests three biquad tone filters against reference designs and textbook values: a high-pass run
 * in direct or transposed form, and a high shelf. ToneFilter sets up each filter and puts it
 * behind one process/state interface. measureGainDb feeds it a sine and recovers the steady-state
 * gain by quadrature projection, which the parameterised cases compare with CookbookBiquad's
 * designed gain. Further tests cover the angular frequency, the shelf at 0 dB, agreement of the
 * two high-pass forms across blocks, state kept through empty, mono and wider blocks, and shelf
 * stability with its corner at or above half the rate.
 */
#include <gtest/gtest.h>

#include "CookbookBiquad.h"
#include "HighPassBiquad.h"
#include "HighShelfBiquad.h"
#include "NoiseSignal.h"

#include <cmath>
#include <complex>

namespace
{
enum class Form
{
    highPassDirect,
    highPassTransposed,
    highShelf
};

// One of the three filters set up as its owner would, behind one interface.
struct ToneFilter
{
    // shelfGainDb only matters to the shelf, so the high-pass forms leave it at its default of 0
    // dB.
    ToneFilter (Form formToUse, double fs, float corner, float quality, float shelfGainDb = 0.0f)
        : form (formToUse)
    {
        // Both filters are set up whatever the form, though only one of them processes. Each
        // updateCoefficients call must come after its fields are set.
        highPass.sampleRate = shelf.sampleRate = fs;
        highPass.frequency = shelf.frequency = corner;
        highPass.q = shelf.q = quality;
        shelf.gainDb = shelfGainDb;
        highPass.updateCoefficients();
        shelf.updateCoefficients();
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        switch (form)
        {
            case Form::highPassDirect:
                highPass.processDirectForm (buffer);
                break;
            case Form::highPassTransposed:
                highPass.processTransposed (buffer);
                break;
            case Form::highShelf:
                shelf.processTransposed (buffer);
                break;
        }
    }

    std::vector<float> state() const
    {
        // Both high-pass forms share highPass's state. The result is ordered s1 of channels 0 and
        // 1, then s2 of channels 0 and 1, so indices 0 and 2 belong to channel 0.
        const auto& s1 = form == Form::highShelf ? shelf.s1 : highPass.s1;
        const auto& s2 = form == Form::highShelf ? shelf.s2 : highPass.s2;
        return {s1[0], s1[1], s2[0], s2[1]};
    }

    Form form;
    HighPassBiquad highPass;
    HighShelfBiquad shelf;
};

// Sends a sine burst through the filter, lets the transient die away, and
// measures the steady-state amplitude over whole periods by projecting the
// output onto sine and cosine. Both channels carry the burst; returns the gain
// of each in dB.
std::array<double, 2> measureGainDb (ToneFilter& filter, double frequency, double fs)
{
    // Half a second lets the transient die out, for example 24000 samples at 48 kHz. The window
    // spans ceil(frequency) whole periods, about one second: 60 Hz at 48 kHz gives 48000 samples,
    // and 3.75 Hz gives 4 periods, or 51200 samples.
    const auto settle = (int) (0.5 * fs);
    const auto periods = std::ceil (frequency);
    const auto window = (int) std::lround (periods * fs / frequency);
    const auto w = 2.0 * juce::MathConstants<double>::pi * frequency / fs;
    constexpr double amplitude = 0.5;

    juce::AudioBuffer<float> buffer (2, settle + window);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, (float) (amplitude * std::sin (w * i)));

    filter.process (buffer);

    std::array<double, 2> gains{};
    for (int ch = 0; ch < 2; ++ch)
    {
        double inPhase = 0.0, quadrature = 0.0;
        for (int i = settle; i < settle + window; ++i)
        {
            inPhase += buffer.getSample (ch, i) * std::sin (w * i);
            quadrature += buffer.getSample (ch, i) * std::cos (w * i);
        }
        // Over whole periods, A sin(wi + phi) projects to A·N/2·cos phi on the sine and A·N/2·sin
        // phi on the cosine. The hypot of the two is A·N/2, so scaling by 2/N recovers A whatever
        // the phase shift.
        const auto measured = 2.0 * std::hypot (inPhase, quadrature) / window;
        // The gain is taken relative to the 0.5 input amplitude, so a passband of unity gives 0
        // dB.
        gains[(size_t) ch] = 20.0 * std::log10 (measured / amplitude);
    }
    return gains;
}

struct ResponseCase
{
    const char* name;
    Form form;
    double fs;
    float corner, q, shelfGainDb;
    double probeHz;
    double textbookDb, textbookToleranceDb;
};

void PrintTo (const ResponseCase& c, std::ostream* os)
{
    *os << c.name;
}

// 20 log10 (1/2): a high-pass with q = 0.5 halves the amplitude at its corner.
constexpr double halfAmplitudeDb = -6.0206;

// The fields are name, form, rate, corner, q, shelf gain, probe, textbook dB and tolerance. A
// shelf at its corner gives half its gain in dB, so 12 dB becomes 6. The wider tolerances at 20000
// Hz allow for the design bending near half the rate.
const ResponseCase responseCases[] = {
    {"inputHighPassAtCorner", Form::highPassDirect, 48000, 60, 0.5f, 0, 60, halfAmplitudeDb, 0.02},
    {"inputHighPassPassband", Form::highPassDirect, 48000, 60, 0.5f, 0, 2000, 0.0, 0.02},
    {"lowCutAtCorner", Form::highPassTransposed, 44100, 80, 0.5f, 0, 80, halfAmplitudeDb, 0.02},
    {"lowCutFlatAbove", Form::highPassTransposed, 44100, 80, 0.5f, 0, 1000, 0.0, 0.06},
    {"lowCutFlatFarAbove", Form::highPassTransposed, 44100, 80, 0.5f, 0, 10000, 0.0, 0.01},
    {"shelfBoostAtCorner", Form::highShelf, 48000, 5000, 0.707f, 12, 5000, 6.0, 0.02},
    {"shelfBoostFarBelow", Form::highShelf, 48000, 5000, 0.707f, 12, 100, 0.0, 0.05},
    {"shelfBoostFarAbove", Form::highShelf, 48000, 5000, 0.707f, 12, 20000, 12.0, 0.3},
    {"shelfCutAtCorner", Form::highShelf, 44100, 5000, 0.707f, -12, 5000, -6.0, 0.02},
    {"shelfCutFarAbove", Form::highShelf, 44100, 5000, 0.707f, -12, 20000, -12.0, 0.3},
};

// The fixture has no body; every case's data comes from GetParam.
struct FilterResponse : ::testing::TestWithParam<ResponseCase>
{
};

TEST_P (FilterResponse, MatchesTheDesignAndTheTextbookValue)
{
    const auto& c = GetParam();
    ToneFilter filter (c.form, c.fs, c.corner, c.q, c.shelfGainDb);
    const auto reference = c.form == Form::highShelf
                               ? CookbookBiquad::highShelf (c.fs, c.corner, c.q, c.shelfGainDb)
                               : CookbookBiquad::highPass (c.fs, c.corner, c.q);

    // The textbook tolerance bounds the design alone. The filter's measured gain must then match
    // the design within 0.01 dB on both channels.
    const auto designDb = reference.gainDb (c.probeHz, c.fs);
    EXPECT_NEAR (designDb, c.textbookDb, c.textbookToleranceDb);

    for (auto measuredDb : measureGainDb (filter, c.probeHz, c.fs))
        EXPECT_NEAR (measuredDb, designDb, 0.01);
}

// Each case name becomes the test's suffix, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P (ToneFilters, FilterResponse, ::testing::ValuesIn (responseCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (InputHighPass, FallsByAboutTwelveDecibelsPerOctaveBelowItsCorner)
{
    std::vector<double> levels;
    // Each probe is an octave below the one before and gets a fresh filter. A second-order
    // high-pass should lose about 12 dB per octave there. The looser first tolerance reflects 15
    // Hz being only two octaves below the 60 Hz corner.
    for (auto probe : {15.0, 7.5, 3.75})
    {
        ToneFilter filter (Form::highPassDirect, 48000, 60, 0.5f);
        levels.push_back (measureGainDb (filter, probe, 48000)[0]);
        EXPECT_NEAR (levels.back(), CookbookBiquad::highPass (48000, 60, 0.5).gainDb (probe, 48000), 0.02);
    }

    EXPECT_NEAR (levels[0] - levels[1], 12.0, 0.5);
    EXPECT_NEAR (levels[1] - levels[2], 12.0, 0.2);
}

struct AngularFrequencyCase
{
    double fs;
    float corner;
};

TEST (ToneFilters, KeepInRangeCornersAsTheyAre)
{
    HighPassBiquad inputHighPass;
    inputHighPass.sampleRate = 48000;
    inputHighPass.frequency = 60;
    inputHighPass.q = 0.5f;
    inputHighPass.updateCoefficients();
    // 376.99112 is 2π·60, so w0 is expected in radians per sample: 2π·corner/fs.
    EXPECT_FLOAT_EQ (inputHighPass.w0, 376.99112f / 48000.0f);

    // Every corner here lies below half its rate (20000 < 22050), so w0 must be the plain
    // 2π·corner/fs.
    const AngularFrequencyCase cases[] = {{44100, 20000}, {44100, 1000}, {48000, 20000}, {96000, 20000}};
    for (const auto& c : cases)
    {
        HighShelfBiquad shelf;
        shelf.sampleRate = c.fs;
        shelf.frequency = c.corner;
        shelf.updateCoefficients();
        EXPECT_FLOAT_EQ (shelf.w0, (float) (2.0 * juce::MathConstants<double>::pi * c.corner / c.fs))
            << c.corner << " Hz at " << c.fs << " Hz";
    }
}

TEST (HighShelf, PassesTheSignalUnchangedAtZeroDecibels)
{
    // 20000 Hz at 22050 Hz lies above half the rate, yet a 0 dB shelf must still pass the noise
    // within 1e-6.
    const AngularFrequencyCase cases[] = {{44100, 1000}, {44100, 20000}, {48000, 5000}, {22050, 20000}};
    for (const auto& c : cases)
    {
        ToneFilter filter (Form::highShelf, c.fs, c.corner, 0.707f, 0.0f);
        const auto input = noise (2, 4096, 7);
        auto output = input;
        filter.process (output);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (ch, i), input.getSample (ch, i), 1.0e-6f)
                    << c.corner << " Hz at " << c.fs << " Hz, sample " << i;
    }
}

TEST (HighPass, DirectAndTransposedFormsAgree)
{
    ToneFilter direct (Form::highPassDirect, 48000, 60, 0.5f);
    ToneFilter transposed (Form::highPassTransposed, 48000, 60, 0.5f);
    auto a = noise (2, 48000, 3);
    auto b = a;

    // Several blocks, so that the state carries across block boundaries.
    for (int start = 0; start < a.getNumSamples(); start += 1000)
    {
        // The block buffers refer to the existing channel data at an offset, so filtering in place
        // writes into a and b. The 1e-3 tolerance allows for the two forms rounding differently.
        juce::AudioBuffer<float> blockA (a.getArrayOfWritePointers(), 2, start, 1000);
        juce::AudioBuffer<float> blockB (b.getArrayOfWritePointers(), 2, start, 1000);
        direct.process (blockA);
        transposed.process (blockB);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_NEAR (a.getSample (ch, i), b.getSample (ch, i), 1.0e-3f) << "sample " << i;
}

// The three forms of filtering, each primed with a signal so that every state
// value is non-zero.
struct FilterState : ::testing::TestWithParam<Form>
{
    // GetParam is usable while the fixture is constructed. A 6 dB gain keeps the shelf's state
    // away from zero as well.
    ToneFilter filter{GetParam(), 48000, 200, 0.707f, 6.0f};

    void SetUp() override
    {
        // Priming makes every state value non-zero, so the later equal and not-equal checks on the
        // state show real change or its absence.
        auto primer = noise (2, 64, 11);
        filter.process (primer);
        for (auto value : filter.state())
            ASSERT_NE (value, 0.0f);
    }
};

TEST_P (FilterState, IsLeftAloneByAnEmptyBlock)
{
    const auto before = filter.state();
    juce::AudioBuffer<float> empty (2, 0);
    filter.process (empty);
    EXPECT_EQ (filter.state(), before);
}

TEST_P (FilterState, OfTheSecondChannelIsUntouchedByAMonoBlock)
{
    // The copy is taken before any processing, so both filters start from the same state.
    auto stereoTwin = filter;
    const auto before = filter.state();

    auto mono = noise (1, 256, 5);
    auto stereo = noise (2, 256, 5);
    // Channel 0 of the stereo block is the mono signal itself, which lets the outputs be compared
    // bit for bit.
    stereo.copyFrom (0, 0, mono, 0, 0, 256);
    filter.process (mono);
    stereoTwin.process (stereo);

    // Channel 0 goes on from its own state exactly as in a stereo block.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (mono.getSample (0, i), stereo.getSample (0, i)) << "sample " << i;

    const auto after = filter.state();
    EXPECT_NE (after[0], before[0]);
    EXPECT_NE (after[2], before[2]);
    // Indices 1 and 3 are channel 1's s1 and s2; a mono block must not touch them.
    EXPECT_EQ (after[1], before[1]);
    EXPECT_EQ (after[3], before[3]);
}

TEST_P (FilterState, CoversOnlyTwoChannelsOfAWiderBlock)
{
    auto stereoTwin = filter;
    // The snapshot checks that a three-channel block does not make the filters recompute or
    // retune.
    const auto coefficients = std::vector<float>{filter.highPass.w0, filter.highPass.b0, filter.shelf.w0,
                                                 filter.shelf.b0, filter.shelf.frequency};

    const auto input = noise (3, 256, 9);
    auto wide = input;
    juce::AudioBuffer<float> stereo (2, 256);
    stereo.copyFrom (0, 0, input, 0, 0, 256);
    stereo.copyFrom (1, 0, input, 1, 0, 256);
    filter.process (wide);
    stereoTwin.process (stereo);

    for (int i = 0; i < 256; ++i)
    {
        ASSERT_EQ (wide.getSample (0, i), stereo.getSample (0, i));
        ASSERT_EQ (wide.getSample (1, i), stereo.getSample (1, i));
        // Channel 2 lies beyond the two filtered channels and must come out exactly as it went in.
        ASSERT_EQ (wide.getSample (2, i), input.getSample (2, i));
    }
    EXPECT_EQ (filter.state(), stereoTwin.state());
    EXPECT_EQ ((std::vector<float>{filter.highPass.w0, filter.highPass.b0, filter.shelf.w0, filter.shelf.b0,
                                   filter.shelf.frequency}),
               coefficients);
}

INSTANTIATE_TEST_SUITE_P (ToneFilters, FilterState,
                          ::testing::Values (Form::highPassDirect, Form::highPassTransposed,
                                             Form::highShelf));

// "filterFreq" reaches 20000 Hz, which is at or beyond half of these rates.
struct HighCornerCase
{
    double fs;
    float gainDb;
};

void PrintTo (const HighCornerCase& c, std::ostream* os)
{
    *os << c.gainDb << " dB at " << c.fs << " Hz";
}

struct HighShelfAtLowRates : ::testing::TestWithParam<HighCornerCase>
{
};

TEST_P (HighShelfAtLowRates, StaysStable)
{
    const auto [fs, gainDb] = GetParam();
    // A 20000 Hz corner is at or above half of each rate tested here.
    ToneFilter filter (Form::highShelf, fs, 20000, 0.707f, gainDb);
    const auto& shelf = filter.shelf;

    // Both poles inside the unit circle (the stability triangle of a biquad).
    EXPECT_LT (std::abs (shelf.a2), 1.0f);
    // Together with |a2| < 1, this is the stability triangle for the denominator 1 + a1 z^-1 + a2
    // z^-2.
    EXPECT_LT (std::abs (shelf.a1), 1.0f + shelf.a2);

    juce::AudioBuffer<float> impulse (2, 4096);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    impulse.setSample (1, 0, 1.0f);
    filter.process (impulse);
    for (int i = 0; i < impulse.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (impulse.getSample (0, i)));
    // The impulse response over samples 1024 to 4095 must have decayed below 1e-6.
    EXPECT_LT (impulse.getMagnitude (0, 1024, 3072), 1.0e-6f);

    // A full-scale tone near Nyquist stays within the shelf's largest gain.
    juce::AudioBuffer<float> tone (2, (int) fs);
    // 0.45 cycles per sample is 90% of the way to half the rate.
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, (float) std::sin (0.45 * juce::MathConstants<double>::twoPi * i));
    filter.process (tone);
    // The bound is 1.1 × the gain of 12 dB (about 3.98), roughly 4.38.
    EXPECT_LT (tone.getMagnitude (0, 0, tone.getNumSamples()), 1.1f * juce::Decibels::decibelsToGain (12.0f));
}

// The 8000 Hz rate puts the corner at 2.5 times half the rate, and only the 12 dB boost is tried
// there.
INSTANTIATE_TEST_SUITE_P (ToneFilters, HighShelfAtLowRates,
                          ::testing::Values (HighCornerCase{22050, 12}, HighCornerCase{22050, 0},
                                             HighCornerCase{22050, -12}, HighCornerCase{32000, 12},
                                             HighCornerCase{32000, -12}, HighCornerCase{8000, 12}));
} // namespace

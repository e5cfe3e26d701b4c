#include <gtest/gtest.h>

#include "CookbookBiquad.h"
#include "EmbeddedItems.h"
#include "ImpulseResponseLoader.h"
#include "NoiseSignal.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "ProcessorSetup.h"

#include <random>

namespace
{
constexpr double rate = 48000.0;

struct Chain
{
    explicit Chain (int channels = 2, int maxBlock = 512)
        : numChannels (channels)
    {
        processortest::prepareInAndOut (processor, channels, rate, maxBlock);
    }

    void set (const char* id, float plain) { processortest::setPlain (processor, id, plain); }

    // Runs the same signal on every channel in blocks of the given sizes (cycled)
    // and returns channel 0 (and channel 1 into `second` when asked).
    std::vector<float> run (const std::vector<float>& input, std::vector<int> blockSizes = {512},
                            std::vector<float>* second = nullptr)
    {
        std::vector<float> out (input.size());
        if (second != nullptr)
            second->resize (input.size());
        juce::MidiBuffer midi;
        size_t start = 0;
        for (size_t k = 0; start < input.size(); ++k)
        {
            const auto n = (int) std::min ((size_t) blockSizes[k % blockSizes.size()], input.size() - start);
            juce::AudioBuffer<float> buffer (numChannels, n);
            for (int ch = 0; ch < numChannels; ++ch)
                std::copy_n (input.data() + start, n, buffer.getWritePointer (ch));
            processor.processBlock (buffer, midi);
            std::copy_n (buffer.getReadPointer (0), n, out.data() + start);
            if (second != nullptr)
                std::copy_n (buffer.getReadPointer (numChannels - 1), n, second->data() + start);
            start += (size_t) n;
        }
        return out;
    }

    // Lets the pre-delay glide to its target and flushes every stage with silence.
    void settle() { run (std::vector<float> (24000, 0.0f)); }

    int numChannels;
    TessalumenAudioProcessor processor;
};

float peak (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
{
    float p = 0.0f;
    for (auto i = from; i < std::min (to, x.size()); ++i)
        p = std::max (p, std::abs (x[i]));
    return p;
}

double relativeRmsError (const std::vector<float>& actual, const std::vector<double>& expected)
{
    double err = 0.0, ref = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        err += (actual[i] - expected[i]) * (actual[i] - expected[i]);
        ref += expected[i] * expected[i];
    }
    return std::sqrt (err / ref);
}

// The conditioned response of reverb type 0 read independently: the samples
// from the first to the last that is not zero, scaled to an energy of 1/64.
std::vector<double> responseOfTypeZero()
{
    const auto item = ImpulseResponseLoader::itemData (0);
    const auto* bytes = static_cast<const unsigned char*> (item.getData());
    const int dataOffset = 690, frames = (int) (item.getSize() - (size_t) dataOffset) / 3;
    std::vector<double> s ((size_t) frames);
    for (int i = 0; i < frames; ++i)
    {
        const auto* p = bytes + dataOffset + 3 * i;
        s[(size_t) i] = (double) ((juce::int32) ((juce::uint32) p[0] << 8 | (juce::uint32) p[1] << 16 |
                                                 (juce::uint32) p[2] << 24) >>
                                  8) /
                        8388608.0;
    }
    const auto sounding = [] (double x) { return ! juce::exactlyEqual (x, 0.0); };
    const auto first = std::find_if (s.begin(), s.end(), sounding);
    const auto last = std::find_if (s.rbegin(), s.rend(), sounding).base();
    std::vector<double> r (first, last);
    double energy = 0.0;
    for (auto x : r)
        energy += x * x;
    for (auto& x : r)
        x *= 0.125 / std::sqrt (energy);
    return r;
}
} // namespace

TEST (SignalChain, DryAndWetExtremes)
{
    const auto input = noiseSamples (20000, 1, 0.5f);
    Chain chain;
    chain.set (ParameterIds::wetDry, 0.0f);
    EXPECT_EQ (chain.run (input), input); // sample for sample

    // Fully wet: nothing of the dry signal is left, so the first 10 ms (the
    // pre-delay) are silent but for the rounding of the FFT convolution; the
    // room follows within the next 10 ms (its file's lead-in before the
    // direct sound included).
    Chain wet;
    wet.set (ParameterIds::wetDry, 100.0f);
    wet.settle();
    const auto out = wet.run (input);
    EXPECT_LT (peak (out, 0, 480), 1e-6f);
    EXPECT_GT (peak (out, 480, 960), 1e-3f);
}

// The whole wet path against a reference computed here: the cookbook filters
// in double precision, a 10 ms delay and a direct convolution with the
// response, mixed 60/40.
TEST (SignalChain, MatchesAnIndependentReference)
{
    Chain chain;
    chain.set (ParameterIds::wetDry, 60.0f);
    chain.set (ParameterIds::lowCut, 120.0f);
    chain.set (ParameterIds::filterFreq, 3000.0f);
    chain.set (ParameterIds::filterGain, 6.0f);
    chain.settle();

    const size_t length = 6000;
    auto input = noiseSamples (length, 2, 0.5f);
    const auto output = chain.run (input, {256});

    std::vector<double> x (input.begin(), input.end());
    auto wet = CookbookBiquad::highPass (rate, 60.0, 0.5).filter (x);
    wet.insert (wet.begin(), 480, 0.0);
    wet.resize (length);
    const auto h = responseOfTypeZero();
    std::vector<double> convolved (length, 0.0);
    for (size_t n = 0; n < length; ++n)
        for (size_t k = 0; k <= n && k < h.size(); ++k)
            convolved[n] += h[k] * wet[n - k];
    wet = CookbookBiquad::highShelf (rate, 3000.0, 0.707, 6.0)
              .filter (CookbookBiquad::highPass (rate, 120.0, 0.5).filter (convolved));

    std::vector<double> expected (length);
    for (size_t n = 0; n < length; ++n)
        expected[n] = 0.6 * wet[n] + 0.4 * x[n];
    EXPECT_LT (relativeRmsError (output, expected), 1e-3);
}

TEST (SignalChain, BlockSizesAndChannelCountsDoNotChangeTheSound)
{
    const auto input = noiseSamples (30000, 3, 0.5f);
    Chain reference;
    reference.set (ParameterIds::wetDry, 100.0f);
    const auto expected = reference.run (input, {512});

    // Blocks of changing length, empty blocks among them.
    Chain varied;
    varied.set (ParameterIds::wetDry, 100.0f);
    std::vector<float> right;
    const auto out = varied.run (input, {100, 0, 512, 1, 333, 0, 64}, &right);
    // The two channels share one transform and differ by its rounding, which
    // the low filters' own rounding then spreads (both at least 90 dB down).
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_NEAR (out[i], expected[i], 1e-5f) << i;
        ASSERT_NEAR (out[i], right[i], 1e-5f) << i;
    }

    // A host that sends more than it prepared for.
    Chain oversized (2, 256);
    oversized.set (ParameterIds::wetDry, 100.0f);
    const auto big = oversized.run (input, {1500});
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (big[i], expected[i], 1e-5f) << i;

    // Mono: one channel, the same sound.
    Chain mono (1);
    mono.set (ParameterIds::wetDry, 100.0f);
    const auto monoOut = mono.run (input, {512});
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (monoOut[i], expected[i], 1e-5f) << i;
}

TEST (SignalChain, ResumingAfterBypassBringsBackNothingFromBefore)
{
    Chain chain;
    chain.set (ParameterIds::wetDry, 100.0f);
    chain.run (noiseSamples (24000, 4, 0.5f));

    // Bypassed for longer than the bypass takes to fade out.
    juce::AudioBuffer<float> bypassed (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 10; ++block)
    {
        bypassed.clear();
        chain.processor.processBlockBypassed (bypassed, midi);
    }

    const auto after = chain.run (std::vector<float> (24000, 0.0f));
    EXPECT_EQ (peak (after), 0.0f);
}

// The fade into the host's bypass can end inside a block longer than the
// prepared size, which the chain takes in pieces: from there on the output is
// the input, in every piece.
TEST (SignalChain, TheBypassFadeEndsWithinALongBlock)
{
    Chain chain (2, 256);
    chain.set (ParameterIds::wetDry, 100.0f);
    chain.run (noiseSamples (24000, 5, 0.5f), {256});

    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    juce::MidiBuffer midi;
    chain.processor.processBlockBypassed (silence, midi);
    const auto fade = (int) (0.02 * rate);
    EXPECT_GT (silence.getMagnitude (0, 0, fade), 0.0f);        // the tail fades out...
    EXPECT_EQ (silence.getMagnitude (fade, 4096 - fade), 0.0f); // ...and the input alone follows
}

TEST (SignalChain, ReportsTheLongestResponsePlusTheLongestPreDelayAsTail)
{
    TessalumenAudioProcessor processor;
    EXPECT_NEAR (processor.getTailLengthSeconds(), embedded::longestSoundingFrames() / 48000.0 + 0.1, 1e-9);
}

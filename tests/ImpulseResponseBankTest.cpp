#include <gtest/gtest.h>

#include "DirectConvolution.h"
#include "EmbeddedItems.h"
#include "ImpulseResponseBank.h"
#include "ImpulseResponseLoader.h"
#include "NoiseSignal.h"
#include "SharedSpectra.h"

#include <BinaryData.h>

#include <random>

namespace
{
// The reverb type each engine serves and the item it must play.
struct Binding
{
    int engine;
    const char* item;
    int itemSize;
};

const Binding bindings[] = {
    {0, BinaryData::impulse1_wav, BinaryData::impulse1_wavSize},
    {1, BinaryData::impulse2_wav, BinaryData::impulse2_wavSize},
    {2, BinaryData::impulse7_wav, BinaryData::impulse7_wavSize},
    {3, BinaryData::impulse6_wav, BinaryData::impulse6_wavSize},
    {4, BinaryData::impulse5_wav, BinaryData::impulse5_wavSize},
    {5, BinaryData::impulse4_wav, BinaryData::impulse4_wavSize},
    {6, BinaryData::impulse3_wav, BinaryData::impulse3_wavSize},
};

// Reads the samples of a mono 24-bit WAV straight from its bytes, walking the
// chunks to "data", independently of any WAV reader.
std::vector<float> decodeWav (const char* bytes, int size)
{
    auto u32 = [bytes] (int offset)
    {
        return (juce::uint32) (unsigned char) bytes[offset] |
               (juce::uint32) (unsigned char) bytes[offset + 1] << 8 |
               (juce::uint32) (unsigned char) bytes[offset + 2] << 16 |
               (juce::uint32) (unsigned char) bytes[offset + 3] << 24;
    };
    for (int offset = 12; offset + 8 <= size; offset += 8 + (int) u32 (offset + 4))
    {
        if (std::memcmp (bytes + offset, "data", 4) != 0)
            continue;
        std::vector<float> samples (u32 (offset + 4) / 3);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const auto* p = reinterpret_cast<const unsigned char*> (bytes + offset + 8 + 3 * i);
            const auto value = (juce::int32) ((juce::uint32) p[0] << 8 | (juce::uint32) p[1] << 16 |
                                              (juce::uint32) p[2] << 24) >>
                               8;
            samples[i] = (float) value / 8388608.0f;
        }
        return samples;
    }
    return {};
}

// The zero samples at both ends removed, energy scaled to 1/64.
std::vector<float> conditionedResponse (const Binding& b)
{
    auto s = decodeWav (b.item, b.itemSize);
    const auto sounding = [] (float x) { return ! juce::exactlyEqual (x, 0.0f); };
    const auto first = std::find_if (s.begin(), s.end(), sounding);
    const auto last = std::find_if (s.rbegin(), s.rend(), sounding).base();
    std::vector<float> r (first, last);
    double energy = 0.0;
    for (auto x : r)
        energy += (double) x * x;
    for (auto& x : r)
        x = (float) (x * 0.125 / std::sqrt (energy));
    return r;
}

juce::dsp::ProcessSpec specAt (double rate, int block = 256, int channels = 2)
{
    return {rate, (juce::uint32) block, (juce::uint32) channels};
}

// Runs a mono signal through the bank, block by block, with the given engine.
std::vector<float> run (ImpulseResponseBank& bank, const std::vector<float>& input, int engine,
                        int block = 256)
{
    std::vector<float> out (input.size());
    juce::AudioBuffer<float> buffer (2, block);
    for (size_t start = 0; start < input.size(); start += (size_t) block)
    {
        const auto n = (int) std::min ((size_t) block, input.size() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n);
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n (input.data() + start, n, view.getWritePointer (ch));
        bank.process (view, engine);
        std::copy_n (view.getReadPointer (0), n, out.data() + start);
    }
    return out;
}

std::vector<float> impulse (size_t length)
{
    std::vector<float> x (length, 0.0f);
    x[0] = 1.0f;
    return x;
}

double rms (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min (to, x.size());
    double sum = 0.0;
    for (auto i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) std::max<size_t> (1, to - from));
}

double relativeError (const std::vector<float>& actual, const std::vector<float>& expected)
{
    double err = 0.0, ref = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto a = i < actual.size() ? (double) actual[i] : 0.0;
        err += (a - expected[i]) * (a - expected[i]);
        ref += (double) expected[i] * expected[i];
    }
    return std::sqrt (err / ref);
}

} // namespace

// Selecting an engine through silence longer than the crossfade, then sending
// a unit impulse, plays back exactly the conditioned item of that engine.
TEST (ImpulseResponseBank, EachTypePlaysItsOwnItem)
{
    ImpulseResponseBank bank;
    bank.prepare (specAt (48000.0));
    for (const auto& b : bindings)
    {
        SCOPED_TRACE ("engine " + std::to_string (b.engine));
        run (bank, std::vector<float> (4096, 0.0f), b.engine);
        const auto expected = conditionedResponse (b);
        const auto out = run (bank, impulse (expected.size() + 2048), b.engine);
        // The framework sums the energy in single precision, hence the tolerance.
        EXPECT_LT (relativeError (out, expected), 5e-4);
        EXPECT_LT (rms (out, expected.size() + 64), 1e-6); // nothing after the response
    }
}

// At the item's own rate the bank sounds exactly like an engine loaded from
// the whole file with normalisation done by the framework. The framework's own
// trim is left off: it cuts at -80 dBFS at both ends, the quiet lead-in before
// the direct sound too, where ours removes only the zero samples, which
// change nothing of the sound.
TEST (ImpulseResponseBank, MatchesTheFrameworkLoadAtTheItemsRate)
{
    const auto processSpec = specAt (48000.0, 128);
    ImpulseResponseBank bank;
    bank.prepare (processSpec);

    for (const auto& b : {bindings[0], bindings[2], bindings[6]})
    {
        juce::dsp::Convolution reference;
        reference.reset();
        reference.prepare (processSpec);
        reference.loadImpulseResponse (b.item, (size_t) b.itemSize, juce::dsp::Convolution::Stereo::yes,
                                       juce::dsp::Convolution::Trim::no, 0,
                                       juce::dsp::Convolution::Normalise::yes);
        juce::AudioBuffer<float> scratch (2, 128);
        for (int tries = 0; reference.getCurrentIRSize() <= 1 && tries < 2000; ++tries)
        {
            scratch.clear();
            juce::dsp::AudioBlock<float> block (scratch);
            reference.process (juce::dsp::ProcessContextReplacing<float> (block));
            juce::Thread::sleep (1);
        }
        reference.reset();

        std::mt19937 rng (7);
        std::normal_distribution<float> noise (0.0f, 0.1f);
        std::vector<float> input (128 * 188);
        for (auto& x : input)
            x = noise (rng);

        // Nothing of the room before: the next block starts in this one at once.
        bank.reset();
        const auto out = run (bank, input, b.engine, 128);
        std::vector<float> expected (input.size());
        juce::AudioBuffer<float> buffer (2, 128);
        for (size_t start = 0; start < input.size(); start += 128)
        {
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (input.data() + start, 128, buffer.getWritePointer (ch));
            juce::dsp::AudioBlock<float> block (buffer);
            reference.process (juce::dsp::ProcessContextReplacing<float> (block));
            std::copy_n (buffer.getReadPointer (0), 128, expected.data() + start);
        }
        EXPECT_LT (relativeError (out, expected), 1e-5) << "engine " << b.engine;
    }
}

// The responses are resampled, not reinterpreted, and keep their loudness for
// band-limited material at every rate.
TEST (ImpulseResponseBank, KeepsDurationAndLevelAtEveryRate)
{
    const auto& b = bindings[1];
    const auto reference48k = conditionedResponse (b);
    double level48k = 0.0;

    for (const auto rate : {48000.0, 44100.0, 88200.0, 96000.0})
    {
        SCOPED_TRACE (rate);
        ImpulseResponseBank bank;
        bank.prepare (specAt (rate));
        run (bank, std::vector<float> (8192, 0.0f), b.engine);
        const auto seconds48k = (double) reference48k.size() / 48000.0;
        const auto response = run (bank, impulse ((size_t) ((seconds48k + 0.5) * rate)), b.engine);

        // Duration: the last audible sample sits at the same time at every rate.
        const auto threshold = 1e-4f * *std::max_element (response.begin(), response.end());
        const auto lastAudible = std::find_if (response.rbegin(), response.rend(),
                                               [&] (float x) { return std::abs (x) > threshold; });
        const auto seconds = (double) std::distance (lastAudible, response.rend()) / rate;
        const auto threshold48k = 1e-4f * *std::max_element (reference48k.begin(), reference48k.end());
        const auto lastAudible48k = std::find_if (reference48k.rbegin(), reference48k.rend(),
                                                  [&] (float x) { return std::abs (x) > threshold48k; });
        EXPECT_NEAR (seconds, (double) std::distance (lastAudible48k, reference48k.rend()) / 48000.0, 0.01);

        // Level: a 500 Hz tone, well inside every rate's band.
        std::vector<float> tone ((size_t) (3.0 * rate));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] =
                0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 500.0 * (double) i / rate);
        bank.reset();
        const auto wet = run (bank, tone, b.engine);
        const auto level = juce::Decibels::gainToDecibels (rms (wet, (size_t) (2.0 * rate)));
        if (juce::exactlyEqual (rate, 48000.0))
            level48k = level;
        else
            EXPECT_NEAR (level, level48k, 0.5);
    }
}

TEST (ImpulseResponseBank, SwitchingIsSmoothAndForgetsOldTails)
{
    ImpulseResponseBank bank;
    bank.prepare (specAt (48000.0, 64));

    // Steady low-pass noise through engine 0 and engine 3 alone, then switching
    // between them: the two wet signals are smooth but unrelated, so a cut
    // would show as a step far larger than either engine's own.
    std::vector<float> noise (48000 * 6);
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    float lp1 = 0.0f, lp2 = 0.0f;
    for (auto& x : noise)
    {
        lp1 += 0.02f * (dist (rng) - lp1);
        lp2 += 0.02f * (lp1 - lp2);
        x = 20.0f * lp2;
    }
    const auto segment = [&noise] (int fromSecond, int toSecond)
    { return std::vector<float> (noise.begin() + fromSecond * 48000, noise.begin() + toSecond * 48000); };
    const auto largestStep = [] (const std::vector<float>& y, size_t from)
    {
        float step = 0.0f;
        for (auto i = std::max<size_t> (1, from); i < y.size(); ++i)
            step = std::max (step, std::abs (y[i] - y[i - 1]));
        return step;
    };

    // One continuous input throughout: two seconds on each engine alone...
    const auto stepOfEngine0 = largestStep (run (bank, segment (0, 2), 0, 64), 48000);
    const auto stepOfEngine3 = largestStep (run (bank, segment (2, 4), 3, 64), 48000);
    const auto ownStep = std::max (stepOfEngine0, stepOfEngine3);

    // ...then a switch every hundred blocks.
    const auto rest = segment (4, 6);
    std::vector<float> switched;
    for (size_t block = 0; block < rest.size() / 64; ++block)
    {
        const auto engine = (block / 100) % 2 == 0 ? 0 : 3;
        const std::vector<float> chunk (rest.begin() + (long) block * 64,
                                        rest.begin() + (long) (block + 1) * 64);
        const auto out = run (bank, chunk, engine, 64);
        switched.insert (switched.end(), out.begin(), out.end());
    }
    EXPECT_LE (largestStep (switched, 1), 1.1f * ownStep);

    // Loud audio into engine 5, until the room it took over from has rung
    // out, then silence from the moment engine 2 takes over: engine 5 rings
    // out to the end of its response and falls silent, and nothing of its
    // tail comes back when it is chosen again.
    run (bank, noise, 5, 64);
    for (int more = 0; bank.isRingingOut(); ++more)
    {
        ASSERT_LT (more, 3) << "no room rings for 18 s";
        run (bank, noise, 5, 64);
    }
    const auto ringOut = ImpulseResponseBank::responseAt (5, 48000.0).size();
    const auto fadeSamples = (size_t) (ImpulseResponseBank::crossfadeSeconds * 48000.0) + 64;
    const auto afterSwitch = run (bank, std::vector<float> (ringOut + 4800, 0.0f), 2, 64);
    EXPECT_GT (rms (afterSwitch, ringOut / 2, ringOut / 2 + 4800), 1e-6); // still ringing halfway
    EXPECT_EQ (rms (afterSwitch, ringOut + fadeSamples), 0.0);            // and silent after the end
    EXPECT_FALSE (bank.isRingingOut());
    EXPECT_EQ (rms (run (bank, std::vector<float> (4800, 0.0f), 5, 64)), 0.0);
}

namespace
{
// The bank's fade curves at sample n, for a fade that starts at `start`: the
// quarter sine in, the quarter cosine out, at half-sample offsets.
double fadeIn (long n, long start)
{
    const auto length = (long) std::lround (ImpulseResponseBank::crossfadeSeconds * 48000.0);
    if (n < start)
        return 0.0;
    if (n >= start + length)
        return 1.0;
    return std::sin (M_PI / 2.0 * ((double) (n - start) + 0.5) / (double) length);
}

double fadeOut (long n, long start)
{
    const auto length = (long) std::lround (ImpulseResponseBank::crossfadeSeconds * 48000.0);
    return fadeIn (start + length - 1 - n + start, start);
}

// A room's response to its share of the input: h * (x gain), directly, in
// double precision.
template <typename Gain>
std::vector<double> convolveShare (const std::vector<float>& h, const std::vector<float>& x, Gain gain)
{
    std::vector<float> share (x.size());
    for (size_t n = 0; n < x.size(); ++n)
        share[n] = (float) (x[n] * gain ((long) n));
    return directConvolution (share, h);
}
} // namespace

// Across a change the wet signal is each room's response to its share of the
// input, h_old * (x g) + h_new * (x f), exactly as a direct computation gives
// it: the source moves from one room into the other and the old room rings
// on. A further change while it rings fades its output out first, then hands
// over again: never more than two rooms.
TEST (ImpulseResponseBank, HandsOverAsTheSourceMovesBetweenRooms)
{
    const auto fade = (long) std::lround (ImpulseResponseBank::crossfadeSeconds * 48000.0);
    const auto h0 = ImpulseResponseBank::responseAt (0, 48000.0);
    const auto h3 = ImpulseResponseBank::responseAt (3, 48000.0);
    const auto h5 = ImpulseResponseBank::responseAt (5, 48000.0);
    const auto x = noiseSamples (9600, 9, 0.5f);

    const long first = 3200, second = 6400; // block boundaries at 64 samples
    ImpulseResponseBank bank;
    bank.prepare (specAt (48000.0, 64));
    std::vector<float> out;
    for (long start = 0; start < (long) x.size(); start += 64)
    {
        const std::vector<float> chunk (x.begin() + start, x.begin() + start + 64);
        const auto y = run (bank, chunk, start < first ? 0 : start < second ? 3 : 5, 64);
        out.insert (out.end(), y.begin(), y.end());
    }

    // The second change waits until room 0's output has faded away.
    const auto thirdStart = second + fade;
    auto expected = convolveShare (h0, x, [&] (long n) { return fadeOut (n, first); });
    for (size_t n = 0; n < expected.size(); ++n)
        expected[n] *= fadeOut ((long) n, second);
    const auto room3 =
        convolveShare (h3, x, [&] (long n) { return fadeIn (n, first) * fadeOut (n, thirdStart); });
    const auto room5 = convolveShare (h5, x, [&] (long n) { return fadeIn (n, thirdStart); });
    for (size_t n = 0; n < expected.size(); ++n)
        expected[n] += room3[n] + room5[n];

    EXPECT_LT (errorOverPeak (out, expected), 1e-6);
}

TEST (ImpulseResponseBank, RepreparingKeepsTheResponsesInUseFromTheFirstBlock)
{
    ImpulseResponseBank bank;
    bank.prepare (specAt (48000.0, 512));
    run (bank, std::vector<float> (48000, 0.3f), 0, 512);

    // The first block after preparing starts on the engine it asks for, with
    // no crossfade from the one used before.
    bank.prepare (specAt (48000.0, 256));
    const auto expected = conditionedResponse (bindings[3]);
    const auto out = run (bank, impulse (expected.size()), 3, 256);
    EXPECT_LT (relativeError (out, expected), 5e-4);
}

// As long as the longest item sounds: its silent ends do not count. Each
// room's duration, read from the ends of its file, is that of the response
// the engine plays.
TEST (ImpulseResponseBank, ReportsTheLongestEmbeddedResponse)
{
    EXPECT_NEAR (ImpulseResponseBank::longestResponseSeconds(), embedded::longestSoundingFrames() / 48000.0,
                 1e-9);
    for (int engine = 0; engine < ImpulseResponseBank::numEngines; ++engine)
    {
        const auto response = ImpulseResponseLoader::load (engine);
        EXPECT_DOUBLE_EQ (ImpulseResponseLoader::durationSeconds (engine),
                          response.buffer.getNumSamples() / response.sampleRate)
            << engine;
    }
}

// Only what a 24-bit file holds as zero is silence: a sample of one least
// significant bit belongs to the room's decay as much as any louder one.
TEST (ImpulseResponseLoader, TrimsOnlyTheSilenceAtBothEnds)
{
    constexpr float lsb = 1.0f / 8388608.0f; // 2^-23
    using Channels = std::vector<std::vector<float>>;
    struct Case
    {
        const char* name;
        Channels response;
        Channels expected;
    };
    const Case cases[] = {
        {"one bit at either end is kept", {{0, 0, lsb, 0.5f, 0, -lsb, 0, 0}}, {{lsb, 0.5f, 0, -lsb}}},
        {"a decay 120 dB down is kept whole",
         {{0.9f, 1e-4f, 1e-5f, 1e-6f, 0}},
         {{0.9f, 1e-4f, 1e-5f, 1e-6f}}},
        {"below half a bit is silence", {{lsb / 4, 0.5f, 0.25f, -lsb / 4}}, {{0.5f, 0.25f}}},
        {"channels keep their widest extent",
         {{0, 0.5f, 0, 0}, {0, 0, 0, -lsb}},
         {{0.5f, 0, 0}, {0, 0, -lsb}}},
        {"all silent", {{0, lsb / 4, 0}}, {{0}}},
    };
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> response ((int) c.response.size(), (int) c.response[0].size());
        for (int ch = 0; ch < response.getNumChannels(); ++ch)
            std::copy (c.response[(size_t) ch].begin(), c.response[(size_t) ch].end(),
                       response.getWritePointer (ch));

        const auto trimmed = ImpulseResponseLoader::trimSilence (response);
        Channels actual ((size_t) trimmed.getNumChannels());
        for (int ch = 0; ch < trimmed.getNumChannels(); ++ch)
            actual[(size_t) ch].assign (trimmed.getReadPointer (ch),
                                        trimmed.getReadPointer (ch) + trimmed.getNumSamples());
        EXPECT_EQ (actual, c.expected) << c.name;
    }
}

// The longest response, with every segment its plan has, against a direct
// double-precision sum: a burst of noise and the whole ring-out after it.
TEST (ImpulseResponseBank, ConvolvesTheLongestResponseToWithinRounding)
{
    const auto response = ImpulseResponseBank::responseAt (1, 48000.0);
    ImpulseResponseBank bank;
    bank.prepare (specAt (48000.0, 64));

    auto input = noiseSamples (1000, 5, 1.0f);
    input.resize (response.size() + 1000, 0.0f);
    const auto out = run (bank, input, 1, 64);
    EXPECT_LT (errorOverPeak (out, directConvolution (input, response)), 1e-6);
}

// Every third-octave band of the response the wet path plays at another rate
// keeps its level relative to 1 kHz, as an ideal band-limited resampling of
// the 48 kHz item would, up to 0.9 of the lower Nyquist frequency.
TEST (ImpulseResponseBank, ResamplesEveryBandOfTheResponseFaithfully)
{
    // Band energies of a response from its spectrum, in dB relative to the 1 kHz
    // band. Zero-padded to bins of 0.05 Hz at most, the sum over a band's bins
    // stays close to the integral over the band at every rate, even at 20 Hz,
    // where the band is narrow and the room's modes are sharp.
    const auto bandLevels = [] (const std::vector<float>& h, double rate, double upTo)
    {
        auto size = 1;
        while (size < (int) h.size() || size < 20.0 * rate)
            size *= 2;
        juce::dsp::FFT fft (juce::roundToInt (std::log2 (size)));
        std::vector<float> spectrum (2 * (size_t) size, 0.0f);
        std::copy (h.begin(), h.end(), spectrum.begin());
        fft.performFrequencyOnlyForwardTransform (spectrum.data(), true);

        std::vector<std::pair<double, double>> levels; // centre, energy
        for (int band = -17; band <= 13; ++band)       // 20 Hz to 20 kHz
        {
            const auto centre = 1000.0 * std::pow (2.0, band / 3.0);
            const auto low = centre * std::pow (2.0, -1.0 / 6.0), high = centre * std::pow (2.0, 1.0 / 6.0);
            if (high > upTo)
                break;
            double energy = 0.0;
            for (auto k = (int) std::ceil (low * size / rate); k < high * size / rate; ++k)
                energy += (double) spectrum[(size_t) k] * spectrum[(size_t) k];
            levels.emplace_back (centre, energy);
        }
        const auto reference = std::find_if (levels.begin(), levels.end(),
                                             [] (const auto& l) { return std::abs (l.first - 1000.0) < 1.0; })
                                   ->second;
        for (auto& l : levels)
            l.second = 10.0 * std::log10 (l.second / reference);
        return levels;
    };

    // The whole response and a little after it.
    const auto impulseResponseAt = [] (int engine, double rate)
    {
        ImpulseResponseBank bank;
        bank.prepare (specAt (rate, 512));
        const auto seconds = (double) conditionedResponse (bindings[engine]).size() / 48000.0 + 0.1;
        return run (bank, impulse ((size_t) (seconds * rate)), engine, 512);
    };

    // The reference is the 48 kHz item itself, decoded on its own.
    for (const int engine : {0, 1})
    {
        const auto original = conditionedResponse (bindings[engine]);
        const auto originalLevels = bandLevels (original, 48000.0, 0.9 * 48000.0 / 2.0);
        for (const double rate : {22050.0, 44100.0, 88200.0, 96000.0, 192000.0})
        {
            SCOPED_TRACE ("engine " + std::to_string (engine) + " at " + std::to_string (rate));
            const auto upTo = 0.9 * std::min (rate, 48000.0) / 2.0;
            std::vector<std::pair<double, double>> expected;
            for (const auto& level : originalLevels) // the bands that end below upTo
                if (level.first * std::pow (2.0, 1.0 / 6.0) <= upTo)
                    expected.push_back (level);
            const auto actual = bandLevels (impulseResponseAt (engine, rate), rate, upTo);
            ASSERT_EQ (actual.size(), expected.size());
            for (size_t b = 0; b < expected.size(); ++b)
                EXPECT_NEAR (actual[b].second, expected[b].second, 0.2) << expected[b].first << " Hz";
        }
    }
}

// Instances at the same rate and block size share one set of spectra per
// response; another rate makes its own; the last instance to go frees them.
TEST (ImpulseResponseBank, SharesTheSpectraBetweenInstancesUntilTheLastGoes)
{
    ASSERT_EQ (SharedSpectra::liveSets(), 0);
    {
        auto first = std::make_unique<ImpulseResponseBank>();
        auto second = std::make_unique<ImpulseResponseBank>();
        first->prepare (specAt (48000.0, 256));
        second->prepare (specAt (48000.0, 200)); // the same head
        EXPECT_EQ (SharedSpectra::liveSets(), ImpulseResponseBank::numEngines);

        ImpulseResponseBank other;
        other.prepare (specAt (44100.0, 256));
        EXPECT_EQ (SharedSpectra::liveSets(), 2 * ImpulseResponseBank::numEngines);

        first.reset();
        EXPECT_EQ (SharedSpectra::liveSets(), 2 * ImpulseResponseBank::numEngines);
    }
    EXPECT_EQ (SharedSpectra::liveSets(), 0);
}

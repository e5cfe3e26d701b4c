/*
 * Checks that the render tool's output is, sample for sample, what the plug-in produces when
 * rendered in-process through `renderInProcess` with the same settings. Each `RenderCase` pairs
 * tool options in plug-in units with the same settings normalised to 0..1. The parameterised test
 * writes a test signal to `in.wav`, renders it to 32-bit float with a fixed 0.25 s tail, and
 * compares every channel exactly against the reference. Two further tests decode the default
 * 24-bit output against the reference within half a step, and check the output length for explicit
 * and default tails.
 */
#include "HostReference.h"
#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tooltest;

namespace
{
// A render through the tool, set up in the plug-in's units, and the same
// settings in the normalised form of the documented ranges.
struct RenderCase
{
    // Used as the gtest parameter name, so it must stay a valid identifier with no spaces or
    // punctuation.
    const char* name;
    int numChannels;
    // Both the rate written into `in.wav` and the rate given to the in-process reference.
    std::uint32_t sampleRate;
    // Must equal the block size the tool renders with; cases that pass no `--block` use 512 here.
    int blockSize;
    // Tool arguments in the plug-in's own units; the input, output, `--bits` and `--tail`
    // arguments are appended by the test.
    std::vector<std::string> options;
    // Each value is (value − minimum) / (maximum − minimum); for example LowCut 120 Hz gives (120
    // − 20) / 280 ≈ 0.357.
    std::vector<NormalisedSetting> settings;
};

// The second case checks lower-case type names, unit suffixes ("100%", "0ms") and a block size
// that does not divide the frame count; the third relies on the tool's defaults matching the
// reference's.
const RenderCase renderCases[] = {
    {"StereoAllSettings",
     2,
     48000,
     512,
     {"--type", "Santo Domingo", "--predelay", "25", "--lowcut", "120", "--tone", "8000", "--gain", "-3",
      "--mix", "60"},
     {{"Reverb Type", 6.0 / 6.0},
      {"PreDelay", 25.0 / 100.0},
      {"LowCut", (120.0 - 20.0) / 280.0},
      {"Filter Frequency", (8000.0 - 1000.0) / 19000.0},
      {"Filter Gain", (-3.0 + 12.0) / 24.0},
      {"WetDry", 60.0 / 100.0}}},
    {"MonoOddBlockNameInLowerCase",
     1,
     44100,
     100,
     {"--block", "100", "--type", "basilica", "--mix", "100%", "--predelay", "0ms"},
     {{"Reverb Type", 1.0 / 6.0}, {"PreDelay", 0.0}, {"WetDry", 1.0}}},
    {"StereoDefaults", 2, 96000, 512, {}, {}},
};

// Test names and failures show the case by its name.
void PrintTo (const RenderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives each parameterised run its own `TemporaryFolder`, so `in.wav` and `out.wav` never carry
// over between cases.
class RenderMatchesHost : public ::testing::TestWithParam<RenderCase>
{
protected:
    TemporaryFolder folder;
};

// Makes the case name the suffix of each instantiated test's name.
std::string caseName (const ::testing::TestParamInfo<RenderCase>& info)
{
    return info.param.name;
}

// Returns the largest absolute sample difference on one channel, over `a`'s length; `b` must hold
// at least that many samples. It is 0 when `a` is empty.
float largestDifference (const vst3host::AudioBuffer& a, const vst3host::AudioBuffer& b, int channel)
{
    float largest = 0.0f;
    for (int i = 0; i < a.numSamples(); ++i)
        largest = std::max (
            largest, std::abs (a.channel (channel)[(std::size_t) i] - b.channel (channel)[(std::size_t) i]));
    return largest;
}
} // namespace

// The tool adds nothing of its own: in 32-bit float its output is, sample for
// sample, what the plug-in gives our host in-process for the same settings.
TEST_P (RenderMatchesHost, FloatOutputEqualsTheInProcessRender)
{
    const auto& c = GetParam();
    // 200 ms of input, for example 9600 frames at 48000 Hz.
    const auto frames = static_cast<int> (c.sampleRate / 5);
    const auto tailSeconds = 0.25;
    // Must agree with the "0.25" passed as `--tail` below: 12000 frames at 48000 Hz, 11025 at
    // 44100 Hz.
    const auto tailFrames = std::llround (tailSeconds * c.sampleRate);
    const auto input = testSignal (c.numChannels, frames, c.sampleRate);

    writeBytes (folder / "in.wav", encodeWav (floatLayout (c.numChannels, c.sampleRate), input));

    auto arguments = c.options;
    // The case's own options come first, so the fixed float format and tail are added after them.
    arguments.insert (arguments.end(), {"--bits", "32f", "--tail", "0.25", (folder / "in.wav").string(),
                                        (folder / "out.wav").string()});
    const auto run = runRender (arguments);
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;
    // A successful render writes nothing to stderr.
    EXPECT_EQ (run.standardError, "");

    const auto wav = parseWav (readBytes (folder / "out.wav"));
    // Format tag 3 is the WAV tag for IEEE float samples, which `--bits 32f` must produce.
    ASSERT_EQ (wav.formatTag, 3);
    ASSERT_EQ (wav.numChannels, c.numChannels);
    ASSERT_EQ (wav.sampleRate, c.sampleRate);
    // For example, at 48000 Hz this is 9600 + 12000 = 21600 frames.
    ASSERT_EQ (wav.numFrames(), frames + tailFrames);

    const auto rendered = floatSamples (wav);
    const auto expected = renderInProcess (input, c.sampleRate, c.blockSize, c.settings, tailFrames);
    for (int ch = 0; ch < c.numChannels; ++ch)
    {
        // Exact equality: any resampling, gain or extra processing by the tool would break it.
        EXPECT_EQ (largestDifference (rendered, expected, ch), 0.0f) << "channel " << ch;

        // Not a vacuous match: the reverb is there, ringing on after the input.
        EXPECT_GT (std::abs (rendered.channel (ch)[(std::size_t) frames + 100]), 0.0f) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Settings, RenderMatchesHost, ::testing::ValuesIn (renderCases), caseName);

// The default output is 24-bit: the same render, rounded to the 24-bit grid.
TEST (RenderOutput, TwentyFourBitOutputIsTheRenderWithinHalfAStep)
{
    TemporaryFolder folder;
    // 0.1 s of stereo input at 48000 Hz.
    const auto input = testSignal (2, 4800, 48000.0);
    writeBytes (folder / "in.wav", encodeWav (floatLayout(), input));

    const auto run = runRender (
        {"--type", "Catedral", "--tail", "0.1", (folder / "in.wav").string(), (folder / "out.wav").string()});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;

    const auto wav = parseWav (readBytes (folder / "out.wav"));
    // Format tag 1 is integer PCM, the default when no `--bits` is given.
    ASSERT_EQ (wav.formatTag, 1);
    ASSERT_EQ (wav.bitsPerSample, 24);
    // 2 channels × 3 bytes per 24-bit sample = 6 bytes per frame, giving a byte rate of 288000.
    ASSERT_EQ (wav.blockAlign, 6);
    ASSERT_EQ (wav.byteRate, 48000u * 6u);
    ASSERT_TRUE (wav.riffSizeMatches);
    // 4800 input frames plus a 0.1 s tail of 4800 frames.
    ASSERT_EQ (wav.numFrames(), 4800 + 4800);

    // Catedral is index 2 of 0..6; every other setting keeps its default.
    const auto expected = renderInProcess (input, 48000.0, 512, {{"Reverb Type", 2.0 / 6.0}}, 4800);
    // One 24-bit step, 2^-23, taking full scale as 1.0.
    const auto step = 1.0 / 8388608.0;
    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < wav.numFrames(); ++i)
        {
            // Frames are interleaved at 6 bytes each, so channel 1 of frame `i` starts 3 bytes
            // after channel 0.
            const auto* p = wav.data.data() + i * 6 + ch * 3;
            // The little-endian bytes fill the top 24 bits of a 32-bit word, and the signed shift
            // right by 8 carries the sign; bytes 00 00 80 give −8388608, that is −1.0.
            const auto value = static_cast<std::int32_t> (static_cast<std::uint32_t> (p[0]) << 8 |
                                                          static_cast<std::uint32_t> (p[1]) << 16 |
                                                          static_cast<std::uint32_t> (p[2]) << 24) >>
                               8;
            // Rounding to the nearest step is off by at most half a step; the 1e-9 absorbs
            // float-to-double error.
            ASSERT_NEAR (value * step, expected.channel (ch)[(std::size_t) i], 0.5 * step + 1e-9)
                << "channel " << ch << " frame " << i;
        }
    }
}

// The output is the input plus exactly the tail asked for, or by default
// plus the tail that the plug-in reports at the file's rate.
TEST (RenderOutput, TailLengthensTheOutputByExactlyTheTail)
{
    TemporaryFolder folder;
    constexpr std::uint32_t rate = 44100;
    constexpr int frames = 4410;
    WavLayout layout;
    layout.sampleRate = rate;
    writeBytes (folder / "in.wav", encodeWav (layout, testSignal (2, frames, rate)));

    // The tail length the plug-in reports at 44100 Hz, which is what a render without `--tail`
    // must append.
    const auto reported = reportedTailFrames (rate, 2);
    ASSERT_GT (reported, rate); // the reverb rings for seconds

    // Expected lengths: the default adds `reported`, "0" adds nothing, "0.5" adds 22050, and
    // "1.23456" adds llround(54444.096) = 54444.
    const struct
    {
        std::vector<std::string> options;
        long long expectedFrames;
    } cases[] = {
        {{}, frames + reported},
        {{"--tail", "0"}, frames},
        {{"--tail", "0.5"}, frames + rate / 2},
        {{"--tail", "1.23456"}, frames + std::llround (1.23456 * rate)},
    };

    for (const auto& c : cases)
    {
        auto arguments = c.options;
        // `--force` is needed because every case writes the same `out.wav`.
        arguments.insert (arguments.end(), {"--force", "--mix", "0", (folder / "in.wav").string(),
                                            (folder / "out.wav").string()});
        const auto run = runRender (arguments);
        ASSERT_EQ (run.exitStatus, 0) << run.standardError;
        // `options[1]` is the tail value, naming the failing case.
        EXPECT_EQ (parseWav (readBytes (folder / "out.wav")).numFrames(), c.expectedFrames)
            << (c.options.empty() ? "default tail" : c.options[1]);
    }
}

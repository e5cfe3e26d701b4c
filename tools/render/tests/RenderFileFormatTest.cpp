#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

using namespace tooltest;

namespace
{
struct InputFormat
{
    const char* name;
    WavLayout layout;
};

WavLayout layoutOf (std::uint16_t formatTag, int bits, int channels, std::uint32_t rate, bool isFloat = false,
                    std::vector<std::string> extraChunks = {}, std::uint16_t subFormatTag = 1)
{
    WavLayout layout;
    layout.formatTag = formatTag;
    layout.bitsPerSample = bits;
    layout.numChannels = channels;
    layout.sampleRate = rate;
    layout.floatSamples = isFloat;
    layout.chunksBeforeData = std::move (extraChunks);
    layout.subFormatTag = subFormatTag;
    return layout;
}

const InputFormat inputFormats[] = {
    {"Pcm8Mono", layoutOf (1, 8, 1, 22050)},
    {"Pcm16Stereo", layoutOf (1, 16, 2, 44100)},
    {"Pcm24MonoOddLength", layoutOf (1, 24, 1, 48000)},
    {"Pcm32Stereo", layoutOf (1, 32, 2, 96000)},
    {"Float32Stereo", layoutOf (3, 32, 2, 88200, true)},
    {"Float32MonoExtensibleWithListChunk", layoutOf (0xFFFE, 32, 1, 32000, true, {"LIST"}, 3)},
    {"Pcm24StereoExtensibleWithChunks", layoutOf (0xFFFE, 24, 2, 48000, false, {"LIST", "junk"}, 1)},
};

// Test names and failures show the case by its name.
void PrintTo (const InputFormat& c, std::ostream* os)
{
    *os << c.name;
}

class RenderReadsInput : public ::testing::TestWithParam<InputFormat>
{
protected:
    TemporaryFolder folder;
};

std::string formatName (const ::testing::TestParamInfo<InputFormat>& info)
{
    return info.param.name;
}
} // namespace

// With the mix at 0 % the plug-in passes its input through unchanged, so the
// float output shows exactly the values that the tool read from the file.
TEST_P (RenderReadsInput, ReadsEveryCommonEncodingExactly)
{
    const auto& layout = GetParam().layout;
    const auto frames = 1001; // odd, so a 24-bit mono data chunk needs its pad byte
    const auto signal = testSignal (layout.numChannels, frames, layout.sampleRate, 3);
    writeBytes (folder / "in.wav", encodeWav (layout, signal));

    const auto run = runRender ({"--mix", "0", "--tail", "0", "--bits", "32f", (folder / "in.wav").string(),
                                 (folder / "out.wav").string()});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;

    const auto wav = parseWav (readBytes (folder / "out.wav"));
    ASSERT_EQ (wav.numChannels, layout.numChannels);
    ASSERT_EQ (wav.sampleRate, layout.sampleRate);
    ASSERT_EQ (wav.numFrames(), frames);

    const auto rendered = floatSamples (wav);
    const auto expected = decodedValues (layout, signal);
    for (int ch = 0; ch < layout.numChannels; ++ch)
        EXPECT_TRUE (std::ranges::equal (rendered.channel (ch), expected.channel (ch))) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P (Encodings, RenderReadsInput, ::testing::ValuesIn (inputFormats), formatName);

// Integer output scales like integer input, so a dry pass at the same depth
// gives back the very bytes, in a header laid out as RIFF prescribes.
TEST (RenderWritesOutput, DryPassAtTheInputsDepthGivesBackItsBytes)
{
    for (const auto& [bits, option] : {std::pair{16, "16"}, std::pair{24, "24"}})
    {
        TemporaryFolder folder;
        const auto layout = layoutOf (1, bits, 1, 44100);
        const auto input = encodeWav (layout, testSignal (1, 999, 44100.0, 5));
        writeBytes (folder / "in.wav", input);

        const auto run = runRender ({"--mix", "0", "--tail", "0", "--bits", option,
                                     (folder / "in.wav").string(), (folder / "out.wav").string()});
        ASSERT_EQ (run.exitStatus, 0) << run.standardError;

        const auto in = parseWav (input);
        const auto out = parseWav (readBytes (folder / "out.wav"));
        EXPECT_EQ (out.formatTag, 1) << bits;
        EXPECT_EQ (out.bitsPerSample, bits);
        EXPECT_EQ (out.blockAlign, bits / 8);
        EXPECT_EQ (out.byteRate, 44100u * (unsigned) bits / 8u);
        EXPECT_TRUE (out.riffSizeMatches) << bits;
        EXPECT_TRUE (out.data == in.data) << bits << "-bit samples changed";
    }
}

// Beyond full scale, integer output clips and says so; float output keeps the values.
TEST (RenderWritesOutput, ClippingIsReportedForIntegerOutputOnly)
{
    TemporaryFolder folder;
    auto loud = testSignal (1, 1000, 48000.0);
    for (auto& sample : loud.channel (0))
        sample *= 3.0f;
    writeBytes (folder / "in.wav", encodeWav (layoutOf (3, 32, 1, 48000, true), loud));

    const auto clipped = runRender ({"--mix", "0", "--tail", "0", "--bits", "16",
                                     (folder / "in.wav").string(), (folder / "out16.wav").string()});
    ASSERT_EQ (clipped.exitStatus, 0) << clipped.standardError;
    EXPECT_NE (clipped.standardError.find ("clipped"), std::string::npos);

    const auto out = parseWav (readBytes (folder / "out16.wav"));
    ASSERT_EQ (out.bitsPerSample, 16);
    ASSERT_EQ (out.numFrames(), 1000);
    for (int i = 0; i < out.numFrames(); ++i)
    {
        const auto value = static_cast<std::int16_t> (out.data[(std::size_t) (2 * i)] |
                                                      out.data[(std::size_t) (2 * i + 1)] << 8);
        const auto sample = loud.channel (0)[(std::size_t) i];
        if (sample >= 1.0f)
        {
            ASSERT_EQ (value, 32767) << i;
        }
        if (sample <= -1.0f)
        {
            ASSERT_EQ (value, -32768) << i;
        }
    }

    const auto kept = runRender ({"--mix", "0", "--tail", "0", "--bits", "32f", (folder / "in.wav").string(),
                                  (folder / "out32.wav").string()});
    ASSERT_EQ (kept.exitStatus, 0);
    EXPECT_EQ (kept.standardError, "");
    EXPECT_TRUE (std::ranges::equal (floatSamples (parseWav (readBytes (folder / "out32.wav"))).channel (0),
                                     loud.channel (0)));
}

/*
 * Checks through the command-line tool that inputs decode exactly and outputs encode as asked.
 * Inputs are hand-built WAV layouts or files written by libsndfile. They are rendered at 0 % mix
 * with no tail, so the output shows exactly what was read. Output cases are decoded by libsndfile
 * and compared with the input rounded to the depth asked for. A last test gives headers that claim
 * more audio than the file holds.
 */
#include "SndfileFiles.h"
#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>

using namespace tooltest;

namespace
{
// One parameter case: the name shown in test names and the layout handed to encodeWav.
struct InputFormat
{
    const char* name;
    WavLayout layout;
};

// Builds a WavLayout. The float cases below use tag 3, and the Extensible ones use 0xFFFE with the
// real kind in subFormatTag. extraChunks go before the data chunk, so the reader must skip them.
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

// Covers 8-, 16-, 24- and 32-bit integer, plain float, and the extensible header with unknown
// chunks ahead of the data.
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

// Each case gets its own temporary folder, so the fixed names in.wav and out.wav never collide.
class RenderReadsInput : public ::testing::TestWithParam<InputFormat>
{
protected:
    TemporaryFolder folder;
};

// Gives each test instance its case name, so names must be unique and usable as test-name
// identifiers.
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

    // 32f keeps the output as float, so no second rounding hides what the tool decoded; --tail 0
    // keeps the length at 1001 frames.
    const auto run = runRender ({"--mix", "0", "--tail", "0", "--bits", "32f", (folder / "in.wav").string(),
                                 (folder / "out.wav").string()});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;

    const auto wav = parseWav (readBytes (folder / "out.wav"));
    ASSERT_EQ (wav.numChannels, layout.numChannels);
    ASSERT_EQ (wav.sampleRate, layout.sampleRate);
    ASSERT_EQ (wav.numFrames(), frames);

    const auto rendered = floatSamples (wav);
    // The values the layout can actually hold, i.e. the signal after quantisation to its depth,
    // which is what an exact read must give.
    const auto expected = decodedValues (layout, signal);
    for (int ch = 0; ch < layout.numChannels; ++ch)
        EXPECT_TRUE (std::ranges::equal (rendered.channel (ch), expected.channel (ch))) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P (Encodings, RenderReadsInput, ::testing::ValuesIn (inputFormats), formatName);

// Integer output scales like integer input, so a dry pass at the same depth
// gives back the very bytes, in a header laid out as RIFF prescribes.
TEST (RenderWritesOutput, DryPassAtTheInputsDepthGivesBackItsBytes)
{
    // Both depths go through the same steps, each in a fresh folder.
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
        // Mono, so the byte rate is rate times block align, e.g. 44100 × 3 = 132300 at 24 bits.
        EXPECT_EQ (out.byteRate, 44100u * (unsigned) bits / 8u);
        EXPECT_TRUE (out.riffSizeMatches) << bits;
        // Byte-for-byte equality holds only if the writer's scaling exactly inverts the reader's,
        // with no dither.
        EXPECT_TRUE (out.data == in.data) << bits << "-bit samples changed";
    }
}

// Beyond full scale, integer output clips and says so; float output keeps the values.
TEST (RenderWritesOutput, ClippingIsReportedForIntegerOutputOnly)
{
    TemporaryFolder folder;
    // Tripling pushes many samples past ±1 full scale.
    auto loud = testSignal (1, 1000, 48000.0);
    for (auto& sample : loud.channel (0))
        sample *= 3.0f;
    // Float input carries the values above 1 into the tool unclipped.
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
        // Rebuilds each little-endian 16-bit sample; the cast to int16 turns the top bit into the
        // sign.
        const auto value = static_cast<std::int16_t> (out.data[(std::size_t) (2 * i)] |
                                                      out.data[(std::size_t) (2 * i + 1)] << 8);
        const auto sample = loud.channel (0)[(std::size_t) i];
        // Only samples at or beyond full scale are checked; the rest are merely rounded.
        if (sample >= 1.0f)
        {
            ASSERT_EQ (value, 32767) << i;
        }
        if (sample <= -1.0f)
        {
            // The 16-bit range is asymmetric: +1 clips to 32767 and -1 to -32768.
            ASSERT_EQ (value, -32768) << i;
        }
    }

    const auto kept = runRender ({"--mix", "0", "--tail", "0", "--bits", "32f", (folder / "in.wav").string(),
                                  (folder / "out32.wav").string()});
    ASSERT_EQ (kept.exitStatus, 0);
    // Float output prints no clipping notice and keeps the tripled values exactly.
    EXPECT_EQ (kept.standardError, "");
    EXPECT_TRUE (std::ranges::equal (floatSamples (parseWav (readBytes (folder / "out32.wav"))).channel (0),
                                     loud.channel (0)));
}

namespace
{
// An input in another format that libsndfile reads, written by libsndfile.
struct OtherInput
{
    const char* name;
    const char* fileName;
    int format;
    int numChannels;
    int sampleRate;
};

// The extension in fileName is the one each container normally uses; the lossy codecs are picked
// out by isLossy.
const OtherInput otherInputs[] = {
    {"Flac16Stereo", "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100},
    {"Flac24Mono", "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 96000},
    {"Aiff16Stereo", "in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 48000},
    {"AifcFloatMono", "in.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 1, 32000},
    {"Rf64Pcm24Stereo", "in.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_24, 2, 48000},
    {"W64FloatStereo", "in.w64", SF_FORMAT_W64 | SF_FORMAT_FLOAT, 2, 192000},
    {"CafPcm24MonoAtTheLowestRate", "in.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_24, 1, 8000},
    {"OggVorbisStereo", "in.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100},
    {"OggOpusMono", "in.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 48000},
    {"Mp3Stereo", "in.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100},
};

void PrintTo (const OtherInput& c, std::ostream* os)
{
    *os << c.name;
}

class RenderReadsOtherFormats : public ::testing::TestWithParam<OtherInput>
{
protected:
    TemporaryFolder folder;
};

std::string otherInputName (const ::testing::TestParamInfo<OtherInput>& info)
{
    return info.param.name;
}

bool isLossy (int format)
{
    // Masking with SF_FORMAT_SUBMASK leaves the encoding alone, so the container does not matter.
    const auto subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_VORBIS || subtype == SF_FORMAT_OPUS || subtype == SF_FORMAT_MPEG_LAYER_III;
}
} // namespace

// At 0 % mix the float output shows what the tool decoded: for a lossless
// file exactly the samples that went in, for a lossy one exactly what
// libsndfile decodes from it, in full length, channels and rate.
TEST_P (RenderReadsOtherFormats, DecodesWhatWentIn)
{
    const auto& c = GetParam();
    const auto input = folder / c.fileName;
    const auto signal = testSignal (c.numChannels, 2000, c.sampleRate, 7);
    writeWithLibsndfile (input, c.format, c.sampleRate, signal);

    const auto run = runRender (
        {"--mix", "0", "--tail", "0", "--bits", "32f", input.string(), (folder / "out.wav").string()});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;

    const auto wav = parseWav (readBytes (folder / "out.wav"));
    ASSERT_EQ (wav.numChannels, c.numChannels);
    ASSERT_EQ (wav.sampleRate, static_cast<std::uint32_t> (c.sampleRate));

    // A lossy codec changes the samples, so its reference is libsndfile's own decoding of the
    // file; lossless formats must give the signal rounded to their depth.
    const auto expected = isLossy (c.format) ? readWithLibsndfile (input).samples : heldAs (c.format, signal);
    // Frame counts must match exactly, so decoder padding or trimming would show up here too.
    ASSERT_EQ (wav.numFrames(), expected.numSamples());
    const auto rendered = floatSamples (wav);
    for (int ch = 0; ch < c.numChannels; ++ch)
        EXPECT_TRUE (std::ranges::equal (rendered.channel (ch), expected.channel (ch))) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P (Formats, RenderReadsOtherFormats, ::testing::ValuesIn (otherInputs),
                          otherInputName);

namespace
{
// An output format chosen by the output's name and --bits.
struct OutputFormatCase
{
    const char* name;
    const char* fileName;
    const char* bits;
    int expectedFormat;
};

// Extensions are matched without regard to case ("OUT.AIF", "OUT.WAV"), and 32f into .aiff is
// expected to give AIFF with float samples.
const OutputFormatCase outputFormats[] = {
    {"Flac16", "out.flac", "16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"Flac24", "out.flac", "24", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"Aiff16", "out.aiff", "16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
    {"Aif24InCapitals", "OUT.AIF", "24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
    {"AifcFloat", "out.aiff", "32f", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {"Wav16InCapitals", "OUT.WAV", "16", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
};

void PrintTo (const OutputFormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class RenderWritesFormats : public ::testing::TestWithParam<OutputFormatCase>
{
protected:
    TemporaryFolder folder;
};

std::string outputFormatName (const ::testing::TestParamInfo<OutputFormatCase>& info)
{
    return info.param.name;
}
} // namespace

// A dry pass into each format, decoded by libsndfile: the container and
// encoding asked for, holding the input rounded to the bit depth.
TEST_P (RenderWritesFormats, HoldsTheInputAtTheDepthAskedFor)
{
    const auto& c = GetParam();
    const auto signal = testSignal (2, 1501, 48000.0, 11);
    writeWithLibsndfile (folder / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, signal);

    const auto run = runRender ({"--mix", "0", "--tail", "0", "--bits", c.bits, (folder / "in.wav").string(),
                                 (folder / c.fileName).string()});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;

    const auto output = readWithLibsndfile (folder / c.fileName);
    EXPECT_EQ (output.format, c.expectedFormat);
    EXPECT_EQ (output.sampleRate, 48000);
    // heldAs rounds the signal to the expected format's depth, the values libsndfile should decode
    // from the output.
    const auto expected = heldAs (c.expectedFormat, signal);
    ASSERT_EQ (output.samples.numSamples(), expected.numSamples());
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_TRUE (std::ranges::equal (output.samples.channel (ch), expected.channel (ch)))
            << "channel " << ch;
    // The folder must hold only the input and the output, so nothing else may be left beside them.
    auto expectedEntries = std::vector<std::string>{c.fileName, "in.wav"};
    std::sort (expectedEntries.begin(), expectedEntries.end());
    EXPECT_EQ (folder.entries(), expectedEntries);
}

INSTANTIATE_TEST_SUITE_P (Formats, RenderWritesFormats, ::testing::ValuesIn (outputFormats),
                          outputFormatName);

// A header that claims far more audio than its file holds (a recorder that
// died before it could patch it, or damage) gets what the file holds: the
// claim decides neither memory nor length.
TEST (RenderReadsDamagedHeaders, RendersWhatTheFileHolds)
{
    TemporaryFolder folder;
    const auto signal = testSignal (2, 1000, 48000.0, 13);

    WavLayout layout;
    auto wav = encodeWav (layout, signal);
    // std::end ("data") - 1 drops the terminating NUL, and + 4 moves past the tag to its 4-byte
    // size field.
    const auto dataSize =
        std::search (wav.begin(), wav.end(), std::begin ("data"), std::end ("data") - 1) + 4;
    // Little-endian 0xF0F0F0F0 is 4042322160 bytes, far beyond the roughly 4000 bytes of 16-bit
    // stereo actually present.
    std::fill_n (dataSize, 4, std::uint8_t{0xF0}); // "data" claims 4 GB
    writeBytes (folder / "claims-4-gb.wav", wav);

    // FLAC's STREAMINFO keeps the length in the low 36 bits of bytes 18 to 25: all ones.
    writeWithLibsndfile (folder / "claims-2-to-the-36.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000,
                         signal);
    auto flac = readBytes (folder / "claims-2-to-the-36.flac");
    // The low nibble of byte 21 plus bytes 22 to 25 give the 4 + 32 = 36 bits of the total-samples
    // field.
    flac[21] |= 0x0F;
    std::fill (flac.begin() + 22, flac.begin() + 26, std::uint8_t{0xFF});
    writeBytes (folder / "claims-2-to-the-36.flac", flac);

    for (const auto* name : {"claims-4-gb.wav", "claims-2-to-the-36.flac"})
    {
        // --force is needed because the second file renders onto the out.wav left by the first.
        const auto run = runRender ({"--force", "--mix", "0", "--tail", "0", (folder / name).string(),
                                     (folder / "out.wav").string()});
        ASSERT_EQ (run.exitStatus, 0) << name << ": " << run.standardError;

        const auto out = parseWav (readBytes (folder / "out.wav"));
        // Format tag 1 shows plain WAV; a writer that sized its container from the claimed length
        // would have chosen RF64.
        EXPECT_EQ (out.formatTag, 1) << name << " made the output RF64";
        // The output holds the 1000 frames actually present, not the claimed length.
        EXPECT_EQ (out.numFrames(), 1000) << name;
    }
}

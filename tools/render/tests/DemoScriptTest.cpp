/*
 * Runs the demo script against the built bundle into a temporary folder and checks what it leaves
 * there. The dry file must be stereo at 48 kHz with audible signal. Each of the seven wet renders
 * must be longer than the dry file by more than a second and differ in its data bytes from every
 * other render. The PNG must have a valid signature and an IHDR width of 1600. Nothing may be
 * written beside the output folder.
 */
#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tooltest;

namespace
{
// Treats the data as 24-bit little-endian samples and pools every channel into one mean; other
// depths, or less than one whole sample, give 0, which fails the checks above 0.01.
double rms (const ParsedWav& wav)
{
    if (wav.bitsPerSample != 24 || wav.data.size() < 3)
        return 0.0;

    double sum = 0.0;
    const auto count = wav.data.size() / 3;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto* p = wav.data.data() + 3 * i;
        // Placing the three bytes in the top of a 32-bit word and shifting right by 8 sign-extends
        // them, e.g. bytes 00 00 80 give 0x80000000 >> 8 = -8388608.
        const auto value = static_cast<std::int32_t> (static_cast<std::uint32_t> (p[0]) << 8 |
                                                      static_cast<std::uint32_t> (p[1]) << 16 |
                                                      static_cast<std::uint32_t> (p[2]) << 24) >>
                           8;
        // 8388608 is 2^23, 24-bit full scale, so each value lies in [-1, 1) before squaring.
        sum += std::pow (value / 8388608.0, 2);
    }
    return std::sqrt (sum / static_cast<double> (count));
}
} // namespace

// The README's first command ends with the demo: seven renders of the dry
// signal, one per reverb type, and the picture. Run here against the built
// bundle, into a folder of its own.
TEST (DemoScript, RendersSevenReverbTypesAndThePicture)
{
    TemporaryFolder folder;
    const auto out = folder / "demo";

    const auto run = runProgram ("bash", {TESSALUMEN_SOURCE_DIR "/scripts/demo.sh", "--plugin", bundlePath(),
                                          "--out", out.string(), "--build-dir", TESSALUMEN_BUILD_DIR});
    ASSERT_EQ (run.exitStatus, 0) << run.standardError;
    EXPECT_NE (run.standardOutput.find (out.string()), std::string::npos);

    const auto dry = parseWav (readBytes (out / "dry.wav"));
    ASSERT_EQ (dry.numChannels, 2);
    ASSERT_EQ (dry.sampleRate, 48000u);
    ASSERT_GT (rms (dry), 0.01);

    const char* renders[] = {"1-san-francisco.wav", "2-basilica.wav", "3-catedral.wav",     "4-compania.wav",
                             "5-guapulo.wav",       "6-sagrario.wav", "7-santo-domingo.wav"};
    std::vector<std::vector<std::uint8_t>> seen;
    for (const auto* name : renders)
    {
        const auto wav = parseWav (readBytes (out / name));
        EXPECT_EQ (wav.numChannels, 2) << name;
        EXPECT_EQ (wav.sampleRate, 48000u) << name;
        // 48000 frames is one second at the rate asserted for these files, so the reverb tail must
        // add more than that.
        EXPECT_GT (wav.numFrames(), dry.numFrames() + 48000) << name; // the tail rings on
        EXPECT_GT (rms (wav), 0.01) << name;
        // Raw data bytes are compared with each earlier render, so two reverb types giving
        // identical output fail here.
        for (const auto& other : seen)
            EXPECT_FALSE (wav.data == other) << name << " sounds like another type";
        seen.push_back (wav.data);
    }

    // A PNG: the signature, then the IHDR chunk with the width and height.
    const auto png = readBytes (out / "dry-vs-wet.png");
    ASSERT_GT (png.size(), 24u);
    EXPECT_EQ (std::vector<std::uint8_t> (png.begin(), png.begin() + 8),
               (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_EQ (std::string (png.begin() + 12, png.begin() + 16), "IHDR");
    // The width is big-endian at bytes 16 to 19, after the 8-byte signature, the 4-byte chunk
    // length and the 4-byte type.
    const auto width = png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
    EXPECT_EQ (width, 1600);

    // The script may write only inside its --out folder.
    EXPECT_EQ (folder.entries(), std::vector<std::string>{"demo"});
}

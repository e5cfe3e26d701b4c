#include "SndfileFiles.h"
#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <QuotedPath.h>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <sstream>

using namespace tooltest;

namespace
{
std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream (text);
    for (std::string line; std::getline (stream, line);)
        lines.push_back (line);
    return lines;
}

bool contains (const std::string& text, const std::string& part)
{
    return text.find (part) != std::string::npos;
}
} // namespace

// Rendered together on all cores, each file comes out byte for byte as its
// render alone does (which the other tests hold against our host), whatever
// its format, rate and channels; the folder gets NAME.wav for each and nothing else.
TEST (RenderBatch, EachFileComesOutAsItsRenderAlone)
{
    TemporaryFolder folder;
    writeBytes (folder / "a.wav", encodeWav (floatLayout(), testSignal (2, 4800, 48000.0, 1)));
    writeWithLibsndfile (folder / "b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 44100,
                         testSignal (1, 3000, 44100, 2));
    writeWithLibsndfile (folder / "c.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 96000,
                         testSignal (2, 9000, 96000, 3));
    writeWithLibsndfile (folder / "d.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050,
                         testSignal (2, 2000, 22050, 4));
    std::filesystem::create_directories (folder / "wet");
    std::filesystem::create_directories (folder / "alone");

    const std::vector<std::string> options{"--type", "Catedral", "--mix",  "70",
                                           "--tail", "0.2",      "--bits", "32f"};
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::vector<std::string> inputs{"a.wav", "b.flac", "c.aiff", "d.ogg"};

    auto arguments = options;
    for (const auto& input : inputs)
        arguments.push_back ((folder / input).string());
    arguments.insert (arguments.end(), {"--out-dir", (folder / "wet").string()});
    const auto batch = runRender (arguments);
    ASSERT_EQ (batch.exitStatus, 0) << batch.standardError;
    EXPECT_EQ (batch.standardError, "");

    std::vector<std::string> expectedEntries;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        auto alone = options;
        alone.insert (alone.end(),
                      {(folder / inputs[i]).string(), (folder / "alone" / (names[i] + ".wav")).string()});
        const auto single = runRender (alone);
        ASSERT_EQ (single.exitStatus, 0) << single.standardError;

        const auto fromBatch = readBytes (folder / "wet" / (names[i] + ".wav"));
        EXPECT_GT (fromBatch.size(), 1000u) << names[i];
        EXPECT_TRUE (fromBatch == readBytes (folder / "alone" / (names[i] + ".wav"))) << names[i];
        expectedEntries.push_back (names[i] + ".wav");
    }

    EXPECT_EQ (entriesOf (folder / "wet"), expectedEntries);
}

// A file that fails, before its render or during it, is named on a line of
// its own and the others render all the same; an output that exists is
// kept without --force; the last line counts the failures and the status says so.
TEST (RenderBatch, AFileThatFailsIsNamedAndTheOthersRender)
{
    TemporaryFolder folder;
    WavLayout layout;
    writeBytes (folder / "good.wav", encodeWav (layout, testSignal (2, 2400, 48000.0)));
    writeBytes (folder / "kept.wav", encodeWav (layout, testSignal (2, 2400, 48000.0)));
    writeBytes (folder / "notes.wav", {'n', 'o', 't', 'e', 's'});

    // A FLAC file cut after its STREAMINFO, marked as the last block: its header
    // opens and promises audio, and the render only finds out that there is none.
    writeWithLibsndfile (folder / "cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000,
                         testSignal (2, 2400, 48000.0));
    auto flac = readBytes (folder / "cut.flac");
    flac.resize (4 + 4 + 34);
    flac[4] |= 0x80;
    writeBytes (folder / "cut.flac", flac);

    std::filesystem::create_directories (folder / "wet");
    const std::vector<std::uint8_t> precious{'k', 'e', 'e', 'p'};
    writeBytes (folder / "wet" / "kept.wav", precious);

    const std::vector<std::string> inputs{"notes.wav", "good.wav", "missing.wav", "kept.wav", "cut.flac"};
    std::vector<std::string> arguments{"--tail", "0"};
    for (const auto& input : inputs)
        arguments.push_back ((folder / input).string());
    arguments.insert (arguments.end(), {"--out-dir", (folder / "wet").string()});
    const auto run = runRender (arguments);

    EXPECT_EQ (run.exitStatus, 1);
    const auto lines = linesOf (run.standardError);
    ASSERT_EQ (lines.size(), 5u) << run.standardError;
    EXPECT_EQ (lines.back(), "tessalumen-render: 4 of 5 files were not rendered");
    for (const auto* failed : {"notes.wav", "missing.wav", "kept.wav", "cut.flac"})
    {
        const auto quotedInput = render::quoted (folder / failed);
        EXPECT_EQ (std::count_if (lines.begin(), lines.end(),
                                  [&] (const std::string& line) {
                                      return line.rfind ("tessalumen-render: ", 0) == 0 &&
                                             contains (line, quotedInput);
                                  }),
                   1)
            << failed << " in " << run.standardError;
    }
    EXPECT_FALSE (contains (run.standardError, "good.wav"));
    EXPECT_TRUE (contains (run.standardError, "exists already: use --force"));
    EXPECT_TRUE (contains (run.standardError, "cut.flac' holds no audio"));

    EXPECT_EQ (parseWav (readBytes (folder / "wet" / "good.wav")).numFrames(), 2400);
    EXPECT_EQ (readBytes (folder / "wet" / "kept.wav"), precious);
    EXPECT_EQ (entriesOf (folder / "wet"), (std::vector<std::string>{"good.wav", "kept.wav"}));
}

#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <PluginInstance.h>

#include <gtest/gtest.h>

using namespace tooltest;

namespace
{
class RenderState : public ::testing::Test
{
protected:
    RenderState()
    {
        writeBytes (folder / "in.wav", encodeWav (floatLayout(), testSignal (2, 4800, 48000.0)));
    }

    // The float samples of a render of in.wav with the options.
    std::vector<std::uint8_t> render (std::vector<std::string> options, const std::string& output)
    {
        options.insert (options.end(), {"--bits", "32f", "--tail", "0.2", path ("in.wav"), path (output)});
        const auto run = runRender (options);
        EXPECT_EQ (run.exitStatus, 0) << run.standardError;
        return parseWav (readBytes (folder / output)).data;
    }

    std::string path (const std::string& name) const { return (folder / name).string(); }

    TemporaryFolder folder;
};
} // namespace

// A state saved by the tool brings back the settings it was made with, and
// options given with --state apply on top of it.
TEST_F (RenderState, ASavedStateRendersLikeItsSettings)
{
    const auto saved = runRender ({"--type", "Guapulo", "--predelay", "40", "--gain", "-6", "--mix", "80",
                                   "--save-state", path ("warm.state")});
    ASSERT_EQ (saved.exitStatus, 0) << saved.standardError;
    ASSERT_EQ (folder.entries(), (std::vector<std::string>{"in.wav", "warm.state"}));

    const auto bySettings =
        render ({"--type", "Guapulo", "--predelay", "40", "--gain", "-6", "--mix", "80"}, "a.wav");
    const auto byState = render ({"--state", path ("warm.state")}, "b.wav");
    const auto defaults = render ({}, "c.wav");
    EXPECT_TRUE (byState == bySettings) << "the state renders differently from its settings";
    EXPECT_FALSE (byState == defaults) << "the state was ignored";

    const auto overridden = render ({"--state", path ("warm.state"), "--mix", "20"}, "d.wav");
    const auto overriddenBySettings =
        render ({"--type", "Guapulo", "--predelay", "40", "--gain", "-6", "--mix", "20"}, "e.wav");
    EXPECT_TRUE (overridden == overriddenBySettings) << "an option did not apply on top of the state";
}

// The saved file holds what a DAW would save: a new instance given it reports the settings.
TEST_F (RenderState, TheSavedStateIsWhatTheHostSees)
{
    const auto saved =
        runRender ({"--type", "Sagrario", "--lowcut", "150", "--save-state", path ("s.state")});
    ASSERT_EQ (saved.exitStatus, 0) << saved.standardError;

    vst3host::PluginInstance plugin (bundle());
    ASSERT_EQ (plugin.restoreState (readBytes (folder / "s.state")), Steinberg::kResultOk);
    const auto type = plugin.findParameter ("Reverb Type");
    const auto lowCut = plugin.findParameter ("LowCut");
    ASSERT_TRUE (type && lowCut);
    EXPECT_EQ (plugin.valueToString (type->id, plugin.normalisedValue (type->id)), "Sagrario");
    EXPECT_EQ (plugin.valueToString (lowCut->id, plugin.normalisedValue (lowCut->id)), "150.00");
}

// --help names every reverb type exactly as the plug-in does, and every option.
TEST (RenderHelp, DocumentsTheOptionsAndThePluginsOwnTypeNames)
{
    const auto run = runRender ({"--help"});
    EXPECT_EQ (run.exitStatus, 0);
    EXPECT_EQ (run.standardError, "");

    vst3host::PluginInstance plugin (bundle());
    const auto type = plugin.findParameter ("Reverb Type");
    ASSERT_TRUE (type);
    ASSERT_EQ (type->stepCount, 6);
    for (int i = 0; i <= type->stepCount; ++i)
    {
        const auto name = plugin.valueToString (type->id, i / 6.0);
        ASSERT_TRUE (name);
        EXPECT_NE (run.standardOutput.find ("\"" + *name + "\""), std::string::npos) << *name;
    }

    for (const auto* option : {"--type", "--predelay", "--lowcut", "--tone", "--gain", "--mix", "--preset",
                               "--list-presets", "--state", "--save-state", "--plugin", "--block", "--tail",
                               "--bits", "--force", "--out-dir", "Examples:", "Exit status:"})
        EXPECT_NE (run.standardOutput.find (option), std::string::npos) << option;
}

// The bar appears only on a terminal and only for more than a second of
// audio; to a pipe or a file the tool says nothing. A batch has one bar,
// which counts its files.
TEST (RenderProgress, ShowsABarOnATerminalForRendersOverASecond)
{
    TemporaryFolder folder;
    WavLayout layout;
    writeBytes (folder / "in.wav", encodeWav (layout, testSignal (2, 4800, 48000.0)));
    writeBytes (folder / "in2.wav", encodeWav (layout, testSignal (2, 4800, 48000.0)));
    const auto render = [&] (const char* tail, bool onTerminal)
    {
        return runProgram (
            TESSALUMEN_RENDER_PATH,
            {"--tail", tail, "--force", (folder / "in.wav").string(), (folder / "out.wav").string()},
            onTerminal);
    };

    // script(1) shows the terminal's output, stderr included, on its stdout.
    const auto longOnTerminal = render ("1.5", true);
    EXPECT_EQ (longOnTerminal.exitStatus, 0) << longOnTerminal.standardOutput;
    EXPECT_NE (longOnTerminal.standardOutput.find ("rendering ["), std::string::npos)
        << longOnTerminal.standardOutput;
    EXPECT_NE (longOnTerminal.standardOutput.find ("100%  1.6 of 1.6 s"), std::string::npos)
        << longOnTerminal.standardOutput;

    const auto shortOnTerminal = render ("0.5", true);
    EXPECT_EQ (shortOnTerminal.exitStatus, 0);
    EXPECT_EQ (shortOnTerminal.standardOutput, "");

    const auto longToPipe = render ("1.5", false);
    EXPECT_EQ (longToPipe.exitStatus, 0);
    EXPECT_EQ (longToPipe.standardError, "");
    EXPECT_EQ (longToPipe.standardOutput, "");

    std::filesystem::create_directory (folder / "wet");
    const auto batch = runProgram (TESSALUMEN_RENDER_PATH,
                                   {"--tail", "1", (folder / "in.wav").string(),
                                    (folder / "in2.wav").string(), "--out-dir", (folder / "wet").string()},
                                   true);
    EXPECT_EQ (batch.exitStatus, 0) << batch.standardOutput;
    EXPECT_NE (batch.standardOutput.find ("100%  2 of 2 files"), std::string::npos) << batch.standardOutput;
}

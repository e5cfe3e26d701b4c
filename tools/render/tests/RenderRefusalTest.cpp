#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace tooltest;

namespace
{
// A folder with a good input ("in.wav"), and whatever a case adds to it.
class Workspace
{
public:
    Workspace()
    {
        WavLayout layout;
        writeBytes (folder / "in.wav", encodeWav (layout, testSignal (2, 2400, 48000.0)));
    }

    std::string path (const std::string& name) const { return (folder / name).string(); }

    TemporaryFolder folder;
};

struct BadInput
{
    const char* name;
    std::function<void (Workspace&)> prepare;
    std::vector<std::string> arguments; // "@name" stands for the file "name" in the workspace
    int exitStatus;
    std::vector<std::string> phrases; // all of them in the message
};

std::vector<std::uint8_t> wavWithFormatTag (std::uint16_t tag, int bits)
{
    WavLayout layout;
    layout.formatTag = tag;
    layout.bitsPerSample = bits;
    return encodeWav (layout, testSignal (2, 100, 48000.0));
}

void writeText (Workspace& w, const std::string& name, const std::string& text)
{
    writeBytes (w.folder / name, std::vector<std::uint8_t> (text.begin(), text.end()));
}

const std::vector<std::string> reverbTypes{"San Francisco", "Basilica", "Catedral",     "Compania",
                                           "Guapulo",       "Sagrario", "Santo Domingo"};

std::vector<std::string> withAll (std::vector<std::string> phrases, const std::vector<std::string>& more)
{
    phrases.insert (phrases.end(), more.begin(), more.end());
    return phrases;
}

const BadInput badInputs[] = {
    {"MissingInput", {}, {"@missing.wav", "@out.wav"}, 1, {"'", "missing.wav", "no such file"}},
    {"InputIsAFolder",
     [] (Workspace& w) { std::filesystem::create_directory (w.folder / "sub"); },
     {"@sub", "@out.wav"},
     1,
     {"it is a folder"}},
    {"InputIsText",
     [] (Workspace& w) { writeText (w, "notes.wav", "these are not samples\n"); },
     {"@notes.wav", "@out.wav"},
     1,
     {"is not a WAV file"}},
    {"InputIsEmpty",
     [] (Workspace& w) { writeText (w, "empty.wav", ""); },
     {"@empty.wav", "@out.wav"},
     1,
     {"is not a WAV file"}},
    {"AdpcmEncoding",
     [] (Workspace& w) { writeBytes (w.folder / "adpcm.wav", wavWithFormatTag (2, 16)); },
     {"@adpcm.wav", "@out.wav"},
     1,
     {"unsupported WAV encoding", "0x0002"}},
    {"TwelveBitPcm",
     [] (Workspace& w) { writeBytes (w.folder / "odd.wav", wavWithFormatTag (1, 12)); },
     {"@odd.wav", "@out.wav"},
     1,
     {"unsupported WAV encoding", "12 bits"}},
    {"ThreeChannels",
     [] (Workspace& w)
     {
         WavLayout layout;
         layout.numChannels = 3;
         writeBytes (w.folder / "three.wav", encodeWav (layout, testSignal (3, 100, 48000.0)));
     },
     {"@three.wav", "@out.wav"},
     1,
     {"3 channels", "mono or stereo"}},
    {"UnknownReverbType",
     {},
     {"--type", "Notre Dame", "@in.wav", "@out.wav"},
     2,
     withAll ({"unknown reverb type 'Notre Dame'"}, reverbTypes)},
    {"PreDelayTooLong", {}, {"--predelay", "150", "@in.wav", "@out.wav"}, 2, {"out of range", "0 to 100 ms"}},
    {"LowCutTooLow", {}, {"--lowcut", "10", "@in.wav", "@out.wav"}, 2, {"out of range", "20 to 300 Hz"}},
    {"ToneTooHigh", {}, {"--tone", "25000", "@in.wav", "@out.wav"}, 2, {"out of range", "1000 to 20000 Hz"}},
    {"GainTooHigh", {}, {"--gain", "12.5", "@in.wav", "@out.wav"}, 2, {"out of range", "-12 to 12 dB"}},
    {"MixBelowZero", {}, {"--mix", "-1", "@in.wav", "@out.wav"}, 2, {"out of range", "0 to 100 %"}},
    {"MixNotANumber", {}, {"--mix", "lots", "@in.wav", "@out.wav"}, 2, {"--mix needs a number in %"}},
    {"WrongUnit", {}, {"--predelay", "20Hz", "@in.wav", "@out.wav"}, 2, {"--predelay needs a number in ms"}},
    {"OutputFolderMissing", {}, {"@in.wav", "@nowhere/out.wav"}, 1, {"nowhere", "does not exist"}},
    {"OutputIsAFolder",
     [] (Workspace& w) { std::filesystem::create_directory (w.folder / "out.wav"); },
     {"--force", "@in.wav", "@out.wav"},
     1,
     {"it is a folder"}},
    {"BundleMissing",
     {},
     {"--plugin", "@Nothing.vst3", "@in.wav", "@out.wav"},
     1,
     {"cannot load the plug-in", "no such bundle"}},
    {"BundleIsNoModule",
     [] (Workspace& w) { std::filesystem::create_directories (w.folder / "Fake.vst3/Contents"); },
     {"--plugin", "@Fake.vst3", "@in.wav", "@out.wav"},
     1,
     {"cannot load the plug-in", "Fake.vst3"}},
    {"UnknownOption", {}, {"--reverb", "Basilica", "@in.wav", "@out.wav"}, 2, {"unknown option '--reverb'"}},
    {"MissingOptionValue", {}, {"@in.wav", "@out.wav", "--type"}, 2, {"--type needs a value"}},
    {"MissingOutput", {}, {"@in.wav"}, 2, {"missing the output file"}},
    {"NoFilesAtAll", {}, {"--mix", "50"}, 2, {"missing the input and output files"}},
    {"BadBits", {}, {"--bits", "20", "@in.wav", "@out.wav"}, 2, {"--bits must be 16, 24 or 32f"}},
    {"BadBlock", {}, {"--block", "0", "@in.wav", "@out.wav"}, 2, {"--block needs a whole number"}},
    {"NegativeTail", {}, {"--tail", "-1", "@in.wav", "@out.wav"}, 2, {"--tail needs a number of seconds"}},
    {"StateMissing",
     {},
     {"--state", "@none.state", "@in.wav", "@out.wav"},
     1,
     {"none.state", "no such file"}},
    {"StateIsNotOurs",
     [] (Workspace& w) { writeText (w, "other.state", "<preset name='x'/>"); },
     {"--state", "@other.state", "@in.wav", "@out.wav"},
     1,
     {"not a saved Tessalumen state"}},
};

// Test names and failures show the case by its name.
void PrintTo (const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

class RenderRefuses : public ::testing::TestWithParam<BadInput>
{
};

std::string inputName (const ::testing::TestParamInfo<BadInput>& info)
{
    return info.param.name;
}

std::vector<std::string> resolved (const std::vector<std::string>& arguments, const Workspace& workspace)
{
    std::vector<std::string> result;
    for (const auto& argument : arguments)
        result.push_back (argument.rfind ("@", 0) == 0 ? workspace.path (argument.substr (1)) : argument);
    return result;
}
} // namespace

// Refused with one line on stderr and a non-zero status, and nothing written:
// the folder holds what it held before, no output and no temporary file.
TEST_P (RenderRefuses, WithOneClearLineAndNoOutput)
{
    const auto& c = GetParam();
    Workspace workspace;
    if (c.prepare)
        c.prepare (workspace);
    const auto before = workspace.folder.entries();

    const auto run = runRender (resolved (c.arguments, workspace));

    EXPECT_EQ (run.exitStatus, c.exitStatus);
    EXPECT_EQ (run.standardOutput, "");
    ASSERT_FALSE (run.standardError.empty());
    EXPECT_EQ (run.standardError.find ('\n'), run.standardError.size() - 1) << run.standardError;
    EXPECT_EQ (run.standardError.rfind ("tessalumen-render: ", 0), 0u) << run.standardError;
    for (const auto& phrase : c.phrases)
        EXPECT_NE (run.standardError.find (phrase), std::string::npos)
            << "'" << phrase << "' in " << run.standardError;
    EXPECT_EQ (workspace.folder.entries(), before);
}

INSTANTIATE_TEST_SUITE_P (BadInputs, RenderRefuses, ::testing::ValuesIn (badInputs), inputName);

// An output that exists is kept as it is unless --force is given.
TEST (RenderOverwriting, AnExistingOutputIsLeftAloneWithoutForce)
{
    Workspace workspace;
    const std::vector<std::uint8_t> precious{'k', 'e', 'e', 'p'};
    writeBytes (workspace.folder / "out.wav", precious);
    writeBytes (workspace.folder / "my.state", precious);

    const auto refused = runRender ({workspace.path ("in.wav"), workspace.path ("out.wav")});
    EXPECT_EQ (refused.exitStatus, 1);
    EXPECT_NE (refused.standardError.find ("exists already: use --force"), std::string::npos);
    EXPECT_EQ (readBytes (workspace.folder / "out.wav"), precious);

    const auto stateRefused = runRender ({"--save-state", workspace.path ("my.state")});
    EXPECT_EQ (stateRefused.exitStatus, 1);
    EXPECT_EQ (readBytes (workspace.folder / "my.state"), precious);

    EXPECT_EQ (workspace.folder.entries(), (std::vector<std::string>{"in.wav", "my.state", "out.wav"}));

    const auto forced = runRender ({"--force", workspace.path ("in.wav"), workspace.path ("out.wav")});
    EXPECT_EQ (forced.exitStatus, 0) << forced.standardError;
    EXPECT_EQ (parseWav (readBytes (workspace.folder / "out.wav")).bitsPerSample, 24);
}

// A render stopped part-way (Ctrl-C, a shutdown) removes its temporary file
// and dies of the signal, as a shell expects.
TEST (RenderInterrupted, LeavesNoFileBehind)
{
    for (const auto signalNumber : {SIGINT, SIGTERM})
    {
        Workspace workspace;
        // Ten minutes of tail: far longer than the test waits.
        const auto processId =
            startRender ({"--tail", "600", workspace.path ("in.wav"), workspace.path ("out.wav")},
                         workspace.folder / "log.txt");

        const auto renderHasBegun = [&]
        {
            for (const auto& name : workspace.folder.entries())
                if (name.rfind (".out.wav.", 0) == 0)
                    return true;
            return false;
        };
        const auto begun = waitUntil (renderHasBegun, std::chrono::seconds (20));
        ::kill (processId, signalNumber);
        const auto run = waitFor (processId, workspace.folder / "log.txt");

        ASSERT_TRUE (begun) << "no temporary output appeared";
        EXPECT_EQ (run.terminatingSignal, signalNumber);
        EXPECT_EQ (workspace.folder.entries(), (std::vector<std::string>{"in.wav", "log.txt"}));
    }
}

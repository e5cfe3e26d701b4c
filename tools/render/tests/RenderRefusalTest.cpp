/*
 * Checks that the render tool refuses bad arguments, unreadable or unsuitable inputs and outputs
 * that would overwrite an input or state file. A refusal must be one prefixed stderr line, the
 * expected exit status, and an unchanged folder. Each `BadInput` case starts from a fresh
 * `Workspace` that holds a valid `in.wav`, lets its optional `prepare` function add files, then
 * has `resolved` turn "@name" arguments into paths inside that workspace. Two more tests check
 * that an existing output or state file survives unless `--force` is given. They also check that
 * SIGINT or SIGTERM during a long render removes its temporary outputs and ends the tool by that
 * signal.
 */
#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <FactoryPresets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

using namespace tooltest;

namespace
{
// A folder with a good input ("in.wav"), and whatever a case adds to it.
class Workspace
{
public:
    // Every case starts from the same 2400-frame stereo input, written with the default layout.
    Workspace()
    {
        WavLayout layout;
        writeBytes (folder / "in.wav", encodeWav (layout, testSignal (2, 2400, 48000.0)));
    }

    // The full path of `name` inside the workspace folder; `name` is not normalised, so "sub/../x"
    // is passed on as written.
    std::string path (const std::string& name) const { return (folder / name).string(); }

    // Removed with the workspace, so each case begins with an empty folder apart from `in.wav`.
    TemporaryFolder folder;
};

// One refused invocation: what to set up, what to run, and what the refusal must look like.
struct BadInput
{
    // Used as the gtest parameter name, so it must stay a valid identifier.
    const char* name;
    // May be empty; the test calls it only when set, before taking the folder snapshot.
    std::function<void (Workspace&)> prepare;
    std::vector<std::string> arguments; // "@name" stands for the file "name" in the workspace
    // The exit status the tool must return for this refusal.
    int exitStatus;
    std::vector<std::string> phrases; // all of them in the message
};

// Stereo, 100 frames, with the header's format tag and bit depth set to the given values; the
// sample bytes come from the same encoder as a valid file.
std::vector<std::uint8_t> wavWithFormatTag (std::uint16_t tag, int bits)
{
    WavLayout layout;
    layout.formatTag = tag;
    layout.bitsPerSample = bits;
    return encodeWav (layout, testSignal (2, 100, 48000.0));
}

// A WAV file whose header gives the rate; the samples are the same for every rate.
std::function<void (Workspace&)> wavAtRate (const std::string& name, std::uint32_t rate)
{
    // Captures `name` and `rate` by value, because the lambda runs later inside the test. Only the
    // header's rate changes; the samples are always generated at 48000 Hz.
    return [=] (Workspace& w)
    {
        WavLayout layout;
        layout.sampleRate = rate;
        writeBytes (w.folder / name, encodeWav (layout, testSignal (2, 100, 48000.0)));
    };
}

// Creates `name` directly in the workspace folder, with no intermediate folders.
void makeFolder (Workspace& w, const std::string& name)
{
    std::filesystem::create_directory (w.folder / name);
}

// Writes the text's bytes exactly, with no terminator, so an empty string gives an empty file.
void writeText (Workspace& w, const std::string& name, const std::string& text)
{
    writeBytes (w.folder / name, std::vector<std::uint8_t> (text.begin(), text.end()));
}

// The unknown-type message must name each of these.
const std::vector<std::string> reverbTypes{"San Francisco", "Basilica", "Catedral",     "Compania",
                                           "Guapulo",       "Sagrario", "Santo Domingo"};

// The preset names in `factoryPresets` order, which the unknown-preset message must each mention.
std::vector<std::string> presetNames()
{
    std::vector<std::string> names;
    for (const auto& preset : factoryPresets)
        names.emplace_back (preset.name);
    return names;
}

// Appends `more` to a copy of `phrases`, so a message can be required to contain a fixed phrase
// and every listed name.
std::vector<std::string> withAll (std::vector<std::string> phrases, const std::vector<std::string>& more)
{
    phrases.insert (phrases.end(), more.begin(), more.end());
    return phrases;
}

// Exit status 2 marks usage refusals and 1 refusals about files or the plug-in, each as given per
// case. The sample-rate cases pass a missing bundle, so a rate check placed after the bundle
// lookup would fail with the wrong message. 1u << 31 checks that a rate above the signed 32-bit
// range is printed as 2147483648.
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
     {"notes.wav' is not an audio file", "WAV", "FLAC"}},
    {"InputIsEmpty",
     [] (Workspace& w) { writeText (w, "empty.wav", ""); },
     {"@empty.wav", "@out.wav"},
     1,
     {"is not an audio file"}},
    {"AdpcmEncodingOfSixteenBits",
     [] (Workspace& w) { writeBytes (w.folder / "adpcm.wav", wavWithFormatTag (2, 16)); },
     {"@adpcm.wav", "@out.wav"},
     1,
     {"adpcm.wav' is damaged or in an encoding that cannot be read", "ADPCM"}},
    {"UnknownWavEncoding",
     [] (Workspace& w) { writeBytes (w.folder / "odd.wav", wavWithFormatTag (0x1234, 16)); },
     {"@odd.wav", "@out.wav"},
     1,
     {"odd.wav' is damaged or in an encoding that cannot be read", "fmt"}},
    {"HeaderWithoutAudio",
     [] (Workspace& w)
     {
         WavLayout layout;
         // A valid header with zero frames of audio.
         writeBytes (w.folder / "silent.wav", encodeWav (layout, vst3host::AudioBuffer (2, 0)));
     },
     {"@silent.wav", "@out.wav"},
     1,
     {"silent.wav' holds no audio"}},
    {"ThreeChannels",
     [] (Workspace& w)
     {
         WavLayout layout;
         // The header and the samples both have three channels, so only the channel count is
         // wrong.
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
    {"UnknownPreset",
     {},
     {"--preset", "Notre Dame", "@in.wav", "@out.wav"},
     2,
     withAll ({"unknown preset 'Notre Dame'", "--list-presets"}, presetNames())},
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
    {"MissingPresetName", {}, {"@in.wav", "@out.wav", "--preset"}, 2, {"--preset needs a value"}},
    {"ListingPresetsTakesNoValue", {}, {"--list-presets=all"}, 2, {"--list-presets takes no value"}},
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
    // Rates that no plug-in is made for, refused before the bundle is even
    // looked for: a render at such a rate would run for minutes or take all memory.
    {"SampleRateOfThreeHertz",
     wavAtRate ("slow.wav", 3),
     {"--plugin", "@Nothing.vst3", "@slow.wav", "@out.wav"},
     1,
     {"slow.wav' has a sample rate of 3 Hz", "8000 to 384000 Hz"}},
    {"SampleRateJustBelowTheRange",
     wavAtRate ("low.wav", 7999),
     {"--plugin", "@Nothing.vst3", "@low.wav", "@out.wav"},
     1,
     {"7999 Hz", "8000 to 384000 Hz"}},
    {"SampleRateJustAboveTheRange",
     wavAtRate ("high.wav", 384001),
     {"--plugin", "@Nothing.vst3", "@high.wav", "@out.wav"},
     1,
     {"384001 Hz", "8000 to 384000 Hz"}},
    {"SampleRateOf67MHz",
     wavAtRate ("damaged.wav", 1u << 26),
     {"--plugin", "@Nothing.vst3", "@damaged.wav", "@out.wav"},
     1,
     {"67108864 Hz", "8000 to 384000 Hz"}},
    {"SampleRateOf134MHz",
     wavAtRate ("damaged.wav", 1u << 27),
     {"--plugin", "@Nothing.vst3", "@damaged.wav", "@out.wav"},
     1,
     {"134217728 Hz", "8000 to 384000 Hz"}},
    {"SampleRateOf268MHz",
     wavAtRate ("damaged.wav", 1u << 28),
     {"--plugin", "@Nothing.vst3", "@damaged.wav", "@out.wav"},
     1,
     {"268435456 Hz", "8000 to 384000 Hz"}},
    {"SampleRateOf2point1GHz",
     wavAtRate ("damaged.wav", 1u << 31),
     {"--plugin", "@Nothing.vst3", "@damaged.wav", "@out.wav"},
     1,
     {"2147483648 Hz", "8000 to 384000 Hz"}},
    {"SampleRateOfZero",
     wavAtRate ("damaged.wav", 0),
     {"--plugin", "@Nothing.vst3", "@damaged.wav", "@out.wav"},
     1,
     {"0 Hz", "8000 to 384000 Hz"}},
    // An output that is the input, by whatever path, even with --force.
    {"OutputIsTheInput",
     {},
     {"--force", "@in.wav", "@in.wav"},
     2,
     {"the output", "in.wav' is the same file as the input", "--force never overwrites"}},
    {"OutputIsTheInputByARelativePath",
     [] (Workspace& w) { makeFolder (w, "sub"); },
     {"--force", "@in.wav", "@sub/../in.wav"},
     2,
     {"is the same file as the input"}},
    {"OutputIsASymbolicLinkToTheInput",
     [] (Workspace& w) { std::filesystem::create_symlink ("in.wav", w.folder / "link.wav"); },
     {"--force", "@in.wav", "@link.wav"},
     2,
     {"link.wav' is the same file as the input"}},
    {"OutputIsAHardLinkToTheInput",
     [] (Workspace& w) { std::filesystem::create_hard_link (w.folder / "in.wav", w.folder / "hard.wav"); },
     {"--force", "@in.wav", "@hard.wav"},
     2,
     {"hard.wav' is the same file as the input"}},
    {"OutputIsTheStateFile",
     [] (Workspace& w) { writeText (w, "saved.wav", "VC2!"); },
     {"--force", "--state", "@saved.wav", "@in.wav", "@saved.wav"},
     2,
     {"is the same file as the --state file"}},
    {"SavedStateWouldReplaceTheInput",
     {},
     {"--force", "--save-state", "@in.wav", "@in.wav", "@out.wav"},
     2,
     {"the --save-state file", "is the same file as the input"}},
    {"OutputIsTheSavedStateByAnotherPath",
     [] (Workspace& w) { makeFolder (w, "sub"); },
     {"--save-state", "@sub/../out.wav", "@in.wav", "@out.wav"},
     2,
     {"the output and the --save-state file must differ"}},
    {"BatchIntoTheInputsFolder",
     {},
     {"--force", "@in.wav", "--out-dir", "@."},
     2,
     {"is the same file as the input"}},
    {"BatchOfTwoInputsWithOneName",
     [] (Workspace& w)
     {
         // `sub` holds the second input and `wet` is the existing output folder.
         makeFolder (w, "sub");
         makeFolder (w, "wet");
         // WAV bytes under a `.flac` name, so both inputs share the stem "in" and map to the same
         // `wet/in.wav`.
         std::filesystem::copy_file (w.folder / "in.wav", w.folder / "sub/in.flac");
     },
     {"@in.wav", "@sub/in.flac", "--out-dir", "@wet"},
     2,
     {"in.wav' and '", "in.flac' would both be rendered to '", "wet/in.wav'"}},
    {"BatchOfOneInputTwice",
     [] (Workspace& w) { makeFolder (w, "wet"); },
     {"@in.wav", "@./in.wav", "--out-dir", "@wet"},
     2,
     {"would both be rendered to"}},
    {"BatchFolderMissing", {}, {"@in.wav", "--out-dir", "@nowhere"}, 1, {"nowhere': no such folder"}},
    {"BatchFolderIsAFile", {}, {"@in.wav", "--out-dir", "@in.wav"}, 1, {"in.wav': it is not a folder"}},
    {"BatchWithoutInputs", {}, {"--out-dir", "@."}, 2, {"missing the input files"}},
    {"TooManyFilesWithoutAFolder",
     {},
     {"@in.wav", "@in.wav", "@out.wav"},
     2,
     {"too many files", "--out-dir"}},
    // Output formats come from the name.
    {"FloatIntoFlac",
     {},
     {"--bits", "32f", "@in.wav", "@out.flac"},
     2,
     {"FLAC holds 16- or 24-bit", "out.flac"}},
    {"FlacAtARateItCannotName",
     wavAtRate ("odd.wav", 88201),
     {"@odd.wav", "@out.flac"},
     1,
     {"out.flac' cannot be FLAC at 88201 Hz", "write .wav or .aiff"}},
    {"UnknownOutputFormat",
     {},
     {"@in.wav", "@out.mp3"},
     2,
     {"cannot tell the output format", "out.mp3", ".wav, .flac or .aiff"}},
};

// Test names and failures show the case by its name.
void PrintTo (const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// Has no state; each test builds its own `Workspace` so that `prepare` runs on a fresh folder.
class RenderRefuses : public ::testing::TestWithParam<BadInput>
{
};

// Makes the case name the suffix of each instantiated test's name.
std::string inputName (const ::testing::TestParamInfo<BadInput>& info)
{
    return info.param.name;
}

// `rfind("@", 0) == 0` tests only for a leading "@"; "@." becomes the workspace folder itself, and
// an "@" anywhere else is left alone.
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
    // Cases without setup run against just `in.wav`.
    if (c.prepare)
        c.prepare (workspace);
    // Taken after `prepare`, so only files the tool creates or removes count as changes.
    const auto before = workspace.folder.entries();

    const auto run = runRender (resolved (c.arguments, workspace));

    EXPECT_EQ (run.exitStatus, c.exitStatus);
    EXPECT_EQ (run.standardOutput, "");
    ASSERT_FALSE (run.standardError.empty());
    // The only newline must be the last character, so the message is exactly one line. The
    // assertion above keeps `size() - 1` from wrapping on empty output.
    EXPECT_EQ (run.standardError.find ('\n'), run.standardError.size() - 1) << run.standardError;
    // `rfind(..., 0) == 0` holds only when stderr begins with the tool's name prefix.
    EXPECT_EQ (run.standardError.rfind ("tessalumen-render: ", 0), 0u) << run.standardError;
    for (const auto& phrase : c.phrases)
        EXPECT_NE (run.standardError.find (phrase), std::string::npos)
            << "'" << phrase << "' in " << run.standardError;
    // Catches a partial output or temporary file left behind, as well as a removed input.
    EXPECT_EQ (workspace.folder.entries(), before);
}

INSTANTIATE_TEST_SUITE_P (BadInputs, RenderRefuses, ::testing::ValuesIn (badInputs), inputName);

// An output that exists is kept as it is unless --force is given.
TEST (RenderOverwriting, AnExistingOutputIsLeftAloneWithoutForce)
{
    Workspace workspace;
    // Four bytes that are no valid WAV or state, so any write to these files would change them.
    const std::vector<std::uint8_t> precious{'k', 'e', 'e', 'p'};
    writeBytes (workspace.folder / "out.wav", precious);
    writeBytes (workspace.folder / "my.state", precious);

    // Without `--force`, an existing output is refused before anything is written.
    const auto refused = runRender ({workspace.path ("in.wav"), workspace.path ("out.wav")});
    EXPECT_EQ (refused.exitStatus, 1);
    EXPECT_NE (refused.standardError.find ("exists already: use --force"), std::string::npos);
    EXPECT_EQ (readBytes (workspace.folder / "out.wav"), precious);

    // `--save-state` with no audio files, refused because `my.state` already exists.
    const auto stateRefused = runRender ({"--save-state", workspace.path ("my.state")});
    EXPECT_EQ (stateRefused.exitStatus, 1);
    EXPECT_EQ (readBytes (workspace.folder / "my.state"), precious);

    // The refusals created no other file, temporary or otherwise.
    EXPECT_EQ (workspace.folder.entries(), (std::vector<std::string>{"in.wav", "my.state", "out.wav"}));

    // With `--force` the same output is replaced by a real render.
    const auto forced = runRender ({"--force", workspace.path ("in.wav"), workspace.path ("out.wav")});
    EXPECT_EQ (forced.exitStatus, 0) << forced.standardError;
    // 24 bits is the default depth, so the new file is a real render and not the kept bytes.
    EXPECT_EQ (parseWav (readBytes (workspace.folder / "out.wav")).bitsPerSample, 24);
}

// A render stopped part-way (Ctrl-C, a shutdown) removes its temporary
// files, one per file being rendered in a batch, and dies of the signal, as
// a shell expects.
TEST (RenderInterrupted, LeavesNoFileBehind)
{
    // Four runs: a single render and a batch of two, each stopped by SIGINT and by SIGTERM.
    for (const auto batch : {false, true})
    {
        for (const auto signalNumber : {SIGINT, SIGTERM})
        {
            Workspace workspace;
            // All outputs go into `wet`, so an empty `wet` afterwards means nothing was left
            // behind.
            std::filesystem::create_directory (workspace.folder / "wet");
            // A second input, so the batch renders two files.
            std::filesystem::copy_file (workspace.folder / "in.wav", workspace.folder / "in2.wav");

            // Ten minutes of tail: far longer than the test waits.
            auto arguments = batch ? std::vector<std::string>{"--tail",
                                                              "600",
                                                              workspace.path ("in.wav"),
                                                              workspace.path ("in2.wav"),
                                                              "--out-dir",
                                                              workspace.path ("wet")}
                                   : std::vector<std::string>{"--tail", "600", workspace.path ("in.wav"),
                                                              workspace.path ("wet/out.wav")};
            // Runs the tool in the background, sending its output to `log.txt` in the workspace.
            const auto processId = startRender (arguments, workspace.folder / "log.txt");

            // Both files of the batch render at once where there are two cores.
            const auto temporaries =
                batch ? std::min (2u, std::max (1u, std::thread::hardware_concurrency())) : 1u;
            // Counts names in `wet` that start with ".", which the test takes to be the tool's
            // temporary outputs.
            const auto renderHasBegun = [&]
            {
                unsigned found = 0;
                for (const auto& entry : std::filesystem::directory_iterator (workspace.folder / "wet"))
                    if (entry.path().filename().string().rfind (".", 0) == 0)
                        ++found;
                return found >= temporaries;
            };
            // Waits up to 20 s; the signal is sent even on timeout, so the tool never outlives the
            // test.
            const auto begun = waitUntil (renderHasBegun, std::chrono::seconds (20));
            ::kill (processId, signalNumber);
            // Waits for the process to end and collects how it ended.
            const auto run = waitFor (processId, workspace.folder / "log.txt");

            // Asserted only after the kill and wait, so a failure here leaves no process running.
            ASSERT_TRUE (begun) << "fewer than " << temporaries << " temporary outputs appeared";
            // Dying of the signal, rather than exiting normally, is what lets a calling shell see
            // the interruption.
            EXPECT_EQ (run.terminatingSignal, signalNumber);
            EXPECT_TRUE (std::filesystem::is_empty (workspace.folder / "wet"))
                << (batch ? "batch" : "single");
        }
    }
}

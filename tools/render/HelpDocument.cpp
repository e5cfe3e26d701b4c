/*
 * Holds the tool's whole documentation as one constant structure. helpText() lays it out for
 * --help, and manPage() turns it into roff. Each section lists its fields in HelpSection's order
 * (title, lead, entries, termWidth, commands, closing), with {} or 0 where a section has none.
 * Texts carry hard line breaks where --help should break them and no indentation, because
 * helpText() indents the continuation lines of an entry itself. In the description, lead and
 * closing paragraphs, a blank line becomes a .PP in the man page.
 */
#include "HelpDocument.h"

namespace render
{

// Returns a reference to the same object on every call; both renderers only read it, so nothing is
// rebuilt or copied per call.
const HelpDocument& helpDocument()
{
    // A function-local static is built on the first call (thread-safely, by C++ rules) and lives
    // until the program ends. Every string_view in it points into a string literal with static
    // storage, so none can dangle. A termWidth of 19 puts the text column of Settings and Options
    // at 2 + 19 = 21, past their longest term, '  --save-state FILE' at 19 characters. Exit status
    // uses 3, so its one-digit terms take column 5. Sections without entries use 0.
    static const HelpDocument document{
        "tessalumen-render",
        "render audio files through the Tessalumen reverb plug-in",
        {"[options] INPUT OUTPUT", "[options] INPUT... --out-dir DIR", "[settings] --save-state FILE"},
        R"(The tool loads the VST3 bundle as a DAW does and plays each input through it
in blocks, offline and as fast as the machine allows. The output has the
input's channel count (mono or stereo) and sample rate; it is as long as the
input plus the reverb tail. The settings reach the plug-in with the first
block, as automation at the start of a track does.)",
        {
            {"Settings",
             R"(In the plug-in's own units; unset ones keep the plug-in's defaults, or the
values of --state.)",
             {
                 {"--preset NAME", R"(all six settings of a factory preset (--list-presets names
them), as if given at that point: settings after it change
it, settings before it give way)"},
                 {"--type NAME", R"(reverb type, one of: "San Francisco" (default), "Basilica",
"Catedral", "Compania", "Guapulo", "Sagrario",
"Santo Domingo" (case, spaces and hyphens do not matter))"},
                 {"--predelay MS", "pre-delay, 0 to 100 ms in steps of 0.5 (default 10)"},
                 {"--lowcut HZ", "low cut of the reverb, 20 to 300 Hz (default 80)"},
                 {"--tone HZ", "corner of the reverb's high shelf, 1000 to 20000 Hz\n(default 5000)"},
                 {"--gain DB", "gain of that high shelf, -12 to 12 dB (default 0)"},
                 {"--mix PERCENT", "share of the reverb in the output, 0 to 100 % (default 33)"},
             },
             19,
             {},
             R"(A unit may follow the number ("--predelay 20ms", "--mix 50%").)"},
            {"Options",
             {},
             {
                 {"--out-dir DIR", R"(render every INPUT into the folder DIR, NAME.ext as
DIR/NAME.wav, on all cores under one progress bar; a file
that fails is reported by name and the others go on)"},
                 {"--state FILE", R"(start from a saved plug-in state (what a DAW stores with
its project; make one with --save-state); the settings
above apply on top of it)"},
                 {"--save-state FILE", R"(also save the plug-in's state with the settings applied;
without inputs, only that is done)"},
                 {"--plugin PATH", R"(the Tessalumen.vst3 bundle to use (default: the one built
next to this tool, else ~/.vst3/Tessalumen.vst3, else the
one in the system's VST3 folders: lib/vst3 beside the
tool's bin folder, /usr/local/lib/vst3, /usr/lib/vst3))"},
                 {"--tail SECONDS", R"(how long to render after the input ends (default: the
tail that the plug-in reports, its longest room plus its
longest pre-delay))"},
                 {"--block N", "block size in samples, 1 to 65536 (default 512)"},
                 {"--bits 16|24|32f", R"(output sample format: 16- or 24-bit PCM or 32-bit float
(default 24); integer output is rounded without dither,
and clipped samples are reported; FLAC takes 16 or 24)"},
                 {"--force, -f", R"(overwrite an output (and the --save-state file) that
exists; a file that the run reads is never overwritten)"},
                 {"--list-presets", "list the factory presets, each with what it is for"},
                 {"--help, -h", "show this text"},
             },
             19,
             {},
             {}},
            {"Input and output",
             R"(The input is any audio file that libsndfile reads (WAV, RF64, W64, AIFF,
FLAC, Ogg Vorbis and Opus, MP3, CAF and more), mono or stereo, at 8000 to
384000 Hz. The output's name chooses its format: .wav (RF64 once it would
pass 4 GiB), .flac, or .aif and .aiff (32-bit float as AIFF-C). Nothing is
written unless the render succeeds: an output appears only when complete,
and a failure or Ctrl-C leaves no file. A progress bar shows on a terminal
for renders of more than a second of audio.)",
             {},
             0,
             {},
             {}},
            {"Examples",
             {},
             {},
             0,
             {
                 "tessalumen-render vocals.wav vocals-verb.wav",
                 R"(tessalumen-render --preset "Solo Voice" --mix 30 vocals.wav vocals-solo.wav)",
                 R"(tessalumen-render --type "Santo Domingo" --mix 40 --predelay 25 drums.flac drums-sd.flac)",
                 "tessalumen-render --type basilica --mix 100 --tail 6 --bits 32f clap.wav clap-wet.wav",
                 "tessalumen-render --type Catedral --lowcut 150 --gain -4 --save-state dark.state",
                 "tessalumen-render --state dark.state --mix 60 guitar.wav guitar-dark.wav",
                 "tessalumen-render --mix 25 takes/*.wav takes/*.mp3 --out-dir wet",
             },
             {}},
            {"Exit status",
             {},
             {
                 {"0", "every render succeeded"},
                 {"1", R"(a render failed: an unreadable input, a bundle that does not load, an
output that exists, ...; with --out-dir the other files are rendered all
the same, and the last line counts the files that were not)"},
                 {"2", R"(a mistyped command line, an out-of-range setting, or outputs that
would replace an input, the --state file or each other; nothing is
rendered)"},
             },
             3,
             {},
             "Errors are one line each on stderr."},
        }};
    // A '\n' inside an ordinary quoted text, as in the --tone entry, breaks the line just as a raw
    // string's line breaks do, and helpText() indents what follows it to the entry's column.
    return document;
}

} // namespace render

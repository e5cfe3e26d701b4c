#include "HelpText.h"

namespace render
{

const char* helpText()
{
    return R"(tessalumen-render: render audio files through the Tessalumen reverb plug-in.

usage: tessalumen-render [options] INPUT.wav OUTPUT.wav
       tessalumen-render [settings] --save-state FILE

The tool loads the VST3 bundle as a DAW does and plays the input through it
in blocks, offline and as fast as the machine allows. The output has the
input's channel count (mono or stereo) and sample rate; it is as long as the
input plus the reverb tail. The settings reach the plug-in with the first
block, as automation at the start of a track does.

Settings, in the plug-in's own units (unset ones keep the plug-in's defaults,
or the values of --state):
  --type NAME        reverb type, one of: "San Francisco" (default), "Basilica",
                     "Catedral", "Compania", "Guapulo", "Sagrario",
                     "Santo Domingo" (case, spaces and hyphens do not matter)
  --predelay MS      pre-delay, 0 to 100 ms in steps of 0.5 (default 10)
  --lowcut HZ        low cut of the reverb, 20 to 300 Hz (default 80)
  --tone HZ          corner of the reverb's high shelf, 1000 to 20000 Hz
                     (default 5000)
  --gain DB          gain of that high shelf, -12 to 12 dB (default 0)
  --mix PERCENT      share of the reverb in the output, 0 to 100 % (default 33)
A unit may follow the number ("--predelay 20ms", "--mix 50%"). The settings
reach the plug-in as automation at the start of the render.

Options:
  --state FILE       start from a saved plug-in state (what a DAW stores with
                     its project; make one with --save-state); the settings
                     above apply on top of it
  --save-state FILE  also save the plug-in's state with the settings applied;
                     without INPUT and OUTPUT, only that is done
  --plugin PATH      the Tessalumen.vst3 bundle to use (default: the one built
                     next to this tool, else ~/.vst3/Tessalumen.vst3)
  --tail SECONDS     how long to render after the input ends (default: the
                     tail that the plug-in reports, 3.6 s)
  --block N          block size in samples, 1 to 65536 (default 512)
  --bits 16|24|32f   output sample format: 16- or 24-bit PCM or 32-bit float
                     (default 24); integer output is rounded without dither,
                     and clipped samples are reported
  --force, -f        overwrite OUTPUT (and the --save-state file) if it exists
  --help, -h         show this text

The input is a WAV file, mono or stereo, at any sample rate: 8/16/24/32-bit
PCM or 32/64-bit float. Nothing is written unless the render succeeds: the
output appears only when complete, and a failure or Ctrl-C leaves no file.
A progress bar shows on a terminal for renders of more than a second of audio.

Examples:
  tessalumen-render vocals.wav vocals-verb.wav
  tessalumen-render --type "Santo Domingo" --mix 40 --predelay 25 drums.wav drums-sd.wav
  tessalumen-render --type basilica --mix 100 --tail 6 --bits 32f clap.wav clap-wet.wav
  tessalumen-render --type Catedral --lowcut 150 --gain -4 --save-state dark.state
  tessalumen-render --state dark.state --mix 60 guitar.wav guitar-dark.wav

Exit status: 0 on success, 1 when the render fails (unreadable input, a
bundle that does not load, an output that exists, ...), 2 for a mistyped
command line or an out-of-range setting; errors are one line on stderr.
)";
}

} // namespace render

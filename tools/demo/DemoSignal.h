#pragma once

#include <vector>

namespace demo
{

// The dry demo: a few seconds that show what a reverb does to different
// sounds, made from nothing but arithmetic (the same samples on every run):
// four hand claps, three plucked notes (Karplus-Strong) and a spoken-like
// phrase (a glottal pulse train through moving vowel formants, with a hiss).
// Stereo, at the given rate, peaking at -3 dBFS.
std::vector<std::vector<float>> synthesiseDemoSignal (double sampleRate);

// Where the three parts start, in seconds, for captions.
inline constexpr double clapsStart = 0.10;
inline constexpr double pluckStart = 1.45;
inline constexpr double voiceStart = 2.75;
inline constexpr double demoSeconds = 4.25;

} // namespace demo

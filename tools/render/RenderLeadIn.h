#pragma once

#include <cmath>

namespace render
{

// Before the file starts, the plug-in runs on silence with the new settings
// in its first block, as in a DAW that was already playing when the track
// started: glides and crossfades that follow a change (the pre-delay's, the
// reverb type's) are over by the first sample of the file, and the silence
// leaves no trace in the output.
inline constexpr double leadInSeconds = 0.25;

// Whole blocks, so that the file starts on a block boundary.
inline long long leadInFrames (double sampleRate, int blockSize)
{
    const auto blocks = std::ceil (leadInSeconds * sampleRate / blockSize);
    return static_cast<long long> (blocks) * blockSize;
}

} // namespace render

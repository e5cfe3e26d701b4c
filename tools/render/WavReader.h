#pragma once

#include "WavAudio.h"

#include <filesystem>

namespace render
{

// Reads a RIFF WAV file: PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or
// 64 bits, plain or as WAVE_FORMAT_EXTENSIBLE, any channel count and rate.
// Throws RenderError with a message that names the file and what is wrong.
WavAudio readWavFile (const std::filesystem::path& path);

} // namespace render

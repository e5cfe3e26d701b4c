#pragma once

#include "SampleEncoding.h"

#include <filesystem>

namespace render
{

// The kinds of file the tool writes. A WAV file that would pass the 4 GiB
// that its 32-bit sizes can count is written as RF64, its 64-bit form.
enum class Container
{
    wav,
    flac,
    aiff
};

struct OutputFormat
{
    Container container = Container::wav;
    SampleEncoding encoding = SampleEncoding::pcm24;
};

// The format that the output's name asks for: .wav, .flac, or .aif, .aiff or
// .aifc, in any case. 32-bit float goes into AIFF as AIFF-C. Throws a usage
// error for any other name, and for 32-bit float in FLAC, which holds integers only.
OutputFormat outputFormatFor (const std::filesystem::path& output, SampleEncoding encoding);

// "WAV", "FLAC" or "AIFF", for messages.
const char* describe (Container container);

} // namespace render

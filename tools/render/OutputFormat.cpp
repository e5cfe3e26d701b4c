#include "OutputFormat.h"

#include "QuotedPath.h"
#include "RenderError.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace render
{

namespace
{
std::string lowerCaseExtension (const std::filesystem::path& path)
{
    auto extension = path.extension().string();
    std::transform (extension.begin(), extension.end(), extension.begin(),
                    [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
    return extension;
}
} // namespace

OutputFormat outputFormatFor (const std::filesystem::path& output, SampleEncoding encoding)
{
    const auto extension = lowerCaseExtension (output);

    if (extension == ".wav")
        return {Container::wav, encoding};

    if (extension == ".aif" || extension == ".aiff" || extension == ".aifc")
        return {Container::aiff, encoding};

    if (extension == ".flac")
    {
        if (encoding == SampleEncoding::float32)
            throw usageError (
                "FLAC holds 16- or 24-bit samples, not 32-bit float: give --bits 16 or 24 for " +
                quoted (output) + ", or write .wav or .aiff");
        return {Container::flac, encoding};
    }

    throw usageError ("cannot tell the output format from the name " + quoted (output) +
                      ": end it in .wav, .flac or .aiff");
}

const char* describe (Container container)
{
    switch (container)
    {
        case Container::wav:
            return "WAV";
        case Container::flac:
            return "FLAC";
        case Container::aiff:
            return "AIFF";
    }
    return "?";
}

} // namespace render

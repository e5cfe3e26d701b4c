/*
 * Checks and reads files into bytes, turning each failure into a RenderError whose message names
 * the file.
 */
#include "FileBytes.h"

#include "QuotedPath.h"
#include "RenderError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace render
{

void checkReadableFile (const std::filesystem::path& path, const std::string& what)
{
    std::error_code error;
    const auto status = std::filesystem::status (path, error);
    // The error_code overload keeps status from throwing, so only the two checks below decide what
    // is reported.
    if (! std::filesystem::exists (status))
        throw RenderError ("cannot read " + what + quoted (path) + ": no such file");
    if (std::filesystem::is_directory (status))
        throw RenderError ("cannot read " + what + quoted (path) + ": it is a folder, not a file");
}

std::vector<std::uint8_t> readWholeFile (const std::filesystem::path& path, const std::string& what)
{
    checkReadableFile (path, what);

    std::ifstream stream (path, std::ios::binary);
    if (! stream)
        throw RenderError ("cannot read " + what + quoted (path) + ": " + std::strerror (errno));

    // The extra parentheses keep this line from parsing as a function declaration. The iterators
    // copy bytes until end of file.
    std::vector<std::uint8_t> bytes ((std::istreambuf_iterator<char> (stream)),
                                     std::istreambuf_iterator<char>());
    // bad() reports a failed read, whereas reaching end of file does not count as a failure.
    if (stream.bad())
        throw RenderError ("cannot read " + what + quoted (path) + ": " + std::strerror (errno));
    return bytes;
}

} // namespace render

#include "PendingOutputFile.h"

#include "QuotedPath.h"
#include "RenderError.h"
#include "TemporaryFileCleanup.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace render
{

namespace
{
std::filesystem::path folderOf (const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path (".");
}

// The process's umask, read once: reading it means setting it, which would
// race with files that other threads create meanwhile.
mode_t fileCreationMask()
{
    static const auto mask = []
    {
        const auto current = ::umask (0);
        ::umask (current);
        return current;
    }();
    return mask;
}
} // namespace

void PendingOutputFile::checkDestination (const std::filesystem::path& destination, bool overwrite)
{
    std::error_code error;
    const auto folder = folderOf (destination);

    if (! std::filesystem::is_directory (folder, error))
        throw RenderError ("cannot write " + quoted (destination) + ": the folder " + quoted (folder) +
                           " does not exist");

    const auto status = std::filesystem::status (destination, error);
    if (std::filesystem::is_directory (status))
        throw RenderError ("cannot write " + quoted (destination) + ": it is a folder");

    if (std::filesystem::exists (status) && ! overwrite)
        throw RenderError (quoted (destination) + " exists already: use --force to overwrite it");
}

PendingOutputFile::PendingOutputFile (std::filesystem::path finalPath, bool allowOverwrite)
    : destination (std::move (finalPath))
    , overwrite (allowOverwrite)
{
    checkDestination (destination, overwrite);

    // Hidden, and in the destination's folder, so that the rename never crosses file systems.
    auto hiddenName = destination.filename().string();
    hiddenName.insert (hiddenName.begin(), '.');
    hiddenName += ".XXXXXX";
    auto pattern = (folderOf (destination) / hiddenName).string();
    const auto descriptor = ::mkstemp (pattern.data());
    if (descriptor < 0)
        throw RenderError ("cannot write in " + quoted (folderOf (destination)) + ": " +
                           std::strerror (errno));

    temporary = pattern;
    cleanupSlot = TemporaryFileCleanup::add (pattern);

    // mkstemp makes the file private; the output gets the permissions any new file would.
    ::fchmod (descriptor, 0666 & ~fileCreationMask());

    file = ::fdopen (descriptor, "wb");
    if (file == nullptr)
    {
        const auto reason = std::string (std::strerror (errno));
        ::close (descriptor);
        discard();
        throw RenderError ("cannot write " + quoted (destination) + ": " + reason);
    }
}

int PendingOutputFile::descriptor() const noexcept
{
    return file != nullptr ? ::fileno (file) : -1;
}

PendingOutputFile::~PendingOutputFile()
{
    if (! committed)
        discard();
}

void PendingOutputFile::commit()
{
    const auto closed = std::fclose (file) == 0;
    file = nullptr;
    if (! closed)
    {
        const auto reason = std::string (std::strerror (errno));
        discard();
        throw RenderError ("cannot write " + quoted (destination) + ": " + reason);
    }

    // Without overwriting, link() fails rather than replace a file that
    // appeared while the render ran; rename() replaces in one step.
    const auto result = overwrite ? ::rename (temporary.c_str(), destination.c_str())
                                  : ::link (temporary.c_str(), destination.c_str());
    if (result != 0)
    {
        const auto reason = errno == EEXIST ? std::string ("it exists already: use --force to overwrite it")
                                            : std::string (std::strerror (errno));
        discard();
        throw RenderError ("cannot write " + quoted (destination) + ": " + reason);
    }

    if (! overwrite)
        ::unlink (temporary.c_str());

    TemporaryFileCleanup::remove (std::exchange (cleanupSlot, -1));
    committed = true;
}

void PendingOutputFile::discard() noexcept
{
    if (file != nullptr)
    {
        std::fclose (file);
        file = nullptr;
    }

    // Removed before it is forgotten, so that a signal in between cannot leave it behind.
    if (! temporary.empty())
        ::unlink (temporary.c_str());
    TemporaryFileCleanup::remove (std::exchange (cleanupSlot, -1));
}

} // namespace render

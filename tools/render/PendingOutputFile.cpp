#include "PendingOutputFile.h"

#include "QuotedPath.h"
#include "RenderError.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace render
{

namespace
{
// The signal handler may only use what is async-signal-safe: a fixed buffer
// with the path and unlink().
char pathToRemoveOnSignal[4096];
volatile std::sig_atomic_t haveFileToRemove = 0;
constexpr int cleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporaryAndDie (int signalNumber)
{
    if (haveFileToRemove != 0)
        ::unlink (pathToRemoveOnSignal);

    // Die of the same signal, so the shell sees the usual status (130 for Ctrl-C).
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

void installSignalCleanup (const std::string& path)
{
    if (path.size() >= sizeof pathToRemoveOnSignal)
        return;

    std::memcpy (pathToRemoveOnSignal, path.c_str(), path.size() + 1);
    haveFileToRemove = 1;

    for (const auto signalNumber : cleanedUpSignals)
        std::signal (signalNumber, removeTemporaryAndDie);
}

void removeSignalCleanup()
{
    haveFileToRemove = 0;
}

std::filesystem::path folderOf (const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path (".");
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
    installSignalCleanup (pattern);

    // mkstemp makes the file private; the output gets the permissions any new file would.
    const auto mask = ::umask (0);
    ::umask (mask);
    ::fchmod (descriptor, 0666 & ~mask);

    file = ::fdopen (descriptor, "wb");
    if (file == nullptr)
    {
        const auto reason = std::string (std::strerror (errno));
        ::close (descriptor);
        discard();
        throw RenderError ("cannot write " + quoted (destination) + ": " + reason);
    }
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

    removeSignalCleanup();
    committed = true;
}

void PendingOutputFile::discard() noexcept
{
    if (file != nullptr)
    {
        std::fclose (file);
        file = nullptr;
    }

    removeSignalCleanup();
    if (! temporary.empty())
        ::unlink (temporary.c_str());
}

} // namespace render

#pragma once

#include <cstdio>
#include <filesystem>

namespace render
{

// An output file that appears only when it is complete: the data goes into a
// hidden temporary file in the same folder, which commit() renames to the
// final name. Until then a failure, an exception or SIGINT/SIGTERM/SIGHUP
// removes the temporary file, so no half-written output is ever left behind.
// Several may be pending at once, on different threads.
class PendingOutputFile
{
public:
    // Refuses (RenderError) a destination whose folder does not exist, that
    // is a folder, or that exists while overwriting is not allowed.
    static void checkDestination (const std::filesystem::path& destination, bool overwrite);

    PendingOutputFile (std::filesystem::path destination, bool overwrite);
    ~PendingOutputFile();

    PendingOutputFile (const PendingOutputFile&) = delete;
    PendingOutputFile& operator= (const PendingOutputFile&) = delete;

    std::FILE* stream() const noexcept { return file; }
    // The stream's file descriptor, for writers that take one.
    int descriptor() const noexcept;

    // Closes the temporary file and gives it the final name.
    void commit();

private:
    void discard() noexcept;

    std::filesystem::path destination;
    std::filesystem::path temporary;
    bool overwrite;
    std::FILE* file = nullptr;
    int cleanupSlot = -1;
    bool committed = false;
};

} // namespace render

#pragma once

#include <string>

namespace render
{

// The temporary files that SIGINT, SIGTERM or SIGHUP must not leave behind,
// for renders on several threads at once. A signal removes every registered
// file and ends the process with that signal. The handler may only do what
// is async-signal-safe, so the paths sit in fixed slots guarded by atomic
// flags rather than in a container that could be mid-change.
class TemporaryFileCleanup
{
public:
    // How many files can be registered at once; the batch renderer keeps to it.
    static constexpr int capacity = 128;

    // Registers the path and returns its slot, or -1 when the path is too long
    // or every slot is taken (the file is then only removed by its owner).
    static int add (const std::string& path);

    // Forgets the slot's file, once it is renamed into place or removed.
    static void remove (int slot) noexcept;
};

} // namespace render

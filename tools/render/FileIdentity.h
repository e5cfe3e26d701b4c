#pragma once

#include <compare>
#include <filesystem>
#include <optional>

#include <sys/types.h>

namespace render
{

// What makes a file the same file however a path reaches it (relative, with
// "..", through a symbolic link or as another hard link): its device and inode.
class FileIdentity
{
public:
    // The identity of the file the path leads to, or nothing when there is no such file yet.
    static std::optional<FileIdentity> of (const std::filesystem::path& path);

    auto operator<=> (const FileIdentity&) const = default;

private:
    FileIdentity (dev_t device, ino_t inode);

    dev_t device;
    ino_t inode;
};

} // namespace render

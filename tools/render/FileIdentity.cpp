/*
 * Gets a file's device and inode number through POSIX stat.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

namespace render
{

FileIdentity::FileIdentity (dev_t deviceNumber, ino_t inodeNumber)
    : device (deviceNumber)
    , inode (inodeNumber)
{
}

std::optional<FileIdentity> FileIdentity::of (const std::filesystem::path& path)
{
    struct stat status
    {
    };
    // stat follows symbolic links, so a link and its target compare equal. Any stat failure gives
    // nothing.
    if (::stat (path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity (status.st_dev, status.st_ino);
}

} // namespace render

#pragma once

#include <sndfile.h>

#include <cstdint>
#include <span>

namespace render
{

// A file held in memory, read by libsndfile through its virtual I/O: the
// same parsing and decoding as for a file on disk, without one. The bytes
// must outlive it. Writing is refused.
class MemoryFile
{
public:
    explicit MemoryFile (std::span<const std::uint8_t> bytes);

    MemoryFile (const MemoryFile&) = delete;
    MemoryFile& operator= (const MemoryFile&) = delete;

    // The callbacks, to be given to sf_open_virtual with this object as user data.
    static SF_VIRTUAL_IO* callbacks();

private:
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

} // namespace render

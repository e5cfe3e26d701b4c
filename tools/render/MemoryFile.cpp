/*
 * Makes a byte span readable by libsndfile as if it were a file. callbacks() returns one static
 * table of lambdas, and each lambda reaches its MemoryFile through the user pointer given to
 * sf_open_virtual, so every instance shares the same table. The only state is the read position:
 * seek and read move it, and tell reports it.
 */
#include "MemoryFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace render
{

MemoryFile::MemoryFile (std::span<const std::uint8_t> content)
    : bytes (content)
{
}

SF_VIRTUAL_IO* MemoryFile::callbacks()
{
    // The lambdas capture nothing, so they convert to the plain function pointers that
    // SF_VIRTUAL_IO holds.
    static SF_VIRTUAL_IO io{
        [] (void* user) -> sf_count_t
        { return static_cast<sf_count_t> (static_cast<MemoryFile*> (user)->bytes.size()); },
        [] (sf_count_t offset, int whence, void* user) -> sf_count_t
        {
            auto& file = *static_cast<MemoryFile*> (user);
            const auto size = static_cast<sf_count_t> (file.bytes.size());
            const auto origin = whence == SEEK_CUR ? file.position : (whence == SEEK_END ? size : 0);

            // Before the start is an error; past the end is allowed, as for a file, and reads nothing.
            if (offset < -origin || offset > std::numeric_limits<sf_count_t>::max() - origin)
                return -1;
            // Example: with 100 bytes, SEEK_END and offset -10 give 90; an offset of 5 gives 105,
            // from which read returns nothing.
            file.position = origin + offset;
            return file.position;
        },
        [] (void* destination, sf_count_t count, void* user) -> sf_count_t
        {
            auto& file = *static_cast<MemoryFile*> (user);
            const auto size = static_cast<sf_count_t> (file.bytes.size());
            // Copies only what lies between the position and the end. With 100 bytes, position 90
            // and count 64, available is 10; a position at or past the end, or a negative count,
            // gives 0.
            const auto available =
                std::clamp<sf_count_t> (size - file.position, 0, std::max<sf_count_t> (count, 0));
            if (available > 0)
                std::memcpy (destination, file.bytes.data() + file.position,
                             static_cast<std::size_t> (available));
            file.position += available;
            return available;
        },
        [] (const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        [] (void* user) -> sf_count_t { return static_cast<MemoryFile*> (user)->position; },
    };
    return &io;
}

} // namespace render

/*
 * Keeps a byte vector and one position that read, write and seek all share. Reads copy from the
 * position and stop at the end, and writes copy at the position, growing the vector when needed.
 * Seek moves the position to any offset at or above zero, past the end included. The size calls
 * report or change the vector's length and leave the position where it is.
 */
#include "ByteStream.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

// The bytes are copied, so the span may go out of scope afterwards. The position starts at zero,
// so a plug-in's setState reads from the first byte.
ByteStream::ByteStream (std::span<const std::uint8_t> initialData)
    : data (initialData.begin(), initialData.end())
{
}

tresult PLUGIN_API ByteStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;

    // Seek allows a position past the end, which leaves nothing available, so such a read succeeds
    // with zero bytes read.
    const auto available = position < data.size() ? data.size() - position : 0;
    // Example: with 10 bytes, position 8 and 4 asked for, count is 2 and the position ends at 10.
    const auto count = std::min (available, static_cast<std::size_t> (numBytes));

    if (count > 0)
        std::memcpy (buffer, data.data() + position, count);

    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<int32> (count);

    return kResultOk;
}

tresult PLUGIN_API ByteStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;

    const auto count = static_cast<std::size_t> (numBytes);

    // A write at a position past the end grows the vector to reach it, and resize fills the gap
    // with zero bytes.
    if (position + count > data.size())
        data.resize (position + count);

    if (count > 0)
        std::memcpy (data.data() + position, buffer, count);

    position += count;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API ByteStream::seek (int64 pos, int32 mode, int64* result)
{
    int64 base = 0;

    switch (mode)
    {
        case kIBSeekSet:
            base = 0;
            break;
        case kIBSeekCur:
            base = static_cast<int64> (position);
            break;
        case kIBSeekEnd:
            base = static_cast<int64> (data.size());
            break;
        default:
            return kInvalidArgument;
    }

    const auto target = base + pos;

    // Only a negative target is refused; a target past the end is kept for the next read or write.
    if (target < 0)
        return kInvalidArgument;

    position = static_cast<std::size_t> (target);

    if (result != nullptr)
        *result = target;

    return kResultOk;
}

tresult PLUGIN_API ByteStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = static_cast<int64> (position);
    return kResultOk;
}

tresult PLUGIN_API ByteStream::getStreamSize (int64& size)
{
    size = static_cast<int64> (data.size());
    return kResultOk;
}

tresult PLUGIN_API ByteStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;

    data.resize (static_cast<std::size_t> (size));
    return kResultOk;
}

} // namespace vst3host

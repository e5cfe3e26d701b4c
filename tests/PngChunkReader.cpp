/*
 * Reads a PNG byte buffer chunk by chunk once the eight-byte signature matches. Each chunk is a
 * big-endian length, a four-character type, the data and a stored CRC, so the loop advances by 12
 * plus the length and stops at IEND, at a chunk that would run past the end, or at the end of
 * input. Problems are recorded as flags and a leftover byte count instead of failing, and pngCrc
 * recomputes the checksum so a test can compare it with storedCrc.
 */
#include "PngChunkReader.h"

#include <algorithm>

namespace
{
uint32_t readBigEndian (const uint8_t* p)
{
    return (uint32_t (p[0]) << 24) | (uint32_t (p[1]) << 16) | (uint32_t (p[2]) << 8) | uint32_t (p[3]);
}
} // namespace

PngFile PngFile::read (const void* bytes, size_t size)
{
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = static_cast<const uint8_t*> (bytes);

    PngFile file;
    file.signatureValid = size >= 8 && std::equal (signature, signature + 8, p);
    if (! file.signatureValid)
        return file;

    size_t offset = 8;
    while (offset < size)
    {
        // Fewer than 12 bytes cannot hold even an empty chunk's length, type and CRC.
        if (size - offset < 12)
        {
            file.truncated = true;
            break;
        }

        const auto length = readBigEndian (p + offset);
        // Written as a subtraction so that a huge length read from the file cannot wrap the sum
        // around; the left side cannot underflow because the check above left at least 12 bytes.
        if (size - offset - 12 < length)
        {
            file.truncated = true;
            break;
        }

        PngChunk chunk;
        chunk.type.assign (reinterpret_cast<const char*> (p + offset + 4), 4);
        chunk.data.assign (p + offset + 8, p + offset + 8 + length);
        chunk.storedCrc = readBigEndian (p + offset + 8 + length);
        file.chunks.push_back (std::move (chunk));
        offset += 12 + length;

        if (file.chunks.back().type == "IEND")
            break;
    }

    // Zero when IEND ends the input exactly. After a truncation break, offset still points at the
    // partial chunk, so that chunk's bytes are counted here too.
    file.bytesAfterLastChunk = size - offset;
    return file;
}

uint32_t PngFile::bigEndianAt (size_t chunkIndex, size_t offset) const
{
    // at() checks chunkIndex, but offset + 4 must lie within that chunk's data.
    return readBigEndian (chunks.at (chunkIndex).data.data() + offset);
}

uint32_t pngCrc (const std::string& type, const std::vector<uint8_t>& data)
{
    // CRC-32 starts from all ones and inverts the result at the end.
    uint32_t crc = 0xffffffffu;
    const auto feed = [&crc] (uint8_t byte)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    };

    // The CRC covers the type and then the data, not the length field.
    for (const char c : type)
        feed (static_cast<uint8_t> (c));
    for (const auto byte : data)
        feed (byte);
    return crc ^ 0xffffffffu;
}

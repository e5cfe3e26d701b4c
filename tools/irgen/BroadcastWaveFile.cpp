/*
 * Assembles a complete WAV file in memory as a byte vector. All sizes are computed up front
 * because the RIFF header, which comes first, must hold the total length. `ByteWriter` appends
 * four-character chunk IDs, little-endian integers and zero-padded text fields in exactly the
 * order the file needs. The chunks follow as "fmt ", "bext", "junk" and "data". Each sample is
 * stored as its low three bytes, least significant first.
 */
#include "BroadcastWaveFile.h"

#include <algorithm>
#include <stdexcept>

namespace irgen
{
namespace
{
constexpr std::uint32_t sampleRate = 48000;
constexpr std::uint32_t bytesPerSample = 3;
// This is the sum of the "bext" fields written below: 256 + 32 + 32 + 10 + 8 + 8 + 2 + 64 + 10 +
// 180 = 602. A field added or resized there must change this too.
constexpr std::uint32_t bextSize = 602;
constexpr std::uint32_t junkSize = 28;

class ByteWriter
{
public:
    // Copies exactly four characters; every chunk ID passed here is four characters long.
    void text (const char* fourCharacters) { bytes.insert (bytes.end(), fourCharacters, fourCharacters + 4); }

    // Writes the least significant byte first: 0x0102 with a count of 2 gives the bytes 02 01.
    // Bits above the count are dropped.
    void littleEndian (std::uint64_t value, int byteCount)
    {
        for (int i = 0; i < byteCount; ++i)
            bytes.push_back (static_cast<std::uint8_t> ((value >> (8 * i)) & 0xffu));
    }

    // A fixed-width text field, zero-padded; longer text would spill into the next field.
    void field (const std::string& value, std::size_t width)
    {
        // Text longer than its field throws instead of being cut, so `encodeBroadcastWave` returns
        // no bytes at all.
        if (value.size() > width)
            throw std::invalid_argument ("bext field too long: " + value);
        bytes.insert (bytes.end(), value.begin(), value.end());
        zeros (width - value.size());
    }

    void zeros (std::size_t count) { bytes.insert (bytes.end(), count, 0); }

    std::vector<std::uint8_t> bytes;
};
} // namespace

std::vector<std::uint8_t> encodeBroadcastWave (const std::vector<std::int32_t>& samples,
                                               const BroadcastWaveInfo& info)
{
    // With 3 bytes per sample, one second at 48 kHz gives 144 000 data bytes. The RIFF size counts
    // everything after its own 8-byte header: "WAVE" plus each chunk's 8-byte header and body, so
    // 682 + dataSize.
    const auto dataSize = static_cast<std::uint32_t> (samples.size() * bytesPerSample);
    const std::uint32_t riffSize = 4 + (8 + 16) + (8 + bextSize) + (8 + junkSize) + (8 + dataSize);

    ByteWriter out;
    out.text ("RIFF");
    out.littleEndian (riffSize, 4);
    out.text ("WAVE");

    out.text ("fmt ");
    out.littleEndian (16, 4);
    out.littleEndian (1, 2); // integer PCM
    out.littleEndian (1, 2); // mono
    out.littleEndian (sampleRate, 4);
    // The byte rate: 48 000 samples of 3 bytes each give 144 000 bytes per second.
    out.littleEndian (sampleRate * bytesPerSample, 4);
    out.littleEndian (bytesPerSample, 2);
    out.littleEndian (8 * bytesPerSample, 2);

    // EBU Tech 3285 version 1: only the originator, date, time, time reference and version carry anything.
    out.text ("bext");
    out.littleEndian (bextSize, 4);
    out.zeros (256);                      // Description
    out.field (info.originator, 32);      // Originator
    out.zeros (32);                       // OriginatorReference
    out.field (info.originationDate, 10); // OriginationDate
    out.field (info.originationTime, 8);  // OriginationTime
    out.littleEndian (info.timeReference, 8);
    out.littleEndian (1, 2); // Version
    out.zeros (64);          // UMID
    out.zeros (10);          // loudness fields
    out.zeros (180);         // reserved

    out.text ("junk");
    out.littleEndian (junkSize, 4);
    out.zeros (junkSize);

    out.text ("data");
    out.littleEndian (dataSize, 4);
    // The cast keeps the two's-complement bits and only the low 24 are written, so −1 becomes ff
    // ff ff. Values are expected in the 24-bit range; any higher bits are lost.
    for (std::int32_t sample : samples)
        out.littleEndian (static_cast<std::uint32_t> (sample), 3);

    return out.bytes;
}
} // namespace irgen

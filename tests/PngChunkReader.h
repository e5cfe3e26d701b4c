#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** Splits a PNG file into its chunks by reading the bytes as the format lays them out,
    without any PNG library, so tests can check what an encoder wrote. */
struct PngChunk
{
    std::string type;
    std::vector<uint8_t> data;
    uint32_t storedCrc = 0;
};

struct PngFile
{
    bool signatureValid = false;
    bool truncated = false;
    size_t bytesAfterLastChunk = 0;
    std::vector<PngChunk> chunks;

    static PngFile read (const void* bytes, size_t size);

    uint32_t bigEndianAt (size_t chunkIndex, size_t offset) const;
};

/** CRC-32 as the PNG format defines it (polynomial 0xedb88320), computed bit by bit. */
uint32_t pngCrc (const std::string& type, const std::vector<uint8_t>& data);

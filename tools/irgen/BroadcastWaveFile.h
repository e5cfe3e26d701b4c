#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace irgen
{
struct BroadcastWaveInfo
{
    std::string originator;      // at most 32 characters
    std::string originationDate; // yyyy-mm-dd
    std::string originationTime; // hh-mm-ss
    std::uint64_t timeReference; // samples since midnight
};

// A 48 kHz mono 24-bit PCM WAV file laid out as the plug-in's resources are:
// "fmt ", a version 1 "bext" chunk with no coding history, a 28-byte "junk"
// filler and the "data" chunk, in that order.
std::vector<std::uint8_t> encodeBroadcastWave (const std::vector<std::int32_t>& samples,
                                               const BroadcastWaveInfo& info);
} // namespace irgen

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The processor's own block at the start of this plug-in's VST3 component
// state ("VC2!", the XML's length n as 4 bytes, n bytes of XML, a zero byte),
// without the VST3 wrapper's trailer: what the LV2 build and the standalone
// application keep. Empty when the state is too short for it.
inline std::vector<std::uint8_t> processorBlock (const std::vector<std::uint8_t>& state)
{
    if (state.size() < 8)
        return {};
    const auto length =
        (size_t) state[4] | (size_t) state[5] << 8 | (size_t) state[6] << 16 | (size_t) state[7] << 24;
    if (length + 9 > state.size())
        return {};
    return {state.begin(), state.begin() + (long) (length + 9)};
}

// JUCE's own base64 (MemoryBlock::toBase64Encoding), in which the LV2 wrapper
// and the standalone application keep the processor's state: the byte count,
// a dot, then the bits six at a time, least significant first, from its own
// alphabet.
namespace jucebase64
{
inline const char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

inline std::string encode (const std::vector<std::uint8_t>& bytes)
{
    std::string text = std::to_string (bytes.size()) + ".";
    const auto bits = bytes.size() * 8;
    for (size_t first = 0; first < bits; first += 6)
    {
        unsigned value = 0;
        for (size_t b = 0; b < 6 && first + b < bits; ++b)
            value |= (unsigned) ((bytes[(first + b) / 8] >> ((first + b) % 8)) & 1) << b;
        text += alphabet[value];
    }
    return text;
}

// Stops at the end of the text or at a terminating zero byte.
inline std::vector<std::uint8_t> decode (const std::string& text)
{
    const auto dot = text.find ('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::vector<std::uint8_t> bytes ((size_t) std::stoul (text.substr (0, dot)));
    size_t bit = 0;
    for (auto i = dot + 1; i < text.size() && text[i] != '\0'; ++i, bit += 6)
    {
        const auto value = (unsigned) (std::string (alphabet).find (text[i]));
        for (size_t b = 0; b < 6 && (bit + b) / 8 < bytes.size(); ++b)
            bytes[(bit + b) / 8] |= (std::uint8_t) (((value >> b) & 1) << ((bit + b) % 8));
    }
    return bytes;
}
} // namespace jucebase64

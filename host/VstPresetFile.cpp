/*
 * Writes and reads .vstpreset files that carry a single component state. makePresetFile lays down
 * the header, then the state directly after it, then a one-entry chunk list that points back at
 * that state. readPresetFile checks the header and decodes the class ID's hex digits. It then
 * follows the stored list offset and returns the bytes of the first "Comp" entry. Any offset or
 * size that runs past the data rejects the file.
 */
#include "VstPresetFile.h"

#include <cstring>
#include <string>

namespace vst3host
{
namespace
{
// 48 bytes: "VST3", the version, 32 hex digits of the class ID and the list offset; the state
// written by makePresetFile always starts here.
constexpr std::size_t headerSize = 4 + 4 + 32 + 8;

// Little-endian, lowest byte first: 1 written in 4 bytes gives 01 00 00 00.
void append (std::vector<std::uint8_t>& bytes, std::uint64_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        bytes.push_back ((std::uint8_t) (value >> (8 * i)));
}

void appendText (std::vector<std::uint8_t>& bytes, const char* text)
{
    bytes.insert (bytes.end(), text, text + std::strlen (text));
}

// No bounds check here; callers must make sure that at plus numBytes lies within the bytes.
std::uint64_t readNumber (const std::vector<std::uint8_t>& bytes, std::size_t at, int numBytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < numBytes; ++i)
        value |= (std::uint64_t) bytes[at + (std::size_t) i] << (8 * i);
    return value;
}

// Bounds are checked before comparing, so text that would run past the end compares false instead
// of reading outside the data.
bool textAt (const std::vector<std::uint8_t>& bytes, std::size_t at, const char* text)
{
    const auto length = std::strlen (text);
    return at + length <= bytes.size() && std::memcmp (bytes.data() + at, text, length) == 0;
}

// Only upper-case hex is accepted, as makePresetFile writes; any other byte gives -1, which makes
// readPresetFile reject the file.
int hexValue (std::uint8_t digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}
} // namespace

std::vector<std::uint8_t> makePresetFile (const ClassId& componentClass,
                                          const std::vector<std::uint8_t>& componentState)
{
    std::vector<std::uint8_t> bytes;
    appendText (bytes, "VST3");
    append (bytes, 1, 4);
    for (const auto byte : componentClass)
    {
        static const char digits[] = "0123456789ABCDEF";
        bytes.push_back ((std::uint8_t) digits[(std::uint8_t) byte >> 4]);
        bytes.push_back ((std::uint8_t) digits[(std::uint8_t) byte & 15]);
    }
    // The list follows the state: a 100-byte state puts "List" at 148.
    const auto listOffset = headerSize + componentState.size();
    append (bytes, listOffset, 8);

    bytes.insert (bytes.end(), componentState.begin(), componentState.end());

    appendText (bytes, "List");
    append (bytes, 1, 4);
    appendText (bytes, "Comp");
    append (bytes, headerSize, 8);
    append (bytes, componentState.size(), 8);
    return bytes;
}

std::optional<PresetFileContents> readPresetFile (const std::vector<std::uint8_t>& bytes)
{
    // Being at least headerSize long guarantees that the 32 digits at 8 and the list offset at 40
    // can be read.
    if (bytes.size() < headerSize || ! textAt (bytes, 0, "VST3") || readNumber (bytes, 4, 4) != 1)
        return std::nullopt;

    PresetFileContents contents;
    for (std::size_t i = 0; i < 16; ++i)
    {
        const auto high = hexValue (bytes[8 + 2 * i]), low = hexValue (bytes[9 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        contents.componentClass[i] = (char) (high << 4 | low);
    }

    const auto listOffset = readNumber (bytes, 40, 8);
    // Written as a subtraction so a huge stored offset cannot overflow; the 8 bytes cover "List"
    // and the entry count.
    if (listOffset > bytes.size() || bytes.size() - listOffset < 8 || ! textAt (bytes, listOffset, "List"))
        return std::nullopt;
    const auto count = readNumber (bytes, listOffset + 4, 4);
    for (std::uint64_t e = 0; e < count; ++e)
    {
        // Each entry is 20 bytes: a 4-byte ID, an 8-byte offset and an 8-byte size.
        const auto entry = listOffset + 8 + 20 * e;
        if (entry + 20 > bytes.size())
            return std::nullopt;
        const auto offset = readNumber (bytes, entry + 4, 8), size = readNumber (bytes, entry + 12, 8);
        // Entries with other IDs are skipped, so only the first "Comp" entry is used.
        if (! textAt (bytes, entry, "Comp"))
            continue;
        // The size is compared with the bytes that remain after the offset, so offset plus size
        // cannot overflow.
        if (offset > bytes.size() || size > bytes.size() - offset)
            return std::nullopt;
        contents.componentState.assign (bytes.begin() + (long) offset,
                                        bytes.begin() + (long) (offset + size));
        return contents;
    }
    return std::nullopt;
}
} // namespace vst3host

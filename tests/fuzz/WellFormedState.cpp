#include "WellFormedState.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace wellformed
{
namespace
{
std::uint32_t littleEndian32 (const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint64_t littleEndian64 (const std::uint8_t* p)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// UTF-8 by its byte structure: a lead byte (C0 to DF, E0 to EF or F0 to F4)
// followed by its one, two or three continuation bytes (80 to BF). Overlong
// forms and surrogates are not looked for, so this accepts at least what any
// UTF-8 reader accepts.
bool isValidUtf8 (Bytes text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = text[i];
        std::size_t extra = 0;

        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC0 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else
            return false;

        if (i + extra >= text.size() && extra > 0)
            return false;

        for (std::size_t k = 1; k <= extra; ++k)
            if ((text[i + k] & 0xC0) != 0x80)
                return false;

        i += extra + 1;
    }
    return true;
}

bool isNameStart (std::uint8_t c)
{
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter (std::uint8_t c)
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool matchesLetterCaseAside (std::uint8_t c, char wanted)
{
    const auto lower = [] (std::uint8_t x)
    { return (x >= 'A' && x <= 'Z') ? static_cast<std::uint8_t> (x + 32) : x; };
    return c >= 0x80 || lower (c) == lower (static_cast<std::uint8_t> (wanted));
}

bool startsWith (Bytes text, std::size_t at, std::string_view prefix)
{
    return at + prefix.size() <= text.size() &&
           std::memcmp (text.data() + at, prefix.data(), prefix.size()) == 0;
}

std::size_t find (Bytes text, std::size_t from, std::string_view what)
{
    for (auto i = from; i + what.size() <= text.size(); ++i)
        if (startsWith (text, i, what))
            return i;
    return std::string_view::npos;
}

// Where a name after "<" starts, or npos. XML wants it right after the "<";
// the framework's parser also lets white space, comments and processing
// instructions stand between, and any non-ASCII character may be white space
// to it, so all of these are skipped.
std::size_t startOfNameAfterOpeningBracket (Bytes text, std::size_t position)
{
    for (;;)
    {
        // White space to the parser: the space, tab to carriage return (9 to 13,
        // vertical tab and form feed included) and possibly any non-ASCII character.
        if (position < text.size() &&
            (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r') ||
             text[position] >= 0x80))
        {
            ++position;
        }
        else if (startsWith (text, position, "<!--"))
        {
            // An unclosed comment ends the skipping right after its opening.
            const auto end = find (text, position + 4, "-->");
            if (end == std::string_view::npos)
                return position + 4;
            position = end + 3;
        }
        else if (startsWith (text, position, "<?"))
        {
            const auto end = find (text, position + 2, "?>");
            if (end == std::string_view::npos)
                return position + 2;
            position = end + 2;
        }
        else
        {
            return position;
        }
    }
}

// Where the root's start tag ends, or npos. Non-ASCII characters in the name
// are multi-byte, so a name of 10 characters may take more than 10 bytes.
std::size_t endOfRootStartTag (Bytes text)
{
    constexpr std::string_view rootType = "Parameters";

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '<')
            continue;

        auto position = startOfNameAfterOpeningBracket (text, i + 1);
        if (position == std::string_view::npos)
            continue;

        bool matches = true;
        for (const auto wanted : rootType)
        {
            if (position >= text.size() || ! matchesLetterCaseAside (text[position], wanted))
            {
                matches = false;
                break;
            }
            // Skip the continuation bytes of a multi-byte character.
            ++position;
            while (position < text.size() && (text[position] & 0xC0) == 0x80)
                ++position;
        }

        if (matches && (position == text.size() || ! isNameCharacter (text[position])))
            return position;
    }
    return std::string_view::npos;
}

// A child's start tag: "<", then (after what the parser skips) a character
// that the parser takes into a name - which, unlike XML, includes digits,
// "-" and ".".
bool hasChildStartTagAfter (Bytes text, std::size_t from)
{
    for (auto i = from; i < text.size(); ++i)
    {
        if (text[i] != '<')
            continue;
        const auto name = startOfNameAfterOpeningBracket (text, i + 1);
        if (name != std::string_view::npos && name < text.size() && isNameCharacter (text[name]))
            return true;
    }
    return false;
}
} // namespace

namespace
{
// The text of a block that passes conditions 1 to 3, or nothing.
std::optional<Bytes> validText (Bytes block)
{
    if (block.size() < 9 || std::memcmp (block.data(), "VC2!", 4) != 0)
        return std::nullopt;

    const auto length = static_cast<std::int32_t> (littleEndian32 (block.data() + 4));
    if (length <= 0)
        return std::nullopt;

    auto text =
        block.subspan (8, std::min<std::size_t> (static_cast<std::size_t> (length), block.size() - 8));
    text = text.first (static_cast<std::size_t> (std::find (text.begin(), text.end(), 0) - text.begin()));

    if (text.empty() || ! isValidUtf8 (text))
        return std::nullopt;
    return text;
}
} // namespace

bool mayBeWellFormed (Bytes block)
{
    const auto text = validText (block);
    return text && endOfRootStartTag (*text) != std::string_view::npos;
}

bool mayChangeParameters (Bytes block)
{
    const auto text = validText (block);
    if (! text)
        return false;

    const auto rootEnd = endOfRootStartTag (*text);
    return rootEnd != std::string_view::npos && hasChildStartTagAfter (*text, rootEnd);
}

ModuleStateParts splitModuleState (Bytes state)
{
    constexpr std::string_view marker = "JUCEPrivateData";
    constexpr std::size_t sizeField = 8;
    constexpr std::size_t zeroBytes = 8;

    if (state.size() < marker.size() + sizeField + zeroBytes ||
        std::memcmp (state.data() + state.size() - marker.size(), marker.data(), marker.size()) != 0)
        return {state, std::nullopt};

    const auto privateSize = littleEndian64 (state.data() + state.size() - marker.size() - sizeField);
    const auto room = state.size() - marker.size() - sizeField - zeroBytes;
    if (privateSize > room || privateSize > 0x7FFFFFFFu)
        return {state, std::nullopt};

    const auto privateStart = state.size() - marker.size() - sizeField - privateSize;
    return {state.first (privateStart - zeroBytes), state.subspan (privateStart, privateSize)};
}

bool mayChangeBypass (Bytes privateData)
{
    constexpr std::string_view type = "JUCEPrivateData";
    constexpr std::string_view property = "Bypass";

    if (privateData.size() < type.size() + 1 ||
        std::memcmp (privateData.data(), type.data(), type.size()) != 0 || privateData[type.size()] != 0)
        return false;

    const auto rest = privateData.subspan (type.size() + 1);
    for (std::size_t i = 0; i + property.size() <= rest.size(); ++i)
        if (std::memcmp (rest.data() + i, property.data(), property.size()) == 0 &&
            (i + property.size() == rest.size() || rest[i + property.size()] == 0))
            return true;

    return false;
}
} // namespace wellformed

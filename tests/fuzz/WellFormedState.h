#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// What a state block must look like before restoring it may change anything,
// judged from the documented byte layout alone (no framework code), so the
// fuzz targets can tell a restore that should have been ignored.
//
// The processor's block is well-formed only if all of these hold (the
// failures of a restore that must leave the parameters and their tree as
// they were):
//   1. it has at least 9 bytes and starts with "VC2!";
//   2. its 32-bit little-endian length n at offset 4 is above zero as a signed number;
//   3. its text - the bytes from offset 8, as many as the smaller of n and
//      (size - 8), cut at the first zero byte - is non-empty valid UTF-8;
//   4. the text holds a start tag of the root type "Parameters" (letter case
//      aside: any non-ASCII character counts as a match, since case folding
//      beyond ASCII is the C library's). XML wants the name right after the
//      "<"; the framework's parser also accepts white space, comments and
//      processing instructions between (even unclosed ones, after whose
//      opening it reads the name), so they may stand there.
// Whether the text is XML at all is left to the framework's parser, so these
// are necessary conditions: a block that fails one is surely malformed.
// A well-formed block may change a parameter's value only if, in addition,
//   5. a child element starts after the root's start tag ("<" and a
//      character that the framework's parser takes into a name, with what it
//      skips after "<" in between): without one no parameter is named, and
//      the restore only rebuilds the tree from the current values.
//
// The module's state is the processor's block followed by the wrapper's
// trailer: 8 zero bytes, the private data (P bytes), P as a little-endian
// 64-bit number and the 15 characters "JUCEPrivateData". An ending counts as
// a trailer only when the marker is there and P fits into the bytes in front
// of it together with the 8 zero bytes; the processor's block is then what
// comes before the trailer, otherwise the whole state. The private data may
// change the bypass only if it starts with the type name "JUCEPrivateData",
// zero-terminated, and holds the property name "Bypass" after it (followed by
// a zero byte or the end of the private data).
namespace wellformed
{
using Bytes = std::span<const std::uint8_t>;

bool mayBeWellFormed (Bytes processorBlock);
bool mayChangeParameters (Bytes processorBlock);

struct ModuleStateParts
{
    Bytes processorBlock;
    std::optional<Bytes> privateData; // present when the state ends in a trailer
};

ModuleStateParts splitModuleState (Bytes state);

bool mayChangeBypass (Bytes privateData);
} // namespace wellformed

/*
 * Checks the wellformed predicates against blocks built by hand. stateBlock writes "VC2!", a
 * 32-bit little-endian length, the text and one zero byte; withTrailer appends the module trailer
 * with a recorded size of the test's choosing. The first test runs a table of blocks through
 * mayBeWellFormed and mayChangeParameters. The second checks that splitModuleState separates a
 * trailer only when its size fits, and what mayChangeBypass makes of the private data.
 */
#include "WellFormedState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The length is a separate argument so a case can record zero, a negative number, more than the
// data or less than the text.
Bytes stateBlock (const std::string& text, std::int32_t length)
{
    Bytes block{'V', 'C', '2', '!'};
    // Low byte first; the cast to unsigned makes a negative length such as -5 come out as its
    // two's complement bytes.
    for (int i = 0; i < 4; ++i)
        block.push_back (static_cast<std::uint8_t> ((static_cast<std::uint32_t> (length) >> (8 * i)) & 0xff));
    block.insert (block.end(), text.begin(), text.end());
    // The zero byte ends the text when the recorded length reaches past it, as in the case with
    // length 100000.
    block.push_back (0);
    return block;
}

Bytes stateBlock (const std::string& text)
{
    // The recorded length covers the text only, not the zero byte after it.
    return stateBlock (text, static_cast<std::int32_t> (text.size()));
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
const std::string oneChild = "<PARAM id=\"wetDry\" value=\"50\"/>";

struct BlockCase
{
    const char* name;
    Bytes block;
    bool wellFormed;
    bool mayChange;
};

// mayChangeBypass looks only at the zero-terminated type name at the start and at a property name
// followed by a zero byte, so the bytes around the property are fixed filler.
Bytes privateData (const std::string& property)
{
    const std::string tree =
        std::string ("JUCEPrivateData") + '\0' + "\x01\x01" + property + '\0' + "\x01\x01\x02";
    return Bytes (tree.begin(), tree.end());
}

// recordedSize is separate from tree.size() so a test can record a size that does not fit.
Bytes withTrailer (Bytes block, const Bytes& tree, std::uint64_t recordedSize)
{
    block.insert (block.end(), 8, 0);
    block.insert (block.end(), tree.begin(), tree.end());
    for (int i = 0; i < 8; ++i)
        block.push_back (static_cast<std::uint8_t> ((recordedSize >> (8 * i)) & 0xff));
    const std::string marker = "JUCEPrivateData";
    block.insert (block.end(), marker.begin(), marker.end());
    return block;
}
} // namespace

// The documented failures of a restore, and the blocks that pass them.
TEST (WellFormedState, TellsBlocksThatMayChangeParameters)
{
    const auto valid = stateBlock (declaration + "<Parameters>" + oneChild + "</Parameters>");
    auto wrongMagic = valid;
    wrongMagic[0] = 'W';
    auto invalidUtf8 = valid;
    // Offset 20 is text index 12, inside the declaration; 0xFF is no lead byte, so the text fails
    // the UTF-8 check.
    invalidUtf8[20] = 0xFF;

    // Traced: "<Parameters>" is exactly 12 bytes, so a length of 12 keeps the whole root tag but
    // no child; in "<<?Parameters>" no "?>" follows, so the name is read right after "<?"; eight
    // bytes fall below the 9-byte minimum.
    const std::vector<BlockCase> cases{
        {"valid", valid, true, true},
        {"root in lower case", stateBlock ("<parameters>" + oneChild + "</parameters>"), true, true},
        {"length beyond the data", stateBlock ("<Parameters>" + oneChild + "</Parameters>", 100000), true,
         true},
        // Not XML, but the framework's parser takes it, so it cannot count as surely malformed.
        {"gap after the bracket", stateBlock ("< Parameters>" + oneChild + "</Parameters>"), true, true},
        {"vertical tab and form feed after the bracket",
         stateBlock ("<\v\fParameters><\vPARAM id=\"wetDry\" value=\"50\"/></Parameters>"), true, true},
        {"unclosed instruction before the root's name", stateBlock ("<<?Parameters>" + oneChild), true, true},
        {"child name starting with a dash", stateBlock ("<Parameters><-PARAM id=\"wetDry\"/></Parameters>"),
         true, true},
        {"eight bytes", Bytes (valid.begin(), valid.begin() + 8), false, false},
        {"wrong magic", wrongMagic, false, false},
        {"zero length", stateBlock ("<Parameters>" + oneChild + "</Parameters>", 0), false, false},
        {"negative length", stateBlock ("<Parameters>" + oneChild + "</Parameters>", -5), false, false},
        {"other root", stateBlock ("<Parameter>" + oneChild + "</Parameter>"), false, false},
        {"longer root name", stateBlock ("<ParametersX>" + oneChild + "</ParametersX>"), false, false},
        {"no child", stateBlock (declaration + "<Parameters/>"), true, false},
        {"text cut short by the length", stateBlock ("<Parameters>" + oneChild, 12), true, false},
        {"not UTF-8", invalidUtf8, false, false},
    };

    for (const auto& c : cases)
    {
        // The case's name is streamed so a failing row can be told apart.
        EXPECT_EQ (wellformed::mayBeWellFormed (c.block), c.wellFormed) << c.name;
        EXPECT_EQ (wellformed::mayChangeParameters (c.block), c.mayChange) << c.name;
    }
}

TEST (WellFormedState, SplitsTheTrailerOnlyWhenItFits)
{
    const auto block = stateBlock ("<Parameters>" + oneChild + "</Parameters>");
    const auto tree = privateData ("Bypass");

    // A recorded size equal to the tree's size fits exactly.
    const auto state = withTrailer (block, tree, tree.size());
    const auto parts = wellformed::splitModuleState (state);
    ASSERT_TRUE (parts.privateData.has_value());
    // The processor block stops before the 8 zero bytes.
    EXPECT_TRUE (std::ranges::equal (parts.processorBlock, block));
    EXPECT_TRUE (std::ranges::equal (*parts.privateData, tree));
    EXPECT_TRUE (wellformed::mayChangeBypass (*parts.privateData));

    // A recorded size that reaches into the 8 zero bytes, or beyond the start, is no trailer.
    const auto tooLong = withTrailer (block, tree, tree.size() + block.size() + 1);
    // The space in front of the size field is block plus zeros plus tree, so a recorded size of
    // tree plus block plus 1 reaches past the zero bytes and is rejected.
    EXPECT_FALSE (wellformed::splitModuleState (tooLong).privateData.has_value());
    // Without a trailer the whole state counts as the processor block.
    EXPECT_EQ (wellformed::splitModuleState (tooLong).processorBlock.size(), tooLong.size());

    // "Bypass" here is followed by "e", not by a zero byte, so it does not match.
    EXPECT_FALSE (wellformed::mayChangeBypass (privateData ("Bypassed")));
    auto otherType = tree;
    // With the type name's first byte changed, the data no longer starts with "JUCEPrivateData".
    otherType[0] = 'X';
    EXPECT_FALSE (wellformed::mayChangeBypass (otherType));
}

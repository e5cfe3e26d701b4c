/*
 * Tests saving and restoring the processor's state as a byte block. `makeBlock` writes blocks by
 * hand, including ones whose length field disagrees with the text, and `paramsXml` wraps parameter
 * children in a root element. The fixture reads values back both as plain numbers and as
 * normalised values, and moves every parameter off its default before a restore. The tests cover
 * the exact default block, round trips onto a new and the same instance, framework rules for odd
 * values, and malformed blocks that must leave every value as it was.
 */
#include <gtest/gtest.h>

#include "PluginProcessor.h"

namespace
{
// Builds a state block by hand from the documented layout: "VC2!", a
// little-endian 32-bit length, the text and a zero byte.
juce::MemoryBlock makeBlock (const std::string& text, std::optional<juce::int32> lengthField = {})
{
    // With no `lengthField` the length is the text's byte count; passing one lets a test write a
    // length that does not match the text, such as 0, -5 or 1 << 20.
    const auto length = lengthField.value_or ((juce::int32) text.size());
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    for (int i = 0; i < 4; ++i)
    {
        // Casting to uint32 before shifting writes a negative length as its two's-complement
        // bytes, lowest first: -5 gives fb ff ff ff.
        const char byte = (char) (((juce::uint32) length >> (8 * i)) & 0xff);
        block.append (&byte, 1);
    }
    block.append (text.data(), text.size());
    // The empty literal supplies its terminating zero, so the block is the text plus 9 bytes: four
    // of magic, four of length and this one.
    block.append ("", 1);
    return block;
}

std::string paramsXml (const std::string& children, const std::string& tag = "Parameters")
{
    // The root tag is a parameter so that tests can try a lower-case root and a foreign one.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + tag + ">" + children + "</" + tag + ">";
}

struct StateFixture : ::testing::Test
{
    TessalumenAudioProcessor processor;
    // Declared after `processor`, so the processor exists when the reference is bound.
    juce::AudioProcessorValueTreeState& state = processor.getParameterState();

    // Reads the plain value in the parameter's own units, not the 0-to-1 value.
    float raw (const char* id) { return state.getRawParameterValue (id)->load(); }
    void setPlain (const char* id, float plain)
    {
        auto* p = state.getParameter (id);
        // Converts the plain value to the normalised range first, because `setValueNotifyingHost`
        // takes 0 to 1.
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }
    std::vector<float> allValues()
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }
    // Moves every parameter off its default so that a restore is visible.
    void moveAllParameters()
    {
        // Several restore cases expect exactly these values back when a restore leaves a parameter
        // alone: 55.5, 150, 71 and 4.
        setPlain ("preDelay", 55.5f);
        setPlain ("lowCut", 150.0f);
        setPlain ("filterFreq", 12000.0f);
        setPlain ("filterGain", -4.5f);
        setPlain ("wetDry", 71.0f);
        setPlain ("reverbType", 4.0f);
    }
};
} // namespace

TEST_F (StateFixture, DefaultStateIsTheDocumentedBlock)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    const std::string expectedText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>"
        "<PARAM id=\"filterFreq\" value=\"5000.0\"/><PARAM id=\"filterGain\" value=\"0.0\"/>"
        "<PARAM id=\"lowCut\" value=\"80.0\"/><PARAM id=\"preDelay\" value=\"10.0\"/>"
        "<PARAM id=\"reverbType\" value=\"0.0\"/><PARAM id=\"wetDry\" value=\"33.0\"/></Parameters>";
    // The whole block is compared byte for byte, so the order of ids and the number format
    // ("5000.0") are fixed by this test.
    EXPECT_EQ (saved, makeBlock (expectedText));

    const auto* bytes = static_cast<const unsigned char*> (saved.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length field counts only the text: the total size less the header's 8 bytes and the
    // trailing zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), saved.getSize() - 9);
    EXPECT_EQ (bytes[saved.getSize() - 1], 0);
}

TEST_F (StateFixture, RoundTripRestoresEverySavedValue)
{
    moveAllParameters();
    const auto moved = allValues();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // A second, untouched instance shows that the block alone carries every value.
    TessalumenAudioProcessor other;
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    std::vector<float> restored;
    for (auto* p : other.getParameters())
        restored.push_back (p->getValue());
    EXPECT_EQ (restored, moved);

    // And back onto the same instance after further changes.
    setPlain ("wetDry", 5.0f);
    setPlain ("reverbType", 1.0f);
    restore (saved);
    EXPECT_EQ (allValues(), moved);
}

// Without flushing, the tree lags the parameters by up to one timer interval.
TEST_F (StateFixture, SaveRightAfterAChangeHoldsTheChange)
{
    setPlain ("lowCut", 222.0f);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    setPlain ("lowCut", 40.0f);
    restore (saved);
    EXPECT_FLOAT_EQ (raw ("lowCut"), 222.0f);
}

TEST_F (StateFixture, RestoreFollowsTheFrameworkRules)
{
    struct Case
    {
        const char* what;
        std::string xml;
        const char* id;
        float expected;
    };
    // "value is snapped": 10.26 must come back as 10.5. "clamped": 1000 must come back as 300, the
    // value expected for lowCut. In the case with two bad values, wetDry keeps 71 even though the
    // other PARAM is also bad.
    const Case cases[] = {
        {"lower-case root is accepted", paramsXml (R"(<PARAM id="wetDry" value="12"/>)", "parameters"),
         "wetDry", 12.0f},
        {"missing value gives the default", paramsXml (R"(<PARAM id="wetDry"/>)"), "wetDry", 33.0f},
        {"missing child leaves the value", paramsXml (R"(<PARAM id="wetDry" value="50"/>)"), "reverbType",
         4.0f},
        {"out-of-range value is clamped", paramsXml (R"(<PARAM id="lowCut" value="1000"/>)"), "lowCut",
         300.0f},
        {"value is snapped", paramsXml (R"(<PARAM id="preDelay" value="10.26"/>)"), "preDelay", 10.5f},
        {"ids match case-sensitively", paramsXml (R"(<PARAM id="WETDRY" value="90"/>)"), "wetDry", 71.0f},
        {"a value that is not a number leaves the value",
         paramsXml (R"(<PARAM id="wetDry" value="nan"/><PARAM id="lowCut" value="abc"/>)"), "wetDry", 71.0f},
        {"a text value leaves the value", paramsXml (R"(<PARAM id="lowCut" value="abc"/>)"), "lowCut",
         150.0f},
        {"an infinite value leaves the value", paramsXml (R"(<PARAM id="preDelay" value="1e999"/>)"),
         "preDelay", 55.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Values are reset before each case because the previous case may have changed one.
        moveAllParameters();
        restore (makeBlock (c.xml));
        EXPECT_FLOAT_EQ (raw (c.id), c.expected);
    }
}

TEST_F (StateFixture, LengthBeyondTheDataIsReadToTheEnd)
{
    // A length field of 1 << 20 lies far past the block's end, yet the text up to the end is still
    // read.
    auto block = makeBlock (paramsXml (R"(<PARAM id="filterGain" value="-7.5"/>)"), 1 << 20);
    restore (block);
    EXPECT_FLOAT_EQ (raw ("filterGain"), -7.5f);
}

// Well-formed XML that once sent the framework's parser into an endless loop
// (found by fuzzing): text after a processing instruction inside an element.
TEST_F (StateFixture, ProcessingInstructionBeforeTextIsRead)
{
    restore (makeBlock (paramsXml (R"(<?note keep?>text<PARAM id="wetDry" value="90"/>)")));
    EXPECT_FLOAT_EQ (raw ("wetDry"), 90.0f);
}

TEST_F (StateFixture, MalformedBlocksChangeNothing)
{
    const auto valid = paramsXml (R"(<PARAM id="wetDry" value="1"/><PARAM id="lowCut" value="21"/>)");
    auto wrongMagic = makeBlock (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    // `setSize` drops the trailing zero, so the block ends at the lone 0xf0 lead byte.
    auto truncatedUtf8 = makeBlock (paramsXml (R"(<PARAM id="wetDry" value="1"/>)") + "\xf0");
    truncatedUtf8.setSize (truncatedUtf8.getSize() - 1); // the text now ends inside a four-byte sequence

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };
    const Case cases[] = {
        {"eight bytes", juce::MemoryBlock ("VC2!\x10\0\0\0", 8)},
        {"empty", juce::MemoryBlock()},
        {"wrong magic", wrongMagic},
        {"zero length", makeBlock (valid, 0)},
        {"negative length", makeBlock (valid, -5)},
        {"empty text", makeBlock ("", 40)},
        {"not XML", makeBlock ("this is not xml at all")},
        {"unclosed XML", makeBlock ("<Parameters><PARAM id=\"wetDry\" value=\"1\"")},
        {"foreign root", makeBlock (paramsXml (R"(<PARAM id="wetDry" value="1"/>)", "Settings"))},
        {"invalid UTF-8", makeBlock (paramsXml ("<PARAM id=\"wetDry\" value=\"1\"/>\xff\xfe"))},
        {"text ends inside a character", truncatedUtf8},
        // The parser once stepped past the end of the text here (found by fuzzing).
        {"text ends inside a character reference",
         makeBlock ("<Parameters><PARAM id=\"wetDry\" value=\"1&#x")},
        // A lead byte followed by ASCII instead of continuation bytes (found by fuzzing).
        {"lead byte without continuation", makeBlock (paramsXml ("<PARAM id=\"wetDry\" value=\"1\"/>"
                                                                 "<PARAM id=\"x\" value=\"\xe3pr\"/>"))},
    };

    // Taken once, since every case must leave exactly these values.
    moveAllParameters();
    const auto before = allValues();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        restore (c.block);
        EXPECT_EQ (allValues(), before);
    }
    // A null pointer with a size of zero must also be ignored.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (allValues(), before);
}

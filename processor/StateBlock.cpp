#include "StateBlock.h"

namespace StateBlock
{
namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!" read as a little-endian word
constexpr int headerSize = 8;

const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier paramType{"PARAM"};

bool isFiniteNumber (const juce::var& value)
{
    const auto text = value.toString().trim();
    return text.isNotEmpty() && text.containsOnly ("0123456789+-.eE") &&
           std::isfinite (text.getDoubleValue());
}

// The framework's own check looks at the value of each multi-byte sequence but
// not at its continuation bytes, so a damaged lead byte can swallow the quote
// after it and still pass; XML forbids such text, and so do we.
bool isWellFormedUtf8 (const char* text)
{
    for (auto* p = reinterpret_cast<const juce::uint8*> (text); *p != 0;)
    {
        const auto lead = *p;
        const int extra = lead < 0x80                    ? 0
                          : lead >= 0xc2 && lead <= 0xdf ? 1
                          : lead >= 0xe0 && lead <= 0xef ? 2
                          : lead >= 0xf0 && lead <= 0xf4 ? 3
                                                         : -1;
        if (extra < 0)
            return false;

        juce::uint32 codePoint = lead & (0x7fu >> extra);
        for (int k = 1; k <= extra; ++k)
        {
            if ((p[k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[k] & 0x3fu);
        }

        const bool overlong = (extra == 2 && codePoint < 0x800) || (extra == 3 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
        if (overlong || surrogate || codePoint > 0x10ffff)
            return false;

        p += extra + 1;
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength <= 0)
        return {};

    // The text is copied with a terminating zero so that decoding a truncated
    // multi-byte sequence at the end can never read past the host's buffer.
    const auto length = (size_t) std::min (declaredLength, sizeInBytes - headerSize);
    juce::HeapBlock<char> text (length + 1, true);
    std::memcpy (text.get(), bytes + headerSize, length);

    if (! isWellFormedUtf8 (text.get()))
        return {};

    return juce::parseXML (juce::String (juce::CharPointer_UTF8 (text.get())));
}

juce::ValueTree toParameterTree (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& state)
{
    auto tree = juce::ValueTree::fromXml (xml);

    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasProperty (valueProperty) && ! isFiniteNumber (child[valueProperty]))
            tree.removeChild (i, nullptr);
    }

    for (auto* parameter : state.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || tree.getChildWithProperty (idProperty, ranged->getParameterID()).isValid())
            continue;

        juce::ValueTree child (paramType);
        child.setProperty (idProperty, ranged->getParameterID(), nullptr);
        child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}
} // namespace StateBlock

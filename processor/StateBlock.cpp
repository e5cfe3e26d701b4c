#include "StateBlock.h"

namespace StateBlock
{
namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!" read as a little-endian word
constexpr int headerSize = 8;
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

    const auto textBytes = (int) std::strlen (text.get());
    if (! juce::CharPointer_UTF8::isValidString (text.get(), textBytes))
        return {};

    return juce::parseXML (juce::String (juce::CharPointer_UTF8 (text.get())));
}
} // namespace StateBlock

namespace StateBlock
{
namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier paramType{"PARAM"};

bool isFiniteNumber (const juce::var& value)
{
    const auto text = value.toString().trim();
    return text.isNotEmpty() && text.containsOnly ("0123456789+-.eE") &&
           std::isfinite (text.getDoubleValue());
}
} // namespace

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

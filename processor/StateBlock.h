#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's saved state: "VC2!", a 32-bit length n, n bytes of single-line
// XML and a terminating zero byte (the framework's binary XML form, which
// AudioProcessor::copyXmlToBinary writes).
namespace StateBlock
{
// Returns the parsed document, or null when the block is malformed: too short,
// a wrong magic, a length of zero or less, text that is not UTF-8 or not XML.
// A length beyond the data is cut at the end of the data.
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

// Turns a restored document into the tree to hand to replaceState. A parameter
// with no usable child (none at all, or a value that is not a finite number)
// gets a child holding its current value, so restoring leaves it unchanged.
juce::ValueTree toParameterTree (const juce::XmlElement& xml,
                                 const juce::AudioProcessorValueTreeState& state);
} // namespace StateBlock

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Decodes the embedded church responses and conditions them the way the
// convolution engine would (silence trimmed at both ends, scaled to a fixed
// energy), but at the response's own rate, so the level does not depend on the
// rate the host runs at.
namespace ImpulseResponseLoader
{
struct Response
{
    juce::AudioBuffer<float> buffer; // empty when the item fails to decode
    double sampleRate = 0.0;
};

// Engine k (0 to 6) serves reverb type k.
Response load (int engineIndex);

// The untrimmed length of engine k's item, read from its header.
double durationSeconds (int engineIndex);

// The embedded item of engine k.
juce::MemoryBlock itemData (int engineIndex);

// Cuts everything before the first and after the last sample at or above
// -80 dB; an all-silent response becomes a single zero.
juce::AudioBuffer<float> trimSilence (const juce::AudioBuffer<float>& response);

// Scales so that the loudest channel's energy is (1/8)^2; near-silent
// responses stay as they are.
void normaliseEnergy (juce::AudioBuffer<float>& response);
} // namespace ImpulseResponseLoader

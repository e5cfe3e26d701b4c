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

// The length of engine k's response as the engine plays it: trimmed, at the
// item's own rate.
double durationSeconds (int engineIndex);

// The embedded item of engine k.
juce::MemoryBlock itemData (int engineIndex);

// Cuts the silence at both ends: everything before the first and after the
// last sample that a 24-bit file holds as non-zero (a magnitude of at least
// half its least significant bit, 2^-24). A church's reverberation decays
// far below its direct sound, down to the file's own floor, and every bit of
// it that the file holds is heard; a level threshold would cut the decay off
// while it still sounds. An all-silent response becomes a single zero.
juce::AudioBuffer<float> trimSilence (const juce::AudioBuffer<float>& response);

// Scales so that the loudest channel's energy is (1/8)^2; near-silent
// responses stay as they are.
void normaliseEnergy (juce::AudioBuffer<float>& response);

} // namespace ImpulseResponseLoader

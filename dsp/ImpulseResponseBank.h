#pragma once

#include "PartitionedConvolver.h"
#include "ResponseSpectra.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

// The seven church responses, all resident from preparation on, so that a
// change of reverb type costs nothing but a short crossfade. The responses'
// spectra are shared with every other instance in the process at the same
// rate and head size; the bank holds two convolvers, the one playing and the
// one fading out. The outgoing convolver keeps being fed while it fades out,
// and a response that is selected again starts from a cleared history, so no
// stale tail ever returns.
class ImpulseResponseBank
{
public:
    static constexpr int numEngines = 7;
    static constexpr double crossfadeSeconds = 0.03;

    // Shares or builds the seven responses' spectra for the given rate and
    // block size and sets up the convolvers before returning: the first block
    // after it already convolves with them.
    void prepare (const juce::dsp::ProcessSpec& processSpec);

    // Convolves the block in place with the response of the given index (0 to
    // 6), crossfading when the index differs from the previous block's.
    void process (juce::AudioBuffer<float>& buffer, int engineIndex) noexcept;

    // Forgets all audio heard so far (after the host's bypass, for instance).
    // The next block starts on its response at once: there is nothing to fade from.
    void reset() noexcept;

    int getActiveEngine() const noexcept { return activeIndex; }
    bool isCrossfading() const noexcept { return fadingOutIndex >= 0; }

    // The partition size of the convolvers' head for a host's largest block:
    // the tick in which the engine's work is spread.
    static int headSizeFor (int maximumBlockSize);

    // The duration of the longest embedded response at its own rate.
    static double longestResponseSeconds();

    // Response k (0 to 6) as the engine convolves with it at the given rate.
    static std::vector<float> responseAt (int engineIndex, double sampleRate);

private:
    void startCrossfade (int newIndex) noexcept;
    void processCrossfade (juce::AudioBuffer<float>& buffer) noexcept;
    PartitionedConvolver& playing() noexcept { return convolvers[(size_t) playingSlot]; }
    PartitionedConvolver& fading() noexcept { return convolvers[(size_t) (1 - playingSlot)]; }

    std::array<std::shared_ptr<const ResponseSpectra>, numEngines> responses;
    std::array<PartitionedConvolver, 2> convolvers;
    int playingSlot = 0;

    bool startingFromSilence = true;
    int activeIndex = 0;
    int fadingOutIndex = -1;
    int fadePosition = 0;
    std::vector<float> fadeInGains; // equal-power curve, one value per sample of the fade
    juce::AudioBuffer<float> fadeScratch;
};

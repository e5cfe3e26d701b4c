#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

// Seven convolution engines, one per church, all loaded at preparation so that
// a change of reverb type costs nothing but a short crossfade. The outgoing
// engine keeps being fed while it fades out, and an engine that is selected
// again starts from a cleared history, so no stale tail ever returns.
class ImpulseResponseBank
{
public:
    static constexpr int numEngines = 7;

    // Non-uniform partitioning keeps zero latency while the long tail of the
    // response is convolved in large, cheap blocks. The head is convolved every
    // block and costs more the longer it is; the tail costs less the longer the
    // head. For responses of 1.4 to 3.5 s at 48 kHz the sum is lowest near
    // 4096 samples (measured from 32- to 1024-sample blocks with the benchmark).
    static constexpr int headSizeSamples = 4096;
    static constexpr double crossfadeSeconds = 0.03;

    ImpulseResponseBank();

    // Installs all seven responses for the given rate and block size before
    // returning: the first block after it already convolves with them.
    void prepare (const juce::dsp::ProcessSpec& processSpec);

    // Convolves the block in place with the engine of the given index (0 to 6),
    // crossfading when the index differs from the previous block's.
    void process (juce::AudioBuffer<float>& buffer, int engineIndex) noexcept;

    // Forgets all audio heard so far (after the host's bypass, for instance).
    // The next block starts on its engine at once: there is nothing to fade from.
    void reset() noexcept;

    int getActiveEngine() const noexcept { return activeIndex; }
    bool isCrossfading() const noexcept { return fadingOutIndex >= 0; }

    // The duration of the longest embedded response at its own rate.
    static double longestResponseSeconds();

private:
    juce::dsp::Convolution& engine (int index) noexcept { return *engines[(size_t) index]; }
    void loadResponses();
    void startCrossfade (int newIndex) noexcept;
    void processCrossfade (juce::AudioBuffer<float>& buffer) noexcept;

    // One loader thread serves all seven engines.
    juce::dsp::ConvolutionMessageQueue loaderQueue;
    juce::dsp::Convolution convolution1, convolution2, convolution3, convolution4, convolution5, convolution6,
        convolution7;
    const std::array<juce::dsp::Convolution*, numEngines> engines;

    bool responsesLoaded = false;
    bool startingFromSilence = true;
    int activeIndex = 0;
    int fadingOutIndex = -1;
    int fadePosition = 0;
    std::vector<float> fadeInGains; // equal-power curve, one value per sample of the fade
    juce::AudioBuffer<float> fadeScratch;
};

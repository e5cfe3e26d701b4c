#pragma once

#include "PartitionedConvolver.h"
#include "ResponseSpectra.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

// The seven church responses, all resident from preparation on, so that a
// change of reverb type costs nothing but a short handover. The responses'
// spectra are shared with every other instance in the process at the same
// rate and head size; the bank holds two convolvers, one per room that may
// sound at once.
//
// A change of room moves the source from one room into the other, as in a
// real building: over 30 ms the outgoing room's input fades out as the
// incoming room's input fades in (power-complementary quarter sine and
// cosine), and the outgoing room then rings out to the end of its response.
// The incoming room starts from silence, so nothing of an earlier visit ever
// returns. A change asked for during the handover waits for it to end; one
// asked for while a room rings out first fades that room's output out over
// 30 ms, so that no more than two rooms ever run.
class ImpulseResponseBank
{
public:
    static constexpr int numEngines = 7;
    static constexpr double crossfadeSeconds = 0.03;

    // Shares or builds the seven responses' spectra for the given rate and
    // block size and sets up the convolvers before returning: the first block
    // after it already convolves with them.
    void prepare (const juce::dsp::ProcessSpec& processSpec);

    // Convolves the block in place with the room of the given index (0 to 6),
    // handing over when the index differs from the room playing.
    void process (juce::AudioBuffer<float>& buffer, int engineIndex) noexcept;

    // Forgets all audio heard so far (after the host's bypass, for instance).
    // The next block starts in its room at once: there is nothing to fade from.
    void reset() noexcept;

    // How long the rooms must hear silence until nothing sounds in them any
    // more; and moving on by numSamples of silence once they have, with no
    // second room sounding: only the counters move, as processing would move
    // them (see PartitionedConvolver::skipSilence).
    std::int64_t quietSpan() const noexcept;
    void skipSilence (int numSamples) noexcept;

    int getActiveEngine() const noexcept { return activeIndex; }
    // Whether a second room still sounds: handing over, ringing out or fading away.
    bool isRingingOut() const noexcept { return phase != Phase::idle; }

    // The partition size of the convolvers' head for a host's largest block:
    // the tick in which the engine's work is spread.
    static int headSizeFor (int maximumBlockSize);

    // The duration of the longest response as it is convolved (trimmed of
    // its silence), at its own rate: how long the reverb can ring.
    static double longestResponseSeconds();

    // Response k (0 to 6) as the engine convolves with it at the given rate.
    static std::vector<float> responseAt (int engineIndex, double sampleRate);

private:
    // What the second room is doing.
    enum class Phase
    {
        idle,     // silent, not processed
        handover, // its input fading out while the playing room's fades in
        ringOut,  // no more input, its tail still sounding
        fadeAway  // its output fading out, to make room for the next change
    };

    void startHandover (int newIndex) noexcept;
    void processSegment (float* const* channels, int numChannels, int numSamples) noexcept;
    void advance (int numSamples) noexcept;
    int samplesLeftInPhase() const noexcept;

    PartitionedConvolver& playing() noexcept { return convolvers[(size_t) playingSlot]; }
    PartitionedConvolver& second() noexcept { return convolvers[(size_t) (1 - playingSlot)]; }

    std::array<std::shared_ptr<const ResponseSpectra>, numEngines> responses;
    std::array<PartitionedConvolver, 2> convolvers;
    int playingSlot = 0;

    bool startingFromSilence = true;
    int activeIndex = 0;
    Phase phase = Phase::idle;
    int phasePosition = 0;          // samples into the phase
    int ringOutLength = 0;          // samples the second room sounds after its input ends
    std::vector<float> fadeInGains; // the quarter sine, one value per sample of a fade
    juce::AudioBuffer<float> secondBuffer;
};

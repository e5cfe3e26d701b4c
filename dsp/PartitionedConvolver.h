#pragma once

#include "AlignedBuffer.h"
#include "ComplexFft.h"
#include "ComplexMultiply.h"
#include "ResponseSpectra.h"

#include <array>
#include <cstdint>
#include <memory>

// Convolves one or two channels with a response, with no latency, whatever
// the size of the blocks it is handed. The two channels travel together as
// one complex signal (left real, right imaginary): one transform and one pass
// over the response's spectra serve both.
//
// The head's partitions are convolved as the input arrives: every call
// transforms the head's current partition as far as it is filled. Each time a
// partition fills up (a tick), the head's older partitions are summed for the
// next one, and each longer segment runs the units of its job that the
// schedule gives this tick; their output waits in a ring until it is played.
// The response's spectra are shared and only read: an instance holds its own
// input history (the delay lines of input spectra), accumulators and rings.
class PartitionedConvolver
{
public:
    static constexpr int maxChannels = 2;

    // What a convolver must hold to take any of a set of responses.
    struct Capacity
    {
        int headSize = 0;
        int largestPartition = 0;
        size_t spectrumFloats = 0;   // delay lines and accumulators
        unsigned transformSizes = 0; // bit k: a segment transforms 2^k points

        void include (const ResponseSpectra& response);
    };

    // Allocates for the capacity; leaves the convolver silent until a response is set.
    void prepare (const Capacity& capacity);

    // Switches to a response that fits the capacity, with a cleared history.
    // The spectra must outlive their use. Allocates nothing.
    void setResponse (const ResponseSpectra* spectra) noexcept;

    // Forgets all input heard so far.
    void reset() noexcept;

    // Convolves numSamples of one or two channels in place.
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    // How many samples of silent input it takes until everything the
    // convolver holds (its input history, sums and rings) is silence.
    std::int64_t quietSpan() const noexcept;

    // Moves on by numSamples of silent input, once the input has been silent
    // for quietSpan() samples: the transforms and products of zeros are
    // zeros, which the buffers already hold, so only the counters move, the
    // way process() would move them. What follows sounds, to the bit, as it
    // would after process() on silence.
    void skipSilence (int numSamples) noexcept;

private:
    // One segment's state; the head is lane 0.
    struct Lane
    {
        const PartitionPlan::Segment* segment = nullptr;
        WorkSchedule::Job job{};
        ComplexFft* fft = nullptr;
        float* time = nullptr;        // the inverse transform's output
        float* delayLine = nullptr;   // numPartitions slots of input spectra
        float* accumulator = nullptr; // for the head, the sum of its older partitions
        int newest = 0;               // the slot of the latest input spectrum
        int valid = 0;                // slots written since the last reset
        std::int64_t jobEnd = 0;      // the end of the input that the running job convolves
        int unitsDone = 0;
        bool running = false;
    };

    struct Transform
    {
        std::unique_ptr<ComplexFft> fft;
        AlignedBuffer time;
    };

    ComplexMultiply::Spectrum slot (const Lane& lane, int index) const noexcept;
    ComplexMultiply::Spectrum accumulator (const Lane& lane) const noexcept;

    void writeInput (float* const* channels, int numChannels, int offset, int numFrames) noexcept;
    void convolveHead (float* const* channels, int numChannels, int offset, int numFrames) noexcept;
    void completeTick() noexcept;
    void advanceTickCounters() noexcept;
    void sumOlderHeadPartitions() noexcept;
    void runUnit (int laneIndex, int unit) noexcept;
    void multiplyPiece (const Lane& lane, int laneIndex, int partition, int piece) noexcept;
    void addOutput (const Lane& lane, int piece) noexcept;

    static constexpr int maxLanes = 16;

    const ResponseSpectra* spectra = nullptr;
    int headSize = 0;
    int largestPartition = 0;
    int numLanes = 0;
    std::array<Lane, maxLanes> lanes;
    std::array<Transform, 32> transforms; // by log2 of the size

    AlignedBuffer spectrumArena;
    AlignedBuffer headWindow;  // the previous and the current head partition, interleaved
    AlignedBuffer headProduct; // the current partition's spectrum times the head's, plus the older ones'
    AlignedBuffer inputRing;   // interleaved frames, the first part repeated past the end
    AlignedBuffer outputRing;  // interleaved frames waiting to be played
    size_t capacityFloats = 0;
    int inputRingLength = 0;  // frames, without the repeated part
    int outputRingLength = 0; // frames

    std::int64_t position = 0; // frames since the last reset
    std::int64_t ticks = 0;
    int fill = 0; // frames in the head's current partition
};

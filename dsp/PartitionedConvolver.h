#pragma once

#include "AlignedBuffer.h"
#include "ComplexMultiply.h"
#include "RealFft.h"
#include "ResponseSpectra.h"

#include <array>
#include <cstdint>
#include <memory>

// Convolves one or two channels with a response, with no latency, whatever
// the size of the blocks it is handed.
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
        size_t spectrumFloats = 0; // per channel: delay lines and accumulators

        void include (const ResponseSpectra& response);
    };

    // Allocates for the capacity; leaves the convolver silent until a response is set.
    void prepare (const Capacity& capacity, int numChannels);

    // Switches to a response that fits the capacity, with a cleared history.
    // The spectra must outlive their use. Allocates nothing.
    void setResponse (const ResponseSpectra* spectra) noexcept;

    // Forgets all input heard so far.
    void reset() noexcept;

    // Convolves numSamples of each channel in place. Prepared channels beyond
    // those given hear silence.
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    // One segment's state; the head is lane 0.
    struct Lane
    {
        const PartitionPlan::Segment* segment = nullptr;
        RealFft* fft = nullptr;
        float* delayLine = nullptr;   // numPartitions slots of input spectra, each channel's in turn
        float* accumulator = nullptr; // per channel; for the head, the sum of its older partitions
        int newest = 0;               // the slot of the latest input spectrum
        int valid = 0;                // slots written since the last reset
        std::int64_t jobEnd = 0;      // the end of the input that the running job convolves
        int unitsDone = 0;
        bool running = false;
    };

    ComplexMultiply::Spectrum slot (const Lane& lane, int index, int channel) const noexcept;
    ComplexMultiply::Spectrum accumulator (const Lane& lane, int channel) const noexcept;
    RealFft& transformOfSize (int size) noexcept;

    void convolveHead (float* const* channels, int given, int offset, int numSamples) noexcept;
    void completeTick() noexcept;
    void sumOlderHeadPartitions() noexcept;
    void runUnits (int laneIndex, int from, int to) noexcept;
    void transformInput (Lane& lane, int channel) noexcept;
    void multiplyPartition (Lane& lane, int laneIndex, int partition) noexcept;
    void transformOutput (Lane& lane, int channel) noexcept;

    static constexpr int maxLanes = 16;

    const ResponseSpectra* spectra = nullptr;
    int numChannels = 0;
    int headSize = 0;
    int largestPartition = 0;
    int numLanes = 0;
    std::array<Lane, maxLanes> lanes;
    std::array<std::unique_ptr<RealFft>, 32> transforms; // by log2 of the size

    AlignedBuffer spectrumArena;
    AlignedBuffer headWindows;  // per channel: the previous and the current head partition
    AlignedBuffer headProducts; // per channel: the current partition's spectrum times the head's
    AlignedBuffer timeScratch;  // one inverse transform's output
    AlignedBuffer inputRing;    // per channel: the input that longer segments transform
    AlignedBuffer outputRing;   // per channel: their output, waiting to be played
    size_t capacityFloats = 0;
    int inputRingLength = 0;
    int outputRingLength = 0;

    std::int64_t position = 0; // samples since the last reset
    std::int64_t ticks = 0;
    int fill = 0; // samples in the head's current partition
};

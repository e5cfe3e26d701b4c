#include "PartitionedConvolver.h"

#include <algorithm>
#include <cstring>

namespace
{
int log2Of (int size)
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

int nextPowerOfTwo (int n)
{
    return 1 << log2Of (n);
}

size_t floatsFor (const PartitionPlan& plan)
{
    size_t floats = 0;
    for (const auto& s : plan.segments())
        floats += (size_t) 2 * (size_t) s.partitionSize * (size_t) (s.numPartitions + 1);
    return floats;
}
} // namespace

void PartitionedConvolver::Capacity::include (const ResponseSpectra& response)
{
    const auto& plan = response.plan();
    headSize = std::max (headSize, plan.headSize());
    largestPartition = std::max (largestPartition, plan.largestPartition());
    spectrumFloats = std::max (spectrumFloats, floatsFor (plan));
}

void PartitionedConvolver::prepare (const Capacity& capacity, int channels)
{
    numChannels = std::clamp (channels, 1, maxChannels);
    headSize = capacity.headSize;
    largestPartition = capacity.largestPartition;
    capacityFloats = capacity.spectrumFloats;
    spectra = nullptr;
    numLanes = 0;

    for (int size = 2 * headSize; size <= 2 * capacity.largestPartition; size *= 2)
        if (transforms[(size_t) log2Of (size)] == nullptr)
            transforms[(size_t) log2Of (size)] = std::make_unique<RealFft> (size);

    // The input ring keeps a job's input until its forward transform has run,
    // at most a job's length (a partition) after the window of two partitions
    // ended; the output ring reaches as far ahead as the latest segment's start.
    const auto longerSegments = capacity.largestPartition > headSize;
    inputRingLength = longerSegments ? nextPowerOfTwo (3 * capacity.largestPartition) : 0;
    outputRingLength = longerSegments ? nextPowerOfTwo (2 * capacity.largestPartition) : 0;

    const auto channelCount = (size_t) numChannels;
    spectrumArena.allocate (channelCount * capacityFloats);
    headWindows.allocate (channelCount * 2 * (size_t) headSize);
    headProducts.allocate (channelCount * 2 * (size_t) headSize);
    timeScratch.allocate (2 * (size_t) std::max (headSize, capacity.largestPartition));
    inputRing.allocate (channelCount * (size_t) inputRingLength);
    outputRing.allocate (channelCount * (size_t) outputRingLength);
    reset();
}

void PartitionedConvolver::setResponse (const ResponseSpectra* newSpectra) noexcept
{
    spectra = nullptr;
    numLanes = 0;
    if (newSpectra == nullptr || newSpectra->plan().headSize() != headSize ||
        floatsFor (newSpectra->plan()) > capacityFloats ||
        (int) newSpectra->plan().segments().size() > maxLanes)
        return;

    spectra = newSpectra;
    auto* next = spectrumArena.data();
    for (const auto& segment : spectra->plan().segments())
    {
        auto& lane = lanes[(size_t) numLanes++];
        lane = {};
        lane.segment = &segment;
        lane.fft = &transformOfSize (2 * segment.partitionSize);
        const auto floatsPerSlot = (size_t) numChannels * 2 * (size_t) segment.partitionSize;
        lane.delayLine = next;
        next += floatsPerSlot * (size_t) segment.numPartitions;
        lane.accumulator = next;
        next += floatsPerSlot;
    }
    reset();
}

void PartitionedConvolver::reset() noexcept
{
    position = 0;
    ticks = 0;
    fill = 0;
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];
        lane.newest = lane.segment->numPartitions - 1;
        lane.valid = 0;
        lane.running = false;
        lane.unitsDone = 0;
    }
    if (numLanes > 0)
        std::fill_n (lanes[0].accumulator, numChannels * 2 * headSize, 0.0f);

    std::fill_n (headWindows.data(), headWindows.size(), 0.0f);
    std::fill_n (outputRing.data(), outputRing.size(), 0.0f);
    // Jobs after a reset read at most a partition from before it: the end of the ring.
    if (inputRingLength > 0)
        for (int c = 0; c < numChannels; ++c)
            std::fill_n (inputRing.data() + (size_t) (c + 1) * (size_t) inputRingLength -
                             (size_t) largestPartition,
                         largestPartition, 0.0f);
}

RealFft& PartitionedConvolver::transformOfSize (int size) noexcept
{
    return *transforms[(size_t) log2Of (size)];
}

ComplexMultiply::Spectrum PartitionedConvolver::slot (const Lane& lane, int index, int channel) const noexcept
{
    const auto size = (size_t) lane.segment->partitionSize;
    auto* re = lane.delayLine + ((size_t) index * (size_t) numChannels + (size_t) channel) * 2 * size;
    return {re, re + size};
}

ComplexMultiply::Spectrum PartitionedConvolver::accumulator (const Lane& lane, int channel) const noexcept
{
    const auto size = (size_t) lane.segment->partitionSize;
    auto* re = lane.accumulator + (size_t) channel * 2 * size;
    return {re, re + size};
}

void PartitionedConvolver::process (float* const* channels, int numChannelsGiven, int numSamples) noexcept
{
    const auto given = std::min (numChannelsGiven, numChannels);
    if (spectra == nullptr)
    {
        for (int c = 0; c < given; ++c)
            std::fill_n (channels[c], numSamples, 0.0f);
        return;
    }

    for (int done = 0; done < numSamples;)
    {
        const auto count = std::min (numSamples - done, headSize - fill);
        for (int c = 0; c < numChannels; ++c)
        {
            auto* window = headWindows.data() + (size_t) c * 2 * (size_t) headSize + headSize + fill;
            if (c < given)
                std::copy_n (channels[c] + done, count, window);
            else
                std::fill_n (window, count, 0.0f);

            if (inputRingLength > 0)
            {
                auto* ring = inputRing.data() + (size_t) c * (size_t) inputRingLength;
                for (int i = 0; i < count; ++i)
                    ring[(position + i) & (inputRingLength - 1)] = window[i];
            }
        }

        convolveHead (channels, given, done, count);
        position += count;
        fill += count;
        done += count;
        if (fill == headSize)
            completeTick();
    }
}

// The head's current partition, filled as far as it is, times the head's
// first partition, plus the older partitions' sum: the output of the samples
// just received, to which the longer segments' output waiting for them is added.
void PartitionedConvolver::convolveHead (float* const* channels, int given, int offset,
                                         int numSamples) noexcept
{
    auto& head = lanes[0];
    const auto size = (size_t) headSize;
    const auto current = (head.newest + 1) % head.segment->numPartitions;

    ComplexMultiply::Spectrum products[maxChannels];
    ComplexMultiply::ConstSpectrum inputs[maxChannels];
    for (int c = 0; c < numChannels; ++c)
    {
        const auto x = slot (head, current, c);
        head.fft->forward (headWindows.data() + (size_t) c * 2 * size, x.re, x.im);
        inputs[c] = {x.re, x.im};
        products[c] = {headProducts.data() + (size_t) c * 2 * size,
                       headProducts.data() + (size_t) c * 2 * size + size};
        const auto older = accumulator (head, c);
        std::copy_n (older.re, 2 * size, products[c].re);
    }
    ComplexMultiply::multiply (products, inputs, spectra->partition (0, 0), numChannels, headSize, true);

    for (int c = 0; c < given; ++c)
    {
        auto* time = timeScratch.data();
        head.fft->inverse (products[c].re, products[c].im, time);
        auto* out = channels[c] + offset;
        const auto* convolved = time + size + (size_t) fill;
        if (outputRingLength > 0)
        {
            auto* ring = outputRing.data() + (size_t) c * (size_t) outputRingLength;
            for (int i = 0; i < numSamples; ++i)
            {
                auto& waiting = ring[(position + i) & (outputRingLength - 1)];
                out[i] = convolved[i] + waiting;
                waiting = 0.0f;
            }
        }
        else
        {
            std::copy_n (convolved, numSamples, out);
        }
    }
}

void PartitionedConvolver::completeTick() noexcept
{
    ++ticks;
    auto& head = lanes[0];
    head.newest = (head.newest + 1) % head.segment->numPartitions;
    head.valid = std::min (head.valid + 1, head.segment->numPartitions - 1);
    sumOlderHeadPartitions();

    const auto size = (size_t) headSize;
    for (int c = 0; c < numChannels; ++c)
    {
        auto* window = headWindows.data() + (size_t) c * 2 * size;
        std::copy_n (window + size, size, window);
        std::fill_n (window + size, size, 0.0f);
    }
    fill = 0;

    for (int l = 1; l < numLanes; ++l)
    {
        auto& lane = lanes[(size_t) l];
        const auto ticksPerJob = lane.segment->partitionSize / headSize;
        const auto tick = (int) (ticks % ticksPerJob);
        if (tick == 0)
        {
            lane.jobEnd = position;
            lane.newest = (lane.newest + 1) % lane.segment->numPartitions;
            lane.valid = std::min (lane.valid + 1, lane.segment->numPartitions);
            lane.unitsDone = 0;
            lane.running = true;
        }
        if (lane.running)
        {
            const auto end = spectra->schedule().unitsBefore (l, tick + 1);
            runUnits (l, lane.unitsDone, end);
            lane.unitsDone = end;
        }
    }
}

// For the partition that starts now: the sum of the older inputs, each times
// the head partition as far behind as the input is.
void PartitionedConvolver::sumOlderHeadPartitions() noexcept
{
    auto& head = lanes[0];
    const auto n = head.segment->numPartitions;
    ComplexMultiply::Spectrum sums[maxChannels];
    ComplexMultiply::ConstSpectrum inputs[maxChannels];
    for (int c = 0; c < numChannels; ++c)
        sums[c] = accumulator (head, c);

    if (head.valid == 0)
    {
        std::fill_n (head.accumulator, numChannels * 2 * headSize, 0.0f);
        return;
    }
    for (int j = 1; j <= head.valid; ++j)
    {
        const auto index = (head.newest - (j - 1) + n) % n;
        for (int c = 0; c < numChannels; ++c)
        {
            const auto x = slot (head, index, c);
            inputs[c] = {x.re, x.im};
        }
        ComplexMultiply::multiply (sums, inputs, spectra->partition (0, j), numChannels, headSize, j > 1);
    }
}

// The schedule numbers the units for two channels; a mono convolver skips the
// second channel's transforms.
void PartitionedConvolver::runUnits (int laneIndex, int from, int to) noexcept
{
    auto& lane = lanes[(size_t) laneIndex];
    const auto numPartitions = lane.segment->numPartitions;
    for (int unit = from; unit < to; ++unit)
    {
        if (unit < WorkSchedule::channels)
        {
            if (unit < numChannels)
                transformInput (lane, unit);
        }
        else if (unit < WorkSchedule::channels + numPartitions)
        {
            multiplyPartition (lane, laneIndex, unit - WorkSchedule::channels);
        }
        else if (const auto channel = unit - WorkSchedule::channels - numPartitions; channel < numChannels)
        {
            transformOutput (lane, channel);
        }
    }
}

// The job's window, the two partitions of input before jobEnd, into the
// newest slot of the delay line.
void PartitionedConvolver::transformInput (Lane& lane, int channel) noexcept
{
    const auto windowLength = 2 * lane.segment->partitionSize;
    const auto* ring = inputRing.data() + (size_t) channel * (size_t) inputRingLength;
    const auto start = (int) ((lane.jobEnd - windowLength) & (inputRingLength - 1));
    const float* window = ring + start;
    if (start + windowLength > inputRingLength)
    {
        const auto firstPart = inputRingLength - start;
        std::copy_n (ring + start, firstPart, timeScratch.data());
        std::copy_n (ring, windowLength - firstPart, timeScratch.data() + firstPart);
        window = timeScratch.data();
    }
    const auto x = slot (lane, lane.newest, channel);
    lane.fft->forward (window, x.re, x.im);
}

void PartitionedConvolver::multiplyPartition (Lane& lane, int laneIndex, int partition) noexcept
{
    if (partition >= lane.valid)
        return; // input from before the last reset: silence

    const auto n = lane.segment->numPartitions;
    const auto index = (lane.newest - partition + n) % n;
    ComplexMultiply::Spectrum sums[maxChannels];
    ComplexMultiply::ConstSpectrum inputs[maxChannels];
    for (int c = 0; c < numChannels; ++c)
    {
        sums[c] = accumulator (lane, c);
        const auto x = slot (lane, index, c);
        inputs[c] = {x.re, x.im};
    }
    ComplexMultiply::multiply (sums, inputs, spectra->partition (laneIndex, partition), numChannels,
                               lane.segment->partitionSize, partition > 0);
}

// Overlap-save: the second half of the inverse transform is the segment's
// output for the partition that starts offset - partition after jobEnd.
void PartitionedConvolver::transformOutput (Lane& lane, int channel) noexcept
{
    const auto size = lane.segment->partitionSize;
    const auto sum = accumulator (lane, channel);
    auto* time = timeScratch.data();
    lane.fft->inverse (sum.re, sum.im, time);

    auto* ring = outputRing.data() + (size_t) channel * (size_t) outputRingLength;
    const auto start = (int) ((lane.jobEnd + lane.segment->offset - size) & (outputRingLength - 1));
    const auto firstPart = std::min (size, outputRingLength - start);
    for (int i = 0; i < firstPart; ++i)
        ring[start + i] += time[size + i];
    for (int i = firstPart; i < size; ++i)
        ring[i - firstPart] += time[size + i];
}

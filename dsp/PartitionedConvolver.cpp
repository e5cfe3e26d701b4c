/*
 * Convolves one or two channels with a response whose spectra are split into segments, doing the
 * long segments' work a little at every tick so that no block costs much more than another.
 * prepare() sizes every buffer and creates transforms from a Capacity, and setResponse() then lays
 * the lanes over the spectrum arena without allocating; until a response is accepted, process()
 * writes silence. process() cuts the input at tick boundaries, writes each piece into the head
 * window and the input ring, and convolves the head at once. Each completed tick advances the
 * counters, sums the head's older partitions and runs the scheduled units of the longer lanes,
 * whose output collects in the output ring. skipSilence() moves the same counters without touching
 * any buffer.
 */
#include "PartitionedConvolver.h"

#include "PowerOfTwo.h"

#include <algorithm>
#include <cstring>

namespace
{
// Each segment needs numPartitions delay-line slots plus one accumulator, each of 4 *
// partitionSize floats (2 * partitionSize bins, real then imaginary). For example, partition 256
// with 3 partitions needs 4 * 256 * 4 = 4096 floats, the layout setResponse() carves.
size_t floatsFor (const PartitionPlan& plan)
{
    size_t floats = 0;
    for (const auto& s : plan.segments())
        floats += (size_t) 4 * (size_t) s.partitionSize * (size_t) (s.numPartitions + 1);
    return floats;
}
} // namespace

// Takes maxima, so a convolver prepared for several responses fits each one. The transform is
// twice the partition (a window of two partitions): partition 512 sets bit 10.
void PartitionedConvolver::Capacity::include (const ResponseSpectra& response)
{
    const auto& plan = response.plan();
    headSize = std::max (headSize, plan.headSize());
    largestPartition = std::max (largestPartition, plan.largestPartition());
    spectrumFloats = std::max (spectrumFloats, floatsFor (plan));
    for (const auto& s : plan.segments())
        transformSizes |= 1u << log2Of (2 * s.partitionSize);
}

void PartitionedConvolver::prepare (const Capacity& capacity)
{
    headSize = capacity.headSize;
    largestPartition = capacity.largestPartition;
    capacityFloats = capacity.spectrumFloats;
    spectra = nullptr;
    numLanes = 0;

    // Creates only the requested sizes that do not exist yet, so preparing again keeps the
    // transforms already made.
    for (int order = 0; order < (int) transforms.size(); ++order)
        if ((capacity.transformSizes >> order & 1u) != 0 && transforms[(size_t) order].fft == nullptr)
        {
            transforms[(size_t) order].fft = std::make_unique<ComplexFft> (1 << order);
            transforms[(size_t) order].time.allocate (2 * ((size_t) 1 << order));
        }

    // A job's input must stay in the ring until its forward transform has
    // run, at most a job's length (one partition) after the window of two
    // partitions ended. The first two partitions' worth is repeated past the
    // end, so that every window reads as one piece. The output ring reaches
    // as far ahead as the latest segment's start.
    const auto longerSegments = largestPartition > headSize;
    // Both lengths are powers of two so that positions wrap with a mask. With largestPartition
    // 8192, the input ring is 2^15 = 32768 frames and the output ring 2^14 = 16384. Both are zero
    // when the head is the only segment, and the ring code then skips them.
    inputRingLength = longerSegments ? 1 << log2Of (3 * largestPartition) : 0;
    outputRingLength = longerSegments ? 1 << log2Of (2 * largestPartition) : 0;

    spectrumArena.allocate (capacityFloats);
    headWindow.allocate (4 * (size_t) headSize);
    headProduct.allocate (4 * (size_t) headSize);
    // Two floats per frame, plus the 2 * largestPartition frames repeated past the end.
    inputRing.allocate (longerSegments ? 2 * (size_t) (inputRingLength + 2 * largestPartition) : 0);
    outputRing.allocate (2 * (size_t) outputRingLength);
    reset();
}

void PartitionedConvolver::setResponse (const ResponseSpectra* newSpectra) noexcept
{
    // Cleared first, so any rejection below leaves the convolver silent. The head must match
    // exactly, because headWindow and headProduct are sized by headSize; everything else only has
    // to fit the capacity.
    spectra = nullptr;
    numLanes = 0;
    if (newSpectra == nullptr || newSpectra->plan().headSize() != headSize ||
        newSpectra->plan().largestPartition() > largestPartition ||
        floatsFor (newSpectra->plan()) > capacityFloats ||
        (int) newSpectra->plan().segments().size() > maxLanes)
        return;
    // Each segment's transform size must have been prepared and must be valid.
    for (const auto& segment : newSpectra->plan().segments())
        if (const auto& t = transforms[(size_t) log2Of (2 * segment.partitionSize)];
            t.fft == nullptr || ! t.fft->isValid())
            return;

    spectra = newSpectra;
    // The lanes are laid out in segment order, each as its delay line followed by its accumulator;
    // the total is floatsFor(), already checked against capacityFloats.
    auto* next = spectrumArena.data();
    for (const auto& segment : spectra->plan().segments())
    {
        auto& lane = lanes[(size_t) numLanes];
        lane = {};
        lane.segment = &segment;
        if (numLanes > 0)
            lane.job = spectra->schedule().job (numLanes);
        auto& transform = transforms[(size_t) log2Of (2 * segment.partitionSize)];
        lane.fft = transform.fft.get();
        lane.time = transform.time.data();
        const auto floatsPerSlot = (size_t) 4 * (size_t) segment.partitionSize;
        lane.delayLine = next;
        next += floatsPerSlot * (size_t) segment.numPartitions;
        lane.accumulator = next;
        next += floatsPerSlot;
        ++numLanes;
    }
    reset();
}

// newest starts at numPartitions - 1 so that the first slot written is slot 0. Only the head's
// accumulator needs zeroing: a longer lane's partition 0 overwrites its accumulator instead of
// adding to it.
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
        std::fill_n (lanes[0].accumulator, 4 * headSize, 0.0f);

    std::fill_n (headWindow.data(), headWindow.size(), 0.0f);
    std::fill_n (outputRing.data(), outputRing.size(), 0.0f);
    // Jobs after a reset read at most a partition from before it: the end of the ring.
    if (inputRingLength > 0)
        std::fill_n (inputRing.data() + 2 * (size_t) (inputRingLength - largestPartition),
                     2 * (size_t) largestPartition, 0.0f);
}

// For partition 128, bins is 256 and slot 3 starts 3 * 512 = 1536 floats in, its imaginary part
// 256 floats later.
ComplexMultiply::Spectrum PartitionedConvolver::slot (const Lane& lane, int index) const noexcept
{
    const auto bins = 2 * (size_t) lane.segment->partitionSize;
    auto* re = lane.delayLine + (size_t) index * 2 * bins;
    return {re, re + bins};
}

ComplexMultiply::Spectrum PartitionedConvolver::accumulator (const Lane& lane) const noexcept
{
    const auto bins = 2 * (size_t) lane.segment->partitionSize;
    return {lane.accumulator, lane.accumulator + bins};
}

// Blocks of any size are cut so that no piece crosses a tick. With headSize 64, fill 50 and 100
// samples, the pieces are 14 (a tick), 64 (a tick) and 22.
void PartitionedConvolver::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    numChannels = std::clamp (numChannels, 0, maxChannels);
    if (spectra == nullptr)
    {
        for (int c = 0; c < numChannels; ++c)
            std::fill_n (channels[c], numSamples, 0.0f);
        return;
    }

    for (int done = 0; done < numSamples;)
    {
        const auto count = std::min (numSamples - done, headSize - fill);
        writeInput (channels, numChannels, done, count);
        convolveHead (channels, numChannels, done, count);
        position += count;
        fill += count;
        done += count;
        if (fill == headSize)
            completeTick();
    }
}

// The frames, left and right side by side (a single channel's partner is
// silence), into the head's current partition and the input ring.
void PartitionedConvolver::writeInput (float* const* channels, int numChannels, int offset,
                                       int numFrames) noexcept
{
    // The second half of the head window is the current partition, written from where it was last
    // filled.
    auto* window = headWindow.data() + 2 * (size_t) (headSize + fill);
    for (int i = 0; i < numFrames; ++i)
    {
        window[2 * i] = numChannels > 0 ? channels[0][offset + i] : 0.0f;
        window[2 * i + 1] = numChannels > 1 ? channels[1][offset + i] : 0.0f;
    }

    if (inputRingLength == 0)
        return;
    const auto repeated = 2 * largestPartition;
    auto* ring = inputRing.data();
    for (int i = 0; i < numFrames; ++i)
    {
        // An index below the repeated length is written a second time past the end. With a ring of
        // 32768 frames, index 100 also lands at 32868, so that any two-partition window reads as
        // one piece.
        const auto index = (int) ((position + i) & (inputRingLength - 1));
        ring[2 * index] = window[2 * i];
        ring[2 * index + 1] = window[2 * i + 1];
        if (index < repeated)
        {
            ring[2 * (index + inputRingLength)] = window[2 * i];
            ring[2 * (index + inputRingLength) + 1] = window[2 * i + 1];
        }
    }
}

// The head's current partition, filled as far as it is, times the head's
// first partition, plus the older partitions' sum: the output of the frames
// just received, to which the longer segments' output waiting for them is added.
void PartitionedConvolver::convolveHead (float* const* channels, int numChannels, int offset,
                                         int numFrames) noexcept
{
    auto& head = lanes[0];
    const auto bins = (size_t) (2 * headSize);
    // The slot after newest holds the current partial partition. It is transformed again on every
    // call from the full window, whose unfilled frames are zero, and becomes newest when the tick
    // completes.
    const auto current = slot (head, (head.newest + 1) % head.segment->numPartitions);
    head.fft->forward (headWindow.data(), current.re, current.im);

    const ComplexMultiply::Spectrum product{headProduct.data(), headProduct.data() + bins};
    // The product starts as the older partitions' sum, and the current spectrum times the first
    // partition is added to it.
    std::copy_n (head.accumulator, 2 * bins, product.re);
    ComplexMultiply::multiply (product, {current.re, current.im}, spectra->partition (0, 0), (int) bins,
                               true);
    head.fft->inverse (product.re, product.im, head.time);

    // Overlap-save: the second half of the inverse holds the current partition's output, and the
    // offset by fill picks the frames just received. The real part is left and the imaginary part
    // right.
    const auto* convolved = head.time + 2 * (size_t) (headSize + fill);
    auto* ring = outputRing.data();
    for (int i = 0; i < numFrames; ++i)
    {
        float waiting[2] = {};
        if (outputRingLength > 0)
        {
            // Each frame is zeroed once played, so that it can be accumulated into again one ring
            // length later.
            auto* frame = ring + 2 * ((position + i) & (outputRingLength - 1));
            waiting[0] = frame[0];
            waiting[1] = frame[1];
            frame[0] = frame[1] = 0.0f;
        }
        for (int c = 0; c < numChannels; ++c)
            channels[c][offset + i] = convolved[2 * i + c] + waiting[c];
    }
}

void PartitionedConvolver::completeTick() noexcept
{
    // Counts are taken before advancing, so that only the units newly due run. A job that has just
    // started runs from 0, because its count was reset.
    std::array<int, maxLanes> unitsBefore{};
    for (int l = 1; l < numLanes; ++l)
        unitsBefore[(size_t) l] = lanes[(size_t) l].unitsDone;
    advanceTickCounters();
    sumOlderHeadPartitions();

    auto* window = headWindow.data();
    // The current partition becomes the previous one, and the new current partition starts as
    // zeros.
    std::copy_n (window + 2 * headSize, 2 * headSize, window);
    std::fill_n (window + 2 * headSize, 2 * headSize, 0.0f);

    for (int l = 1; l < numLanes; ++l)
    {
        auto& lane = lanes[(size_t) l];
        const auto jobStarted = ticks % (lane.segment->partitionSize / headSize) == 0;
        for (auto unit = jobStarted ? 0 : unitsBefore[(size_t) l]; unit < lane.unitsDone; ++unit)
            runUnit (l, unit);
    }
}

// What a tick does to the counters: the head's partitions move on, and each
// longer segment starts a job when its partition is complete and does the
// units of it that the schedule gives this tick.
void PartitionedConvolver::advanceTickCounters() noexcept
{
    // Shared with skipSilence(). The head's valid count stops at numPartitions - 1, because its
    // partition 0 is the current one, handled in convolveHead().
    ++ticks;
    fill = 0;
    auto& head = lanes[0];
    head.newest = (head.newest + 1) % head.segment->numPartitions;
    head.valid = std::min (head.valid + 1, head.segment->numPartitions - 1);

    for (int l = 1; l < numLanes; ++l)
    {
        auto& lane = lanes[(size_t) l];
        // With partition 1024 and head 128, a job starts every 8 ticks, at the tick that completes
        // the partition's input, and position marks its end. The schedule then gives how many of
        // its units are due by the end of each of those ticks.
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
            lane.unitsDone = std::max (lane.unitsDone, spectra->schedule().unitsBefore (l, tick + 1));
    }
}

std::int64_t PartitionedConvolver::quietSpan() const noexcept
{
    if (spectra == nullptr)
        return 0;
    return (std::int64_t) spectra->plan().coveredLength() + inputRingLength + outputRingLength + 2 * headSize;
}

// Same chunking as process(), but the window shift and the head sums are skipped: on silence they
// would only write the zeros the buffers hold.
void PartitionedConvolver::skipSilence (int numSamples) noexcept
{
    if (spectra == nullptr)
        return;
    for (int done = 0; done < numSamples;)
    {
        const auto count = std::min (numSamples - done, headSize - fill);
        position += count;
        fill += count;
        done += count;
        if (fill == headSize)
            advanceTickCounters();
    }
}

// For the partition that starts now: the sum of the older inputs, each times
// the head partition as far behind as the input is.
void PartitionedConvolver::sumOlderHeadPartitions() noexcept
{
    auto& head = lanes[0];
    const auto n = head.segment->numPartitions;
    const auto bins = 2 * headSize;
    // Partition j = 1 overwrites the accumulator and the others add. With n = 4, newest 2 and
    // valid 3, slots 2, 1 and 0 meet partitions 1, 2 and 3.
    if (head.valid == 0)
    {
        std::fill_n (head.accumulator, 2 * bins, 0.0f);
        return;
    }
    for (int j = 1; j <= head.valid; ++j)
    {
        const auto x = slot (head, (head.newest - (j - 1) + n) % n);
        ComplexMultiply::multiply (accumulator (head), {x.re, x.im}, spectra->partition (0, j), bins, j > 1);
    }
}

void PartitionedConvolver::runUnit (int laneIndex, int unit) noexcept
{
    auto& lane = lanes[(size_t) laneIndex];
    const auto& job = lane.job;
    // A job's units fall in four ranges, in order: forward-transform steps, multiply pieces,
    // inverse steps, output pieces.
    if (unit < job.multiplyStart())
    {
        // The job's window: the two partitions of input before jobEnd, in one piece.
        const auto windowStart = (lane.jobEnd - 2 * lane.segment->partitionSize) & (inputRingLength - 1);
        const auto x = slot (lane, lane.newest);
        lane.fft->forwardStep (unit, inputRing.data() + 2 * windowStart, x.re, x.im);
    }
    else if (unit < job.inverseStart())
    {
        const auto piece = unit - job.multiplyStart();
        // With 4 pieces per partition, piece 9 is piece 1 of partition 2.
        multiplyPiece (lane, laneIndex, piece / job.piecesPerPartition, piece % job.piecesPerPartition);
    }
    else if (unit < job.outputStart())
    {
        const auto sum = accumulator (lane);
        lane.fft->inverseStep (unit - job.inverseStart(), sum.re, sum.im, lane.time);
    }
    else
    {
        addOutput (lane, unit - job.outputStart());
    }
}

void PartitionedConvolver::multiplyPiece (const Lane& lane, int laneIndex, int partition, int piece) noexcept
{
    if (partition >= lane.valid)
        return; // input from before the last reset: silence

    const auto n = lane.segment->numPartitions;
    // With partition 1024 and 4 pieces, each piece covers 512 bins. Partition 0 overwrites its
    // range of the accumulator and later partitions add to it.
    const auto bins = 2 * lane.segment->partitionSize / lane.job.piecesPerPartition;
    const auto first = (size_t) (piece * bins);
    const auto x = slot (lane, (lane.newest - partition + n) % n);
    const auto h = spectra->partition (laneIndex, partition);
    const auto sum = accumulator (lane);
    ComplexMultiply::multiply ({sum.re + first, sum.im + first}, {x.re + first, x.im + first},
                               {h.re + first, h.im + first}, bins, partition > 0);
}

// Overlap-save: the second half of the inverse transform is the segment's
// output for the partition that starts offset - partition after jobEnd.
void PartitionedConvolver::addOutput (const Lane& lane, int piece) noexcept
{
    const auto size = lane.segment->partitionSize;
    const auto frames = size / lane.job.outputPieces;
    const auto first = piece * frames;
    const auto* output = lane.time + 2 * (size_t) (size + first);
    auto* ring = outputRing.data();
    // With partition 1024 and offset 1920 (2P minus a head of 128), a job ending at 8192 writes
    // from frame 9088, masked into the ring.
    const auto start = (int) ((lane.jobEnd + lane.segment->offset - size + first) & (outputRingLength - 1));
    // A write that passes the ring's end wraps to its start: from 16000 in a ring of 16384, 512
    // frames split into 384 and 128.
    const auto firstPart = std::min (frames, outputRingLength - start);
    for (int i = 0; i < 2 * firstPart; ++i)
        ring[2 * start + i] += output[i];
    for (int i = 2 * firstPart; i < 2 * frames; ++i)
        ring[i - 2 * firstPart] += output[i];
}

#pragma once

#include "AlignedBuffer.h"
#include "ComplexMultiply.h"
#include "PartitionPlan.h"
#include "WorkSchedule.h"

// The spectra of one response cut up by one plan, with the schedule that
// convolves with them. They depend only on the response, its rate and the
// plan, so one set, built once and read-only afterwards, serves every
// instance and both channels (see SharedSpectra).
class ResponseSpectra
{
public:
    // Transforms each partition, zero-padded to twice its size, scaled so that
    // the engine's inverse transforms need no further scaling.
    ResponseSpectra (const float* response, int length, int headSize);

    const PartitionPlan& plan() const noexcept { return partitionPlan; }
    const WorkSchedule& schedule() const noexcept { return workSchedule; }
    int responseLength() const noexcept { return length; }

    // Partition i of segment s: twice its partition size in bins.
    ComplexMultiply::ConstSpectrum partition (int segment, int index) const noexcept
    {
        const auto* re = partitionStart (segment, index);
        return {re, re + 2 * partitionPlan.segments()[(size_t) segment].partitionSize};
    }

private:
    float* partitionStart (int segment, int index) const noexcept
    {
        const auto bins = 2 * (size_t) partitionPlan.segments()[(size_t) segment].partitionSize;
        return const_cast<float*> (spectra.data()) + segmentStarts[(size_t) segment] +
               2 * bins * (size_t) index;
    }

    int length;
    PartitionPlan partitionPlan;
    WorkSchedule workSchedule;
    AlignedBuffer spectra;
    std::vector<size_t> segmentStarts;
};

/*
 * Keeps a cubic Hermite segment, from start moving at startSpeed to end at rest, and a sample
 * position along it. setTarget starts a new segment at the current value and speed, advance moves
 * the position and evaluates there, and jumpTo parks the position at the end.
 */
#include "ParameterGlide.h"

#include <algorithm>

void ParameterGlide::prepare (int lengthInSamples) noexcept
{
    // A length of at least one keeps the division in valueAt defined.
    length = std::max (1, lengthInSamples);
    jumpTo (end);
}

void ParameterGlide::jumpTo (float value) noexcept
{
    start = end = value;
    startSpeed = 0.0;
    position = length;
}

void ParameterGlide::setTarget (float value) noexcept
{
    // Returns on an equal target, and also on a NaN target, since both comparisons fail for NaN.
    if (! (value < end) && ! (value > end))
        return;
    // Value and speed are read before start and end change, because both depend on them.
    const auto value0 = valueAt (position);
    startSpeed = speedAt (position);
    start = value0;
    end = value;
    position = 0;
}

float ParameterGlide::advance (int numSamples) noexcept
{
    // Negative steps count as zero, and the position stops at length, where valueAt returns end
    // exactly.
    position = std::min (length, position + std::max (0, numSamples));
    return (float) valueAt (position);
}

// Cubic Hermite: from `start` at `startSpeed` to `end` at rest over `length` samples.
double ParameterGlide::valueAt (int samples) const noexcept
{
    if (samples >= length)
        return end;
    const auto t = (double) samples / (double) length;
    const auto t2 = t * t, t3 = t2 * t;
    // Gives start at t = 0 and end at t = 1; startSpeed is per sample, so multiplying by length
    // turns it into the slope in t.
    return (2.0 * t3 - 3.0 * t2 + 1.0) * start + (t3 - 2.0 * t2 + t) * startSpeed * (double) length +
           (3.0 * t2 - 2.0 * t3) * (double) end;
}

double ParameterGlide::speedAt (int samples) const noexcept
{
    if (samples >= length)
        return 0.0;
    const auto t = (double) samples / (double) length;
    const auto t2 = t * t;
    // The derivative of valueAt in t, divided by length to give a per-sample speed; at t = 0 it
    // equals startSpeed.
    return ((6.0 * t2 - 6.0 * t) * start + (3.0 * t2 - 4.0 * t + 1.0) * startSpeed * (double) length +
            (6.0 * t - 6.0 * t2) * (double) end) /
           (double) length;
}

#include "ParameterGlide.h"

#include <algorithm>
#include <cmath>

void ParameterGlide::prepare (int lengthInSamples) noexcept
{
    length = std::max (1, lengthInSamples);
    jumpTo (end);
}

void ParameterGlide::jumpTo (float value) noexcept
{
    start = end = value;
    position = length;
}

void ParameterGlide::setTarget (float value) noexcept
{
    if (! (value < end) && ! (value > end))
        return;
    start = valueAt (position);
    end = value;
    position = 0;
}

float ParameterGlide::advance (int numSamples) noexcept
{
    position = std::min (length, position + std::max (0, numSamples));
    return valueAt (position);
}

float ParameterGlide::valueAt (int samples) const noexcept
{
    if (samples >= length)
        return end;
    const auto shape = 0.5 - 0.5 * std::cos (M_PI * (double) samples / (double) length);
    return (float) ((double) start + ((double) end - (double) start) * shape);
}

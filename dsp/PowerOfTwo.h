#pragma once

// The exponent of the smallest power of two at or above size (size >= 1).
inline int log2Of (int size)
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

/*
 * Tells whether a screenshot is one colour: under three bytes counts as uniform, otherwise every
 * later RGB triple must match the first.
 */
#include "Screenshot.h"

#include <algorithm>

namespace vst3host
{

bool Screenshot::isUniform() const noexcept
{
    if (rgb.size() < 3)
        return true;

    for (std::size_t i = 3; i + 2 < rgb.size(); i += 3)
        if (! std::equal (rgb.begin(), rgb.begin() + 3, rgb.begin() + static_cast<std::ptrdiff_t> (i)))
            return false;

    return true;
}

} // namespace vst3host

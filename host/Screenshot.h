#pragma once

#include <cstdint>
#include <vector>

namespace vst3host
{

// What a window showed: 8-bit RGB, rows from the top, no padding.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
    // True when every pixel has one colour: nothing was drawn, or only a plain fill.
    bool isUniform() const noexcept;
};

} // namespace vst3host

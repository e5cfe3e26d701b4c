#pragma once

#include "PluginModule.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vst3host
{
// A VST3 preset file (.vstpreset) as the VST3 SDK lays it out, all numbers
// little-endian: the header ("VST3", version 1 as a 32-bit number, the
// component's class ID as 32 upper-case hex digits of its 16 bytes, the
// offset of the chunk list as a 64-bit number), the chunks' data, and the
// chunk list ("List", the count of entries as a 32-bit number, each entry a
// four-letter ID, the chunk's offset and its size as 64-bit numbers). A
// factory preset carries the component's state alone, in the "Comp" chunk.
std::vector<std::uint8_t> makePresetFile (const ClassId& componentClass,
                                          const std::vector<std::uint8_t>& componentState);

struct PresetFileContents
{
    ClassId componentClass{};
    std::vector<std::uint8_t> componentState;
};

// Empty when the bytes are no preset file, or one without a component state.
std::optional<PresetFileContents> readPresetFile (const std::vector<std::uint8_t>& bytes);
} // namespace vst3host

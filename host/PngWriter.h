#pragma once

#include "Screenshot.h"

#include <string>

namespace vst3host
{

// Saves the screenshot as an 8-bit RGB PNG; throws HostError when the file
// cannot be written.
void writePng (const Screenshot& image, const std::string& path);

} // namespace vst3host

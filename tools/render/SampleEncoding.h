#pragma once

namespace render
{

// How the output stores its samples: integers of 16 or 24 bits, or 32-bit IEEE float.
enum class SampleEncoding
{
    pcm16,
    pcm24,
    float32
};

// "16-bit", "24-bit" or "32-bit float", for messages.
const char* describe (SampleEncoding encoding);

} // namespace render

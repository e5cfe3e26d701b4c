/*
 * Names each of the six WAV sample encodings for messages, such as "24-bit" or "64-bit float"; a
 * value outside them gives "?".
 */
#include "WavAudio.h"

namespace render
{

const char* describe (SampleEncoding encoding)
{
    switch (encoding)
    {
        case SampleEncoding::pcm8:
            return "8-bit";
        case SampleEncoding::pcm16:
            return "16-bit";
        case SampleEncoding::pcm24:
            return "24-bit";
        case SampleEncoding::pcm32:
            return "32-bit";
        case SampleEncoding::float32:
            return "32-bit float";
        case SampleEncoding::float64:
            return "64-bit float";
    }
    return "?";
}

} // namespace render

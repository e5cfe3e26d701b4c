/*
 * Maps each sample encoding to its text for messages; a value outside the enumerators gives "?".
 */
#include "SampleEncoding.h"

namespace render
{

const char* describe (SampleEncoding encoding)
{
    switch (encoding)
    {
        case SampleEncoding::pcm16:
            return "16-bit";
        case SampleEncoding::pcm24:
            return "24-bit";
        case SampleEncoding::float32:
            return "32-bit float";
    }
    return "?";
}

} // namespace render

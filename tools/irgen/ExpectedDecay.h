#pragma once

#include "ImpulseSynthesiser.h"

namespace irgen
{
// The room-acoustic parameters that a design promises: T30, EDT and C80 of
// the expected energy of its response (direct sound, reflections and the
// coupled decay), per octave band, before any random pulse is drawn.
struct ExpectedDecay
{
    OctaveValues t30, edt, c80;
};

ExpectedDecay expectedDecayOf (const ImpulseSynthesiser& synthesiser);
} // namespace irgen

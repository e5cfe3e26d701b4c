#pragma once

#include "RoomDesign.h"

#include <string>

namespace irgen
{
// What is physically wrong with a design, or nothing: every finish adds up to
// its whole surface, every opening lies within its face and leaves no face
// more than open, every space opens into one that exists, and the source and
// listener stand inside the nave.
std::string designProblem (const RoomDesign& room);
} // namespace irgen

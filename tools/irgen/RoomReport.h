#pragma once

#include "AirAbsorption.h"
#include "RoomDesign.h"

#include <string>
#include <vector>

namespace irgen
{
// The design values and the derived acoustics of every room as Markdown, the
// source of the tables in ROOMS.md.
std::string describeRoomsAsMarkdown (const std::vector<RoomDesign>& rooms, const AirConditions& air);
} // namespace irgen

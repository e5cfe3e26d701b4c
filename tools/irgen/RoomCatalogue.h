#pragma once

#include "RoomDesign.h"

#include <vector>

namespace irgen
{
// The seven interiors, in the order of the files impulse1 ... impulse7.
const std::vector<RoomDesign>& roomCatalogue();
} // namespace irgen

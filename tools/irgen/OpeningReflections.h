#pragma once

#include "ImageSourceModel.h"

#include <vector>

namespace irgen
{
// The first reflections that the plan adds to the nave's box: sound that
// leaves the nave through an opening (an arcade, the crossing under a dome,
// the arch of the apse) and comes back from the wall facing it. Each is the
// image of the source in that wall, kept when the path passes through the
// opening both ways, and weakened by the opening's piers on the way out and
// back. Spaces that open off other coupled spaces are heard only diffusely.
std::vector<SpecularPath> findOpeningReflections (const RoomDesign& room, const RoomAcoustics& acoustics);
} // namespace irgen

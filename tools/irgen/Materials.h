#pragma once

#include "RoomDesign.h"

// Random-incidence absorption coefficients of the materials of colonial and
// neo-Gothic churches, 125 Hz to 16 kHz, and their scattering coefficients.
// ROOMS.md names the tables they come from; 8 and 16 kHz continue the trend
// of the octaves below.
namespace irgen::materials
{
extern const Material limePlaster;
extern const Material gildedPlaster;
extern const Material ashlar;
extern const Material stoneVault;
extern const Material piers;
extern const Material stoneFloor;
extern const Material woodFloor;
extern const Material glazing;
extern const Material gildedRetablo;
extern const Material gildedPanelling;
extern const Material cofferedCeiling;
extern const Material emptyPews;
extern const Material choirStalls;
extern const Material paintings;
extern const Material doors;
extern const Material furniture;
extern const Material carpet;
extern const Material hangings;
} // namespace irgen::materials

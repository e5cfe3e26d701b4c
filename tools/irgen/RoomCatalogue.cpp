#include "RoomCatalogue.h"

namespace irgen
{
namespace
{
// Random-incidence absorption coefficients, 125 Hz to 16 kHz. Values from the
// usual published tables; 8 and 16 kHz continue the 4 kHz trend.
// Openings into side aisles and chapels return little of what enters them, so
// the nave model treats them as a strongly absorbing surface.
const Material limePlaster{"lime plaster on masonry", {0.02, 0.02, 0.03, 0.04, 0.05, 0.05, 0.06, 0.06}};
const Material dressedStone{"dressed andesite stone", {0.02, 0.02, 0.03, 0.03, 0.04, 0.05, 0.05, 0.05}};
const Material gildedWood{"gilded carved wood on masonry", {0.10, 0.08, 0.07, 0.06, 0.06, 0.06, 0.07, 0.07}};
const Material woodCeiling{"coffered wooden ceiling", {0.12, 0.10, 0.08, 0.07, 0.06, 0.07, 0.07, 0.07}};
const Material glazing{"leaded glazing", {0.35, 0.25, 0.18, 0.12, 0.07, 0.04, 0.04, 0.04}};
const Material stoneFloor{"stone flags", {0.01, 0.01, 0.015, 0.02, 0.02, 0.02, 0.03, 0.03}};
const Material woodFloor{"timber floor on joists", {0.15, 0.11, 0.10, 0.07, 0.06, 0.07, 0.07, 0.07}};
const Material marble{"polished marble", {0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.02}};
const Material congregation{"congregation on wooden pews", {0.52, 0.64, 0.75, 0.82, 0.86, 0.84, 0.84, 0.84}};
const Material drapes{"heavy drapes", {0.14, 0.35, 0.55, 0.72, 0.70, 0.65, 0.65, 0.65}};
const Material arcades{"arcades open to aisles and chapels",
                       {0.40, 0.45, 0.50, 0.55, 0.55, 0.55, 0.55, 0.55}};

std::vector<RoomDesign> makeCatalogue()
{
    std::vector<RoomDesign> rooms;

    rooms.push_back ({
        .itemName = "impulse1",
        .reverbName = "San Francisco",
        .character =
            "Compact nave under a carved wooden ceiling, full congregation: short, close and intimate",
        .length = 22.0,
        .width = 10.0,
        .height = 10.0,
        .endWalls = {{&gildedWood, 0.6}, {&limePlaster, 0.4}},
        .sideWalls = {{&arcades, 0.55}, {&limePlaster, 0.2}, {&gildedWood, 0.15}, {&glazing, 0.1}},
        .floor = {{&congregation, 0.85}, {&woodFloor, 0.15}},
        .ceiling = {{&woodCeiling, 1.0}},
        .scattering = 0.5,
        .source = {3.0, 5.0, 2.4},
        .listener = {11.0, 6.3, 1.2},
        .frames = 69284,
        .seed = 0x5f1a2b3c4d5e6f01ull,
        .timeReference = 1728000,
        .originationDate = "2025-03-14",
        .originationTime = "09-12-40",
    });

    rooms.push_back ({
        .itemName = "impulse2",
        .reverbName = "Basilica",
        .character = "Tall neo-Gothic stone nave, the largest space: long, open and clear",
        .length = 54.0,
        .width = 18.0,
        .height = 24.0,
        .endWalls = {{&dressedStone, 0.7}, {&glazing, 0.3}},
        .sideWalls = {{&arcades, 0.42}, {&dressedStone, 0.43}, {&glazing, 0.15}},
        .floor = {{&congregation, 0.75}, {&stoneFloor, 0.25}},
        .ceiling = {{&dressedStone, 1.0}},
        .scattering = 0.3,
        .source = {5.0, 9.0, 2.6},
        .listener = {24.0, 11.5, 1.2},
        .frames = 167936,
        .seed = 0x2b7e151628aed2a6ull,
        .timeReference = 0,
        .originationDate = "2025-03-14",
        .originationTime = "09-31-05",
    });

    rooms.push_back ({
        .itemName = "impulse3",
        .reverbName = "Santo Domingo",
        .character = "Broad nave with a Mudejar wooden ceiling and side chapels: medium length and even",
        .length = 36.0,
        .width = 14.0,
        .height = 13.0,
        .endWalls = {{&gildedWood, 0.5}, {&limePlaster, 0.5}},
        .sideWalls = {{&arcades, 0.5}, {&limePlaster, 0.25}, {&gildedWood, 0.15}, {&glazing, 0.1}},
        .floor = {{&congregation, 0.85}, {&woodFloor, 0.15}},
        .ceiling = {{&woodCeiling, 1.0}},
        .scattering = 0.5,
        .source = {4.0, 7.0, 2.4},
        .listener = {17.0, 9.0, 1.2},
        .frames = 96000,
        .seed = 0x3c6ef372fe94f82bull,
        .timeReference = 3312000,
        .originationDate = "2025-03-14",
        .originationTime = "10-02-17",
    });

    rooms.push_back ({
        .itemName = "impulse4",
        .reverbName = "Sagrario",
        .character =
            "Short, tall stone-vaulted chapel with large windows and a marble floor: bright and lively",
        .length = 26.0,
        .width = 11.0,
        .height = 14.0,
        .endWalls = {{&dressedStone, 0.5}, {&marble, 0.3}, {&glazing, 0.2}},
        .sideWalls = {{&arcades, 0.45}, {&dressedStone, 0.3}, {&glazing, 0.25}},
        .floor = {{&congregation, 0.45}, {&marble, 0.55}},
        .ceiling = {{&limePlaster, 1.0}},
        .scattering = 0.35,
        .source = {4.0, 5.5, 2.4},
        .listener = {13.5, 3.8, 1.2},
        .frames = 116814,
        .seed = 0xa54ff53a5f1d36f1ull,
        .timeReference = 4896000,
        .originationDate = "2025-03-14",
        .originationTime = "10-25-52",
    });

    rooms.push_back ({
        .itemName = "impulse5",
        .reverbName = "Guapulo",
        .character = "Hillside sanctuary, a long and tall plastered nave under a dome: smooth and spacious",
        .length = 36.0,
        .width = 13.0,
        .height = 18.0,
        .endWalls = {{&gildedWood, 0.5}, {&limePlaster, 0.5}},
        .sideWalls = {{&arcades, 0.55}, {&limePlaster, 0.2}, {&gildedWood, 0.15}, {&glazing, 0.1}},
        .floor = {{&congregation, 0.8}, {&stoneFloor, 0.2}},
        .ceiling = {{&limePlaster, 1.0}},
        .scattering = 0.45,
        .source = {4.0, 6.5, 2.6},
        .listener = {18.5, 8.0, 1.2},
        .frames = 120000,
        .seed = 0x510e527fade682d1ull,
        .timeReference = 6480000,
        .originationDate = "2025-03-14",
        .originationTime = "10-48-09",
    });

    rooms.push_back ({
        .itemName = "impulse6",
        .reverbName = "Compania",
        .character = "Nave clad in gilded carved wood from floor to vault: close, dense and bright",
        .length = 30.0,
        .width = 12.0,
        .height = 15.0,
        .endWalls = {{&gildedWood, 1.0}},
        .sideWalls = {{&arcades, 0.5}, {&gildedWood, 0.35}, {&glazing, 0.15}},
        .floor = {{&congregation, 0.6}, {&woodFloor, 0.4}},
        .ceiling = {{&gildedWood, 0.8}, {&limePlaster, 0.2}},
        .scattering = 0.7,
        .source = {4.0, 6.0, 2.4},
        .listener = {12.0, 9.2, 1.2},
        .frames = 96000,
        .seed = 0x9b05688c2b3e6c1full,
        .timeReference = 8064000,
        .originationDate = "2025-03-14",
        .originationTime = "11-10-33",
    });

    rooms.push_back ({
        .itemName = "impulse7",
        .reverbName = "Catedral",
        .character = "Wide, low cathedral nave with many chapels and hangings: distant and dark",
        .length = 42.0,
        .width = 20.0,
        .height = 12.0,
        .endWalls = {{&gildedWood, 0.6}, {&limePlaster, 0.4}},
        .sideWalls = {{&arcades, 0.5}, {&gildedWood, 0.15}, {&drapes, 0.25}, {&glazing, 0.1}},
        .floor = {{&congregation, 0.9}, {&stoneFloor, 0.1}},
        .ceiling = {{&woodCeiling, 1.0}},
        .scattering = 0.5,
        .source = {5.0, 10.0, 2.6},
        .listener = {22.0, 13.0, 1.2},
        .frames = 96000,
        .seed = 0x1f83d9abfb41bd6bull,
        .timeReference = 9648000,
        .originationDate = "2025-03-14",
        .originationTime = "11-37-21",
    });

    return rooms;
}
} // namespace

const std::vector<RoomDesign>& roomCatalogue()
{
    static const std::vector<RoomDesign> rooms = makeCatalogue();
    return rooms;
}
} // namespace irgen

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

    rooms.push_back (
        {"impulse1",
         "San Francisco",
         "Compact nave under a carved wooden ceiling, full congregation: short, close and intimate",
         22.0,
         10.0,
         10.0,
         {{&gildedWood, 0.6}, {&limePlaster, 0.4}},
         {{&arcades, 0.55}, {&limePlaster, 0.2}, {&gildedWood, 0.15}, {&glazing, 0.1}},
         {{&congregation, 0.85}, {&woodFloor, 0.15}},
         {{&woodCeiling, 1.0}},
         0.5,
         {3.0, 5.0, 2.4},
         {11.0, 6.3, 1.2},
         69284,
         0x5f1a2b3c4d5e6f01ull,
         1728000,
         "2025-03-14",
         "09-12-40"});

    rooms.push_back ({"impulse2",
                      "Basilica",
                      "Tall neo-Gothic stone nave, the largest space: long, open and clear",
                      54.0,
                      18.0,
                      24.0,
                      {{&dressedStone, 0.7}, {&glazing, 0.3}},
                      {{&arcades, 0.42}, {&dressedStone, 0.43}, {&glazing, 0.15}},
                      {{&congregation, 0.75}, {&stoneFloor, 0.25}},
                      {{&dressedStone, 1.0}},
                      0.3,
                      {5.0, 9.0, 2.6},
                      {24.0, 11.5, 1.2},
                      167936,
                      0x2b7e151628aed2a6ull,
                      0,
                      "2025-03-14",
                      "09-31-05"});

    rooms.push_back ({"impulse3",
                      "Santo Domingo",
                      "Broad nave with a Mudejar wooden ceiling and side chapels: medium length and even",
                      36.0,
                      14.0,
                      13.0,
                      {{&gildedWood, 0.5}, {&limePlaster, 0.5}},
                      {{&arcades, 0.5}, {&limePlaster, 0.25}, {&gildedWood, 0.15}, {&glazing, 0.1}},
                      {{&congregation, 0.85}, {&woodFloor, 0.15}},
                      {{&woodCeiling, 1.0}},
                      0.5,
                      {4.0, 7.0, 2.4},
                      {17.0, 9.0, 1.2},
                      96000,
                      0x3c6ef372fe94f82bull,
                      3312000,
                      "2025-03-14",
                      "10-02-17"});

    rooms.push_back (
        {"impulse4",
         "Sagrario",
         "Short, tall stone-vaulted chapel with large windows and a marble floor: bright and lively",
         26.0,
         11.0,
         14.0,
         {{&dressedStone, 0.5}, {&marble, 0.3}, {&glazing, 0.2}},
         {{&arcades, 0.45}, {&dressedStone, 0.3}, {&glazing, 0.25}},
         {{&congregation, 0.45}, {&marble, 0.55}},
         {{&limePlaster, 1.0}},
         0.35,
         {4.0, 5.5, 2.4},
         {13.5, 3.8, 1.2},
         116814,
         0xa54ff53a5f1d36f1ull,
         4896000,
         "2025-03-14",
         "10-25-52"});

    rooms.push_back ({"impulse5",
                      "Guapulo",
                      "Hillside sanctuary, a long and tall plastered nave under a dome: smooth and spacious",
                      36.0,
                      13.0,
                      18.0,
                      {{&gildedWood, 0.5}, {&limePlaster, 0.5}},
                      {{&arcades, 0.55}, {&limePlaster, 0.2}, {&gildedWood, 0.15}, {&glazing, 0.1}},
                      {{&congregation, 0.8}, {&stoneFloor, 0.2}},
                      {{&limePlaster, 1.0}},
                      0.45,
                      {4.0, 6.5, 2.6},
                      {18.5, 8.0, 1.2},
                      120000,
                      0x510e527fade682d1ull,
                      6480000,
                      "2025-03-14",
                      "10-48-09"});

    rooms.push_back ({"impulse6",
                      "Compania",
                      "Nave clad in gilded carved wood from floor to vault: close, dense and bright",
                      30.0,
                      12.0,
                      15.0,
                      {{&gildedWood, 1.0}},
                      {{&arcades, 0.5}, {&gildedWood, 0.35}, {&glazing, 0.15}},
                      {{&congregation, 0.6}, {&woodFloor, 0.4}},
                      {{&gildedWood, 0.8}, {&limePlaster, 0.2}},
                      0.7,
                      {4.0, 6.0, 2.4},
                      {12.0, 9.2, 1.2},
                      96000,
                      0x9b05688c2b3e6c1full,
                      8064000,
                      "2025-03-14",
                      "11-10-33"});

    rooms.push_back ({"impulse7",
                      "Catedral",
                      "Wide, low cathedral nave with many chapels and hangings: distant and dark",
                      42.0,
                      20.0,
                      12.0,
                      {{&gildedWood, 0.6}, {&limePlaster, 0.4}},
                      {{&arcades, 0.5}, {&gildedWood, 0.15}, {&drapes, 0.25}, {&glazing, 0.1}},
                      {{&congregation, 0.9}, {&stoneFloor, 0.1}},
                      {{&woodCeiling, 1.0}},
                      0.5,
                      {5.0, 10.0, 2.6},
                      {22.0, 13.0, 1.2},
                      96000,
                      0x1f83d9abfb41bd6bull,
                      9648000,
                      "2025-03-14",
                      "11-37-21"});

    return rooms;
}
} // namespace

const std::vector<RoomDesign>& roomCatalogue()
{
    static const std::vector<RoomDesign> rooms = makeCatalogue();
    return rooms;
}
} // namespace irgen

/*
 * Defines four room designs, each function returning one RoomDesign filled by designated
 * initialisers. A design holds text for the report, the nave's dimensions in metres, a finish for
 * each face, furnishings, coupled spaces, source and listener positions, and fixed metadata. Each
 * finish is a list of material and fraction pairs, and in every finish here the fractions add up
 * to 1. A coupled space that appears on both sides is built once on the left and passed to
 * onTheRight under a new name, so editing the left definition affects both entries. main passes
 * timeReference and the origination strings into the wave file's metadata.
 */
#include "ChurchParts.h"

// The four smaller churches: a Jesuit church, a sanctuary, a convent church and a parish church.
namespace irgen
{
using namespace materials;

RoomDesign compania()
{
    // A Jesuit church of the high baroque: one barrel-vaulted nave with
    // chapels opening off it, a transept and dome, every surface carved and
    // gilded.
    const auto leftChapels = besideNave (
        "left chapels", 24.0, 5.0, 9.0,
        {{{&woodFloor, 1.0}}, {{&gildedPlaster, 1.0}}, {{&gildedRetablo, 1.0}}, {{&gildedPanelling, 1.0}}},
        80.0, {Face::leftWall, 15.0, 39.0, 0.0, 8.0, 0.6});
    // The chapels and the transept arm both open through the left wall. Each is followed in
    // .spaces by its onTheRight copy.
    const auto leftTransept = besideNave (
        "left transept arm", 11.0, 7.0, 18.0,
        {{{&woodFloor, 1.0}}, {{&gildedPlaster, 1.0}}, {{&gildedRetablo, 1.0}}, {{&gildedPanelling, 1.0}}},
        50.0, {Face::leftWall, 4.0, 15.0, 0.0, 16.0, 0.9});
    // The source at y 5.5 is centred across the 11 m width, and the listener at (19, 8, 1.2) lies
    // inside the 40 x 11 m plan. In all four rooms x stays within the length and y within the
    // width.
    return {
        .itemName = "impulse6",
        .reverbName = "Compania",
        .building =
            "A Jesuit church of the high baroque: a barrel-vaulted nave with side chapels, a transept and "
            "a dome, every surface carved and gilded",
        .character = "Dense and golden: a rich, diffuse reverb of middling length",
        .length = 40.0,
        .width = 11.0,
        .height = 18.0,
        .altarWall = {{&gildedRetablo, 0.9}, {&gildedPlaster, 0.1}},
        .entranceWall = {{&gildedPanelling, 0.5}, {&doors, 0.3}, {&glazing, 0.2}},
        .sideWalls = {{&gildedPanelling, 0.8}, {&paintings, 0.12}, {&glazing, 0.08}},
        .floor = {{&emptyPews, 0.65}, {&woodFloor, 0.35}},
        .ceiling = {{&gildedPlaster, 1.0}},
        .furnishings = furnishings (200.0, 130.0, 100.0),
        .spaces = {overNave ("dome over the crossing", 11.0, 11.0, 18.0,
                             {{&gildedPlaster, 0.9}, {&glazing, 0.1}}, {{&gildedPlaster, 1.0}},
                             {Face::ceiling, 4.0, 15.0, 0.0, 11.0, 1.0}),
                   leftChapels, onTheRight (leftChapels, "right chapels"), leftTransept,
                   onTheRight (leftTransept, "right transept arm")},
        .source = {4.0, 5.5, 2.7},
        .listener = {19.0, 8.0, 1.2},
        .seed = 0x9b05688c2b3e6c1full,
        .timeReference = 8064000,
        .originationDate = "2026-12-13",
        .originationTime = "11-10-33",
    };
}

// Laid out like the Jesuit church without side chapels: a dome through the ceiling and a transept
// arm on each side, so .spaces holds three entries.
RoomDesign guapulo()
{
    // A sanctuary on a hillside: a tall single nave of plaster and stone,
    // a transept and a dome, one gilded retablo behind the altar.
    const auto leftTransept = besideNave ("left transept arm", 10.0, 8.0, 16.0,
                                          {{{&stoneFloor, 1.0}},
                                           {{&limePlaster, 1.0}},
                                           {{&limePlaster, 0.6}, {&gildedRetablo, 0.3}, {&glazing, 0.1}},
                                           {{&limePlaster, 1.0}}},
                                          30.0, {Face::leftWall, 4.0, 14.0, 0.0, 15.0, 0.9});
    // The source at y 5.0 is half the 10 m width, the same centring used in every room here. The
    // furnishings arguments are smaller than the Jesuit church's 200, 130, 100.
    return {
        .itemName = "impulse5",
        .reverbName = "Guapulo",
        .building =
            "A sanctuary on a hillside: a tall single nave of plaster and stone with a transept, a dome and "
            "a gilded retablo",
        .character = "Clear and spacious: a bright, open reverb that lifts under the dome",
        .length = 36.0,
        .width = 10.0,
        .height = 16.0,
        .altarWall = {{&gildedRetablo, 0.7}, {&limePlaster, 0.3}},
        .entranceWall = {{&limePlaster, 0.7}, {&doors, 0.2}, {&glazing, 0.1}},
        .sideWalls = {{&limePlaster, 0.8}, {&paintings, 0.12}, {&glazing, 0.08}},
        .floor = {{&emptyPews, 0.5}, {&stoneFloor, 0.5}},
        .ceiling = {{&limePlaster, 1.0}},
        .furnishings = furnishings (160.0, 60.0, 35.0),
        .spaces = {overNave ("dome over the crossing", 10.0, 10.0, 18.0,
                             {{&limePlaster, 0.88}, {&glazing, 0.12}}, {{&limePlaster, 1.0}},
                             {Face::ceiling, 4.0, 14.0, 0.0, 10.0, 1.0}),
                   leftTransept, onTheRight (leftTransept, "right transept arm")},
        .source = {4.0, 5.0, 2.7},
        .listener = {20.0, 7.0, 1.2},
        .seed = 0x510e527fade682d1ull,
        .timeReference = 6480000,
        .originationDate = "2026-12-13",
        .originationTime = "10-48-09",
    };
}

// The aisles run 40 m along a 45 m nave. The presbytery opens through the altar wall, the upper
// choir through the entrance wall and the side chapel through the right wall, so every nave wall
// carries an opening and the floor and ceiling carry none.
RoomDesign santoDomingo()
{
    // A convent church: three naves under coffered wooden ceilings, the
    // friars' upper choir over the entrance and a large gilded side chapel
    // off the right aisle.
    const auto leftAisle = besideNave ("left aisle", 40.0, 6.0, 10.0,
                                       {{{&emptyPews, 0.5}, {&stoneFloor, 0.5}},
                                        {{&cofferedCeiling, 1.0}},
                                        {{&limePlaster, 0.6}, {&gildedRetablo, 0.3}, {&glazing, 0.1}},
                                        {{&limePlaster, 1.0}}},
                                       120.0, {Face::leftWall, 5.0, 45.0, 0.0, 8.0, 0.6});
    // The side chapel's trailing 2 is the position of the right aisle in .spaces (presbytery 0,
    // left aisle 1, right aisle 2), the aisle the comment above says the chapel opens off.
    // Inserting or reordering entries before it changes which space that number points at, and the
    // report reads a non-negative parent as such an index.
    return {
        .itemName = "impulse3",
        .reverbName = "Santo Domingo",
        .building = "A convent church: three naves under coffered wooden ceilings, an upper choir over the "
                    "entrance and a large gilded side chapel",
        .character = "Even and mellow: a medium reverb with a soft top",
        .length = 45.0,
        .width = 10.0,
        .height = 14.0,
        .altarWall = {{&gildedRetablo, 0.8}, {&limePlaster, 0.2}},
        .entranceWall = {{&limePlaster, 0.7}, {&doors, 0.2}, {&glazing, 0.1}},
        .sideWalls = {{&limePlaster, 0.7}, {&paintings, 0.15}, {&gildedRetablo, 0.1}, {&glazing, 0.05}},
        .floor = {{&emptyPews, 0.65}, {&stoneFloor, 0.35}},
        .ceiling = {{&cofferedCeiling, 1.0}},
        .furnishings = furnishings (200.0, 200.0, 130.0),
        .spaces = {besideNave ("presbytery", 10.0, 10.0, 14.0,
                               {{{&stoneFloor, 1.0}},
                                {{&limePlaster, 1.0}},
                                {{&gildedRetablo, 1.0}},
                                {{&limePlaster, 0.8}, {&paintings, 0.2}}},
                               100.0, {Face::altarWall, 0.0, 10.0, 0.0, 12.0, 0.9}),
                   leftAisle, onTheRight (leftAisle, "right aisle"),
                   besideNave ("upper choir", 10.0, 8.0, 7.0,
                               {{{&woodFloor, 1.0}},
                                {{&cofferedCeiling, 1.0}},
                                {{&choirStalls, 0.6}, {&limePlaster, 0.4}},
                                {{&limePlaster, 1.0}}},
                               30.0, {Face::entranceWall, 0.0, 10.0, 7.0, 14.0, 1.0}),
                   besideNave ("side chapel", 10.0, 12.0, 9.0,
                               {{{&stoneFloor, 1.0}},
                                {{&gildedPlaster, 1.0}},
                                {{&gildedPanelling, 1.0}},
                                {{&gildedPanelling, 1.0}}},
                               100.0, {Face::rightWall, 0.0, 10.0, 0.0, 8.0, 1.0}, 2)},
        .source = {4.0, 5.0, 2.7},
        .listener = {18.0, 3.0, 1.2},
        .seed = 0x3c6ef372fe94f82bull,
        .timeReference = 3312000,
        .originationDate = "2026-12-13",
        .originationTime = "10-02-17",
    };
}

// This is the smallest nave of the four, 30 x 8 x 13 m. Its cupola opens through the ceiling and
// its aisles through the side walls.
RoomDesign sagrario()
{
    // The parish church beside the cathedral: three short naves under plaster
    // vaults, a cupola over the altar and gilded retablos.
    const auto leftAisle = besideNave ("left aisle", 26.0, 5.0, 8.0,
                                       {{{&emptyPews, 0.5}, {&woodFloor, 0.5}},
                                        {{&limePlaster, 1.0}},
                                        {{&limePlaster, 0.6}, {&gildedRetablo, 0.3}, {&glazing, 0.1}},
                                        {{&limePlaster, 1.0}}},
                                       40.0, {Face::leftWall, 4.0, 30.0, 0.0, 6.0, 0.6});
    // The listener at y 2.5 sits between the left wall and the centre line at 4.0, where the
    // source stands.
    return {
        .itemName = "impulse4",
        .reverbName = "Sagrario",
        .building =
            "A parish church beside the cathedral: three short naves under plaster vaults, a cupola over "
            "the altar and gilded retablos",
        .character = "Close and lively: the shortest of the churches, bright and intimate",
        .length = 30.0,
        .width = 8.0,
        .height = 13.0,
        .altarWall = {{&gildedRetablo, 0.8}, {&limePlaster, 0.2}},
        .entranceWall = {{&limePlaster, 0.7}, {&doors, 0.2}, {&glazing, 0.1}},
        .sideWalls = {{&limePlaster, 0.7}, {&gildedRetablo, 0.2}, {&glazing, 0.1}},
        .floor = {{&emptyPews, 0.6}, {&woodFloor, 0.4}},
        .ceiling = {{&limePlaster, 1.0}},
        .furnishings = furnishings (160.0, 40.0, 35.0),
        .spaces = {overNave ("cupola over the altar", 8.0, 8.0, 9.0, {{&limePlaster, 0.85}, {&glazing, 0.15}},
                             {{&limePlaster, 1.0}}, {Face::ceiling, 1.0, 9.0, 0.0, 8.0, 1.0}),
                   leftAisle, onTheRight (leftAisle, "right aisle")},
        .source = {3.5, 4.0, 2.7},
        .listener = {13.0, 2.5, 1.2},
        .seed = 0xa54ff53a5f1d36f1ull,
        .timeReference = 4896000,
        .originationDate = "2026-12-13",
        .originationTime = "10-25-52",
    };
}
} // namespace irgen

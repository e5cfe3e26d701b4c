/*
 * Defines three room designs as designated-initialiser aggregates. Each builds its repeated side
 * spaces once as locals and hands them to onTheRight for the other side. Every finish list written
 * here adds up to 1, and every source and listener lies strictly inside its nave box, as
 * designProblem demands.
 */
#include "ChurchParts.h"

// The three largest churches: a basilica, a cathedral and a monastery church.
namespace irgen
{
using namespace materials;

// The axes follow inside: x runs along the 110 m length, y across the 15 m width and z up the 30 m
// height. The source at y = 7.5 stands on the centre line, and at x = 19 it lies within the 12 to
// 27 m span shared by the lantern and transept openings.
RoomDesign basilica()
{
    // A neo-Gothic basilica of the largest kind: a stone nave 110 m long and
    // 30 m high under ribbed vaults, aisles behind tall arcades, chapels off
    // the aisles, a transept, a lantern over the crossing and an apse with
    // its ambulatory. The altar stands under the crossing.
    const auto leftAisle = besideNave ("left aisle", 83.0, 8.0, 16.0,
                                       {{{&emptyPews, 0.4}, {&stoneFloor, 0.6}},
                                        {{&stoneVault, 1.0}},
                                        {{&ashlar, 0.75}, {&glazing, 0.25}},
                                        {{&ashlar, 1.0}}},
                                       100.0, {Face::leftWall, 27.0, 110.0, 0.0, 14.0, 0.7});
    // The trailing 2 is the left aisle's position in .spaces below (apse 0, lantern 1, left aisle
    // 2), just as the 3 given for the right chapels is the right aisle's; reordering .spaces
    // breaks that match.
    const auto leftChapels =
        besideNave ("left chapels", 32.0, 5.0, 10.0,
                    {{{&stoneFloor, 1.0}}, {{&stoneVault, 1.0}}, {{&gildedRetablo, 1.0}}, {{&ashlar, 1.0}}},
                    80.0, {Face::leftWall, 0.0, 32.0, 0.0, 7.0, 1.0}, 2);
    // The first number matches the opening's span along the wall, 27 − 12 = 15, just as the
    // aisle's 83 is 110 − 27. The two openings meet at 27 m without overlapping, and v from 0 to
    // 28 stays under the 30 m height.
    const auto leftTransept = besideNave ("left transept arm", 15.0, 18.0, 30.0,
                                          {{{&stoneFloor, 1.0}},
                                           {{&stoneVault, 1.0}},
                                           {{&ashlar, 0.7}, {&glazing, 0.3}},
                                           {{&ashlar, 0.85}, {&gildedRetablo, 0.15}}},
                                          40.0, {Face::leftWall, 12.0, 27.0, 0.0, 28.0, 0.9});
    // Members must appear in RoomDesign's declaration order, as designated initialisers require.
    // The lantern's 15 and 15 match its ceiling opening: 27 − 12 along the length, and the full 15
    // m width.
    return {
        .itemName = "impulse2",
        .reverbName = "Basilica",
        .building =
            "A neo-Gothic basilica of the largest kind, in stone, with aisles, chapels, a transept, a "
            "lantern over the crossing and an ambulatory",
        .character = "Vast and slow: a long, dark-edged bloom that hangs for many seconds",
        .length = 110.0,
        .width = 15.0,
        .height = 30.0,
        .altarWall = {{&ashlar, 1.0}},
        .entranceWall = {{&ashlar, 0.55}, {&glazing, 0.3}, {&doors, 0.15}},
        .sideWalls = {{&ashlar, 0.57}, {&piers, 0.15}, {&glazing, 0.28}},
        .floor = {{&emptyPews, 0.6}, {&stoneFloor, 0.4}},
        .ceiling = {{&stoneVault, 1.0}},
        .furnishings = furnishings (300.0, 80.0, 40.0),
        .spaces = {besideNave ("apse and ambulatory", 15.0, 12.0, 30.0,
                               {{{&stoneFloor, 1.0}},
                                {{&stoneVault, 1.0}},
                                {{&ashlar, 0.7}, {&glazing, 0.3}},
                                {{&ashlar, 0.8}, {&glazing, 0.2}}},
                               40.0, {Face::altarWall, 0.0, 15.0, 0.0, 26.0, 0.7}),
                   overNave ("lantern over the crossing", 15.0, 15.0, 25.0, {{&ashlar, 0.8}, {&glazing, 0.2}},
                             {{&stoneVault, 1.0}}, {Face::ceiling, 12.0, 27.0, 0.0, 15.0, 1.0}),
                   leftAisle, onTheRight (leftAisle, "right aisle"), leftChapels,
                   onTheRight (leftChapels, "right chapels", 3), leftTransept,
                   onTheRight (leftTransept, "right transept arm")},
        .source = {19.0, 7.5, 2.7},
        .listener = {42.0, 5.0, 1.2},
        .seed = 0x2b7e151628aed2a6ull,
        .timeReference = 0,
        .originationDate = "2026-12-13",
        .originationTime = "09-31-05",
    };
}

// The nave is 66 by 13 by 20 m; the source at y = 6.5 is on the centre line, and at x = 5 it lies
// under the lantern's ceiling opening from 2 to 15 m.
RoomDesign catedral()
{
    // A cathedral in the Spanish manner: a stone-vaulted nave with aisles,
    // chapels between the buttresses, a lantern over the crossing and the
    // main chapel with its gilded retablo behind the altar.
    const auto leftAisle = besideNave (
        "left aisle", 62.0, 9.0, 15.0,
        {{{&stoneFloor, 1.0}}, {{&stoneVault, 1.0}}, {{&ashlar, 0.85}, {&glazing, 0.15}}, {{&ashlar, 1.0}}},
        50.0, {Face::leftWall, 4.0, 66.0, 0.0, 13.0, 0.3});
    // The trailing 1 is the left aisle's position in .spaces, after the main chapel at 0; the
    // right chapels give 2, the right aisle's position. The aisle above opens 4 to 66 m along the
    // wall and 13 of 20 m high at porosity 0.3, and its 62 is 66 − 4.
    const auto leftChapels = besideNave ("left chapels", 40.0, 6.0, 10.0,
                                         {{{&stoneFloor, 1.0}},
                                          {{&stoneVault, 1.0}},
                                          {{&gildedRetablo, 1.0}},
                                          {{&ashlar, 0.8}, {&paintings, 0.2}}},
                                         100.0, {Face::leftWall, 0.0, 40.0, 0.0, 6.25, 1.0}, 1);
    // The main chapel's opening covers the full 13 m width of the altar wall and 18 of its 20 m
    // height, which stays within that face's extent.
    return {
        .itemName = "impulse7",
        .reverbName = "Catedral",
        .building =
            "A cathedral in the Spanish manner, stone-vaulted, with aisles, chapels between the buttresses, "
            "a lantern over the crossing and a main chapel with a gilded retablo",
        .character = "Large and grave: a broad stone reverb whose decay slows as the aisles answer the nave",
        .length = 66.0,
        .width = 13.0,
        .height = 20.0,
        .altarWall = {{&ashlar, 1.0}},
        .entranceWall = {{&ashlar, 0.7}, {&glazing, 0.1}, {&doors, 0.2}},
        .sideWalls = {{&ashlar, 0.7}, {&piers, 0.15}, {&glazing, 0.15}},
        .floor = {{&emptyPews, 0.45}, {&stoneFloor, 0.55}},
        .ceiling = {{&stoneVault, 1.0}},
        .furnishings = withChoir (furnishings (650.0, 250.0, 180.0), 700.0),
        .spaces =
            {besideNave (
                 "main chapel", 13.0, 15.0, 20.0,
                 {{{&stoneFloor, 1.0}}, {{&stoneVault, 1.0}}, {{&gildedRetablo, 1.0}}, {{&ashlar, 1.0}}},
                 50.0, {Face::altarWall, 0.0, 13.0, 0.0, 18.0, 0.9}),
             leftAisle, onTheRight (leftAisle, "right aisle"), leftChapels,
             onTheRight (leftChapels, "right chapels", 2),
             overNave ("lantern over the crossing", 13.0, 13.0, 14.0, {{&ashlar, 0.85}, {&glazing, 0.15}},
                       {{&stoneVault, 1.0}}, {Face::ceiling, 2.0, 15.0, 0.0, 13.0, 1.0})},
        .source = {5.0, 6.5, 2.7},
        .listener = {24.0, 9.0, 1.2},
        .seed = 0x1f83d9abfb41bd6bull,
        .timeReference = 9648000,
        .originationDate = "2026-12-13",
        .originationTime = "11-37-21",
    };
}

// The aisle's first number, 50, equals its opening's span along the 56 m wall, 56 − 6, and the
// opening rises 9 of the 18 m.
RoomDesign sanFrancisco()
{
    // A large monastery church: three naves under coffered wooden ceilings,
    // a dome over the crossing, gilded retablos on every wall and the friars'
    // upper choir in a gallery over the entrance.
    const auto leftAisle = besideNave ("left aisle", 50.0, 7.0, 11.0,
                                       {{{&emptyPews, 0.3}, {&stoneFloor, 0.7}},
                                        {{&cofferedCeiling, 1.0}},
                                        {{&limePlaster, 0.45}, {&gildedRetablo, 0.4}, {&glazing, 0.15}},
                                        {{&limePlaster, 1.0}}},
                                       55.0, {Face::leftWall, 6.0, 56.0, 0.0, 9.0, 0.6});
    // The upper choir opens on the entrance wall across its full 12 m width, from 8 to 17 m up.
    // The dome's ceiling opening spans 4 to 16 m along the length and the full width, which
    // matches its 12 and 12.
    return {
        .itemName = "impulse1",
        .reverbName = "San Francisco",
        .building =
            "A large monastery church with three naves under coffered wooden ceilings, a dome over the "
            "crossing, gilded retablos and an upper choir over the entrance",
        .character = "Warm and full: a long reverb softened by wood and gold",
        .length = 56.0,
        .width = 12.0,
        .height = 18.0,
        .altarWall = {{&gildedRetablo, 0.8}, {&limePlaster, 0.2}},
        .entranceWall = {{&limePlaster, 0.7}, {&doors, 0.2}, {&glazing, 0.1}},
        .sideWalls = {{&limePlaster, 0.6}, {&gildedRetablo, 0.25}, {&paintings, 0.1}, {&glazing, 0.05}},
        .floor = {{&emptyPews, 0.55}, {&stoneFloor, 0.45}},
        .ceiling = {{&cofferedCeiling, 1.0}},
        .furnishings = furnishings (150.0, 100.0, 70.0),
        .spaces = {overNave ("dome over the crossing", 12.0, 12.0, 16.0,
                             {{&limePlaster, 0.9}, {&glazing, 0.1}}, {{&limePlaster, 1.0}},
                             {Face::ceiling, 4.0, 16.0, 0.0, 12.0, 1.0}),
                   leftAisle, onTheRight (leftAisle, "right aisle"),
                   besideNave ("upper choir", 12.0, 9.0, 9.0,
                               {{{&woodFloor, 1.0}},
                                {{&cofferedCeiling, 1.0}},
                                {{&choirStalls, 0.6}, {&limePlaster, 0.4}},
                                {{&limePlaster, 1.0}}},
                               20.0, {Face::entranceWall, 0.0, 12.0, 8.0, 17.0, 1.0})},
        .source = {5.0, 6.0, 2.7},
        .listener = {26.0, 4.0, 1.2},
        .seed = 0x5f1a2b3c4d5e6f01ull,
        .timeReference = 1728000,
        .originationDate = "2026-12-13",
        .originationTime = "09-12-40",
    };
}
} // namespace irgen

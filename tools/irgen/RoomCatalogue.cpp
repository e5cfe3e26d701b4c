#include "RoomCatalogue.h"

#include "Materials.h"

namespace irgen
{
namespace
{
using namespace materials;

// The finishes of a box-shaped space beside the nave.
struct BoxFinish
{
    SurfaceFinish floor, top, back, ends;
};

// A space beside its parent (an aisle, a transept arm, chapels, the apse): a
// box `along` metres along its opening, `deep` metres away from it and `high`
// metres high, open on the side that faces its parent.
// Its furniture (altars, benches, confessionals) absorbs as well.
CoupledSpace besideNave (const char* name, double along, double deep, double high, const BoxFinish& finish,
                         double furnitureArea, const Opening& opening, int parent = -1)
{
    return {
        .name = name,
        .volume = along * deep * high,
        .surfaces = {{"floor", along * deep, finish.floor},
                     {"vault or ceiling", along * deep, finish.top},
                     {"outer wall", along * high, finish.back},
                     {"end walls", 2.0 * deep * high, finish.ends},
                     {"furniture", furnitureArea, {{&furniture, 1.0}}}},
        .opening = opening,
        .parent = parent,
        .depth = deep,
        .backWall = finish.back,
    };
}

// A dome or lantern over a stretch of the nave's ceiling: a drum `high`
// metres tall on a plan of `sideX` by `sideY`, under a dome whose surface is
// twice its plan.
CoupledSpace overNave (const char* name, double sideX, double sideY, double high, const SurfaceFinish& drum,
                       const SurfaceFinish& dome, const Opening& opening)
{
    return {
        .name = name,
        .volume = sideX * sideY * high,
        .surfaces = {{"drum", 2.0 * (sideX + sideY) * high, drum}, {"dome", 2.0 * sideX * sideY, dome}},
        .opening = opening,
        .parent = -1,
        .depth = high,
        .backWall = dome,
    };
}

// The same space on the other side of the nave: openings on the left wall
// move to the right one.
CoupledSpace onTheRight (CoupledSpace space, const char* name, int parent = -1)
{
    space.name = name;
    if (space.opening.face == Face::leftWall)
        space.opening.face = Face::rightWall;
    space.parent = parent;
    return space;
}

std::vector<Surface> furnishings (double furnitureArea, double carpetArea, double hangingArea)
{
    return {{"furniture", furnitureArea, {{&furniture, 1.0}}},
            {"carpets", carpetArea, {{&carpet, 1.0}}},
            {"hangings", hangingArea, {{&hangings, 1.0}}}};
}

// A choir enclosed in the middle of the nave, as Spanish cathedrals have it:
// tiers of carved stalls behind high screens.
std::vector<Surface> withChoir (std::vector<Surface> objects, double stallArea)
{
    objects.push_back ({"choir stalls in the nave", stallArea, {{&choirStalls, 1.0}}});
    return objects;
}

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
    const auto leftChapels =
        besideNave ("left chapels", 32.0, 5.0, 10.0,
                    {{{&stoneFloor, 1.0}}, {{&stoneVault, 1.0}}, {{&gildedRetablo, 1.0}}, {{&ashlar, 1.0}}},
                    80.0, {Face::leftWall, 0.0, 32.0, 0.0, 7.0, 1.0}, 2);
    const auto leftTransept = besideNave ("left transept arm", 15.0, 18.0, 30.0,
                                          {{{&stoneFloor, 1.0}},
                                           {{&stoneVault, 1.0}},
                                           {{&ashlar, 0.7}, {&glazing, 0.3}},
                                           {{&ashlar, 0.85}, {&gildedRetablo, 0.15}}},
                                          40.0, {Face::leftWall, 12.0, 27.0, 0.0, 28.0, 0.9});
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

RoomDesign catedral()
{
    // A cathedral in the Spanish manner: a stone-vaulted nave with aisles,
    // chapels between the buttresses, a lantern over the crossing and the
    // main chapel with its gilded retablo behind the altar.
    const auto leftAisle = besideNave (
        "left aisle", 62.0, 9.0, 15.0,
        {{{&stoneFloor, 1.0}}, {{&stoneVault, 1.0}}, {{&ashlar, 0.85}, {&glazing, 0.15}}, {{&ashlar, 1.0}}},
        50.0, {Face::leftWall, 4.0, 66.0, 0.0, 13.0, 0.3});
    const auto leftChapels = besideNave ("left chapels", 40.0, 6.0, 10.0,
                                         {{{&stoneFloor, 1.0}},
                                          {{&stoneVault, 1.0}},
                                          {{&gildedRetablo, 1.0}},
                                          {{&ashlar, 0.8}, {&paintings, 0.2}}},
                                         100.0, {Face::leftWall, 0.0, 40.0, 0.0, 6.25, 1.0}, 1);
    return {
        .itemName = "impulse7",
        .reverbName = "Catedral",
        .building =
            "A cathedral in the Spanish manner, stone-vaulted, with aisles, chapels between the buttresses, "
            "a lantern over the crossing and a main chapel with a gilded retablo",
        .character = "Large and grave: a broad stone reverb with a long, even tail",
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

RoomDesign compania()
{
    // A Jesuit church of the high baroque: one barrel-vaulted nave with
    // chapels opening off it, a transept and dome, every surface carved and
    // gilded.
    const auto leftChapels = besideNave (
        "left chapels", 24.0, 5.0, 9.0,
        {{{&woodFloor, 1.0}}, {{&gildedPlaster, 1.0}}, {{&gildedRetablo, 1.0}}, {{&gildedPanelling, 1.0}}},
        80.0, {Face::leftWall, 15.0, 39.0, 0.0, 8.0, 0.6});
    const auto leftTransept = besideNave (
        "left transept arm", 11.0, 7.0, 18.0,
        {{{&woodFloor, 1.0}}, {{&gildedPlaster, 1.0}}, {{&gildedRetablo, 1.0}}, {{&gildedPanelling, 1.0}}},
        50.0, {Face::leftWall, 4.0, 15.0, 0.0, 16.0, 0.9});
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

std::vector<RoomDesign> makeCatalogue()
{
    return {sanFrancisco(), basilica(), santoDomingo(), sagrario(), guapulo(), compania(), catedral()};
}
} // namespace

const std::vector<RoomDesign>& roomCatalogue()
{
    static const std::vector<RoomDesign> rooms = makeCatalogue();
    return rooms;
}
} // namespace irgen

/*
 * Builds the spaces and surface lists that the church designs are assembled from. Box-shaped side
 * spaces and drum-and-dome spaces over the nave become `CoupledSpace` values. Each one gets its
 * volume, its surfaces with their areas and finishes, its opening and its parent index. A
 * left-hand space can be mirrored to the right. The nave's furnishings and an optional choir
 * become lists of `Surface`.
 */
#include "ChurchParts.h"

namespace irgen
{
using namespace materials;

// The side toward the parent is the opening, so it gets no surface. A box 10 m along, 4 m deep and
// 6 m high has volume 240 m³, floor and top 40 m² each, outer wall 60 m² and end walls 48 m².
CoupledSpace besideNave (const char* name, double along, double deep, double high, const BoxFinish& finish,
                         double furnitureArea, const Opening& opening, int parent)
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

// The dome's area is twice the plan, and the drum's is the perimeter times the height. An 8 by 8 m
// plan 5 m high gives volume 320 m³, drum 160 m² and dome 128 m². The height serves as depth and
// the dome finish as back wall.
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

// Takes its own copy of the space. Only an opening on the left wall moves; any other face stays as
// it was.
CoupledSpace onTheRight (CoupledSpace space, const char* name, int parent)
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

// Takes the list by value and appends the choir stalls as one more surface with the given area.
std::vector<Surface> withChoir (std::vector<Surface> objects, double stallArea)
{
    objects.push_back ({"choir stalls in the nave", stallArea, {{&choirStalls, 1.0}}});
    return objects;
}
} // namespace irgen

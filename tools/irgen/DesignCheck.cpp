/*
 * Checks a room design in a fixed order and returns the first problem found, prefixed with the
 * item name, or an empty string. The order is: nave finishes, furnishings, source and listener
 * placement, each coupled space, and last the total open area on each nave face.
 */
#include "DesignCheck.h"

#include "RoomAcoustics.h"

#include <array>
#include <cmath>

namespace irgen
{
namespace
{
bool addsUpToOne (const SurfaceFinish& finish)
{
    double total = 0.0;
    for (const auto& share : finish)
        total += share.fraction;
    // An empty finish sums to 0 and fails; the tolerance absorbs rounding in fractions such as
    // 0.57 + 0.15 + 0.28.
    return std::fabs (total - 1.0) < 1e-9;
}

// The extent of a face along the opening's two axes (see Opening).
std::array<double, 2> faceExtent (const RoomDesign& room, Face face)
{
    switch (face)
    {
        case Face::altarWall:
        case Face::entranceWall:
            return {room.width, room.height};
        case Face::leftWall:
        case Face::rightWall:
            return {room.length, room.height};
        case Face::floor:
        case Face::ceiling:
            break;
    }
    // Floor and ceiling break out of the switch and share length by width.
    return {room.length, room.width};
}

bool inside (const RoomDesign& room, const Position& p)
{
    // The bounds are strict, so a point lying on a wall, the floor or the ceiling counts as
    // outside.
    return p.x > 0.0 && p.x < room.length && p.y > 0.0 && p.y < room.width && p.z > 0.0 && p.z < room.height;
}

std::string spaceProblem (const RoomDesign& room, std::size_t index)
{
    const auto& space = room.spaces[index];
    const std::string name = space.name;
    if (space.volume <= 0.0 || space.depth <= 0.0)
        return name + " has no volume or depth";
    for (const auto& surface : space.surfaces)
        if (surface.area < 0.0 || ! addsUpToOne (surface.finish))
            return name + "'s " + surface.name + " is not one whole surface";
    if (! addsUpToOne (space.backWall))
        return name + "'s back wall is not one whole surface";
    // A negative parent means the nave; otherwise the parent must index another existing space,
    // not this one.
    if (space.parent >= static_cast<int> (room.spaces.size()) || space.parent == static_cast<int> (index))
        return name + " opens into a space that is not there";

    const auto& o = space.opening;
    // The comparisons are negated so that NaN values fail as well.
    if (! (o.porosity > 0.0 && o.porosity <= 1.0) || ! (o.u0 < o.u1 && o.v0 < o.v1))
        return name + "'s opening is empty";
    const auto extent = faceExtent (room, o.face);
    // Only openings into the nave are held to its face, with u and v running along the two axes
    // that faceExtent returns.
    if (space.parent < 0 && (o.u0 < 0.0 || o.u1 > extent[0] || o.v0 < 0.0 || o.v1 > extent[1]))
        return name + "'s opening reaches past its face";
    return {};
}
} // namespace

std::string designProblem (const RoomDesign& room)
{
    const std::string name = room.itemName;
    for (const auto* finish :
         {&room.altarWall, &room.entranceWall, &room.sideWalls, &room.floor, &room.ceiling})
        if (! addsUpToOne (*finish))
            return name + ": a face of the nave is not one whole surface";
    for (const auto& object : room.furnishings)
        if (object.area < 0.0 || ! addsUpToOne (object.finish))
            return name + ": " + object.name + " is not one whole surface";
    if (! inside (room, room.source) || ! inside (room, room.listener))
        return name + ": the source and the listener must stand inside the nave";

    for (std::size_t s = 0; s < room.spaces.size(); ++s)
        if (const auto problem = spaceProblem (room, s); ! problem.empty())
            return name + ": " + problem;

    std::array<double, numFaces> open{};
    for (const auto& space : room.spaces)
        if (space.parent < 0)
        {
            const auto& o = space.opening;
            // Porosity scales the area: a 10 by 4 m opening at 0.5 counts as 20 m².
            open[static_cast<std::size_t> (o.face)] += (o.u1 - o.u0) * (o.v1 - o.v0) * o.porosity;
        }
    for (std::size_t face = 0; face < numFaces; ++face)
        if (open[face] > faceAreaOf (room, static_cast<Face> (face)))
            return name + ": a face of the nave is more open than it is large";
    return {};
}
} // namespace irgen

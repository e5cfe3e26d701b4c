/*
 * Finds one extra first-order reflection for each space that opens straight off the nave. The
 * source is mirrored in the wall behind the opening, and the point where the line from that image
 * to the listener meets the wall is found. The path counts only if both legs cross the nave face
 * inside the opening's rectangle. planeOf turns a face into an axis, a position and an outward
 * sign, while crossing and insideOpening carry out the line and rectangle tests.
 */
#include "OpeningReflections.h"

#include "DeterministicMath.h"

#include <cmath>

namespace irgen
{
namespace
{
using Point = std::array<double, 3>;

Point toPoint (const Position& p)
{
    return {p.x, p.y, p.z};
}

struct FacePlane
{
    std::size_t axis;         // the coordinate that is constant on the face
    double position;          // its value there
    // Adding outward times a depth moves from the nave face into the coupled space.
    double outward;           // +1 or -1: the side on which the coupled space lies
    std::size_t uAxis, vAxis; // the opening's coordinates along the face
};

FacePlane planeOf (const RoomDesign& room, Face face)
{
    switch (face)
    {
        case Face::altarWall:
            return {0, 0.0, -1.0, 1, 2};
        case Face::entranceWall:
            return {0, room.length, 1.0, 1, 2};
        case Face::leftWall:
            return {1, 0.0, -1.0, 0, 2};
        case Face::rightWall:
            return {1, room.width, 1.0, 0, 2};
        case Face::floor:
            return {2, 0.0, -1.0, 0, 1};
        case Face::ceiling:
            // The ceiling falls through to the return after the switch, so every path through the
            // function returns a plane.
            break;
    }
    return {2, room.height, 1.0, 0, 1};
}

// Where the straight line from a to b meets the plane axis = position.
Point crossing (const Point& a, const Point& b, std::size_t axis, double position)
{
    // t is 0 at a and 1 at b; the result is a point on the plane along that line.
    const double t = (position - a[axis]) / (b[axis] - a[axis]);
    return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

bool insideOpening (const Point& p, const Opening& opening, const FacePlane& plane)
{
    const double u = p[plane.uAxis];
    const double v = p[plane.vAxis];
    return u >= opening.u0 && u <= opening.u1 && v >= opening.v0 && v <= opening.v1;
}
} // namespace

std::vector<SpecularPath> findOpeningReflections (const RoomDesign& room, const RoomAcoustics& acoustics)
{
    std::vector<SpecularPath> paths;
    const Point source = toPoint (room.source);
    const Point listener = toPoint (room.listener);
    for (const auto& space : room.spaces)
    {
        // Only spaces opening off the nave get a specular path here.
        if (space.parent >= 0)
            continue;
        const FacePlane plane = planeOf (room, space.opening.face);
        // For example, an entrance wall at x = 40 with a space 8 m deep puts the back wall at x =
        // 48, and the image at x = 96 − source.x.
        const double wall = plane.position + plane.outward * space.depth;

        Point image = source;
        image[plane.axis] = 2.0 * wall - source[plane.axis];
        const Point reflection = crossing (image, listener, plane.axis, wall);
        // The outgoing leg runs from the source to the reflection point and the returning leg from
        // there to the listener. Each must pass the nave face within the opening.
        if (! insideOpening (crossing (source, reflection, plane.axis, plane.position), space.opening,
                             plane) ||
            ! insideOpening (crossing (reflection, listener, plane.axis, plane.position), space.opening,
                             plane))
            continue;

        const double dx = image[0] - listener[0];
        const double dy = image[1] - listener[1];
        const double dz = image[2] - listener[2];
        SpecularPath path{};
        path.length = std::sqrt (dx * dx + dy * dy + dz * dz);
        path.order = 1;
        path.specularShare = 1.0 - scatteringOf (space.backWall);
        for (std::size_t band = 0; band < numBands; ++band)
            path.amplitude[band] =
                space.opening.porosity * std::sqrt (1.0 - absorptionOf (space.backWall, band)) *
                detmath::exp (-0.5 * acoustics.airAttenuation[band] * path.length) / path.length;
        paths.push_back (path);
    }
    return paths;
}
} // namespace irgen

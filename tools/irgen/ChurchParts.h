#pragma once

#include "Materials.h"
#include "RoomDesign.h"

// The building blocks the church designs are made of.
namespace irgen
{
// The finishes of a box-shaped space beside the nave.
struct BoxFinish
{
    SurfaceFinish floor, top, back, ends;
};

// A space beside its parent (an aisle, a transept arm, chapels, the apse): a
// box `along` metres along its opening, `deep` metres away from it and `high`
// metres high, open on the side that faces its parent. Its furniture (altars,
// benches, confessionals) absorbs as well.
CoupledSpace besideNave (const char* name, double along, double deep, double high, const BoxFinish& finish,
                         double furnitureArea, const Opening& opening, int parent = -1);

// A dome or lantern over a stretch of the nave's ceiling: a drum `high`
// metres tall on a plan of `sideX` by `sideY`, under a dome whose surface is
// twice its plan.
CoupledSpace overNave (const char* name, double sideX, double sideY, double high, const SurfaceFinish& drum,
                       const SurfaceFinish& dome, const Opening& opening);

// The same space on the other side of the nave: openings on the left wall
// move to the right one.
CoupledSpace onTheRight (CoupledSpace space, const char* name, int parent = -1);

// What stands in a nave: confessionals, side altars and benches, carpets on
// the altar steps, hangings and altar cloths.
std::vector<Surface> furnishings (double furnitureArea, double carpetArea, double hangingArea);

// A choir enclosed in the middle of the nave, as Spanish cathedrals have it:
// tiers of carved stalls behind high screens.
std::vector<Surface> withChoir (std::vector<Surface> objects, double stallArea);

// The seven churches.
RoomDesign basilica();
RoomDesign catedral();
RoomDesign sanFrancisco();
RoomDesign compania();
RoomDesign guapulo();
RoomDesign sagrario();
RoomDesign santoDomingo();
} // namespace irgen

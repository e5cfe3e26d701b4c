/*
 * Builds the seven designs once, on the first call, and returns that same list on every later
 * call.
 */
#include "RoomCatalogue.h"

#include "ChurchParts.h"

namespace irgen
{
const std::vector<RoomDesign>& roomCatalogue()
{
    static const std::vector<RoomDesign> rooms{sanFrancisco(), basilica(), santoDomingo(), sagrario(),
                                               guapulo(),      compania(), catedral()};
    return rooms;
}
} // namespace irgen

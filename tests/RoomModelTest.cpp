#include <gtest/gtest.h>

#include "CoupledDecay.h"
#include "DesignCheck.h"
#include "RoomCatalogue.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
const irgen::Material plaster{"plaster", {0.05, 0.05, 0.06, 0.07, 0.08, 0.08, 0.09, 0.09}, 0.1};
const irgen::Material curtain{"curtain", {0.3, 0.4, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6}, 0.1};

// A plain nave, 20 x 10 x 10 m, of one material, with a side space 8 m deep
// behind a 10 x 5 m opening when asked for.
irgen::RoomDesign plainNave (bool withSpace)
{
    irgen::RoomDesign room{};
    room.itemName = "test";
    room.length = 20.0;
    room.width = 10.0;
    room.height = 10.0;
    room.altarWall = room.entranceWall = room.sideWalls = room.floor = room.ceiling = {{&plaster, 1.0}};
    room.source = {3.0, 5.0, 2.0};
    room.listener = {12.0, 4.0, 1.2};
    if (withSpace)
        room.spaces.push_back ({"side room",
                                10.0 * 8.0 * 10.0,
                                {{"walls", 520.0, {{&curtain, 1.0}}}},
                                {irgen::Face::leftWall, 5.0, 15.0, 0.0, 5.0, 1.0},
                                -1,
                                8.0,
                                {{&curtain, 1.0}}});
    return room;
}
} // namespace

// Alone, the nave decays as one exponential at the rate its absorption sets:
// c A / 4 V.
TEST (CoupledDecay, ANaveAloneDecaysAtItsOwnRate)
{
    const auto room = plainNave (false);
    const auto acoustics = irgen::analyseRoom (room, irgen::quitoChurchAir);
    const irgen::CoupledDecay decay (room, acoustics, 5.0);
    for (std::size_t band : {0u, 10u, 23u})
    {
        const double rate =
            acoustics.speedOfSound * acoustics.naveAbsorptionArea[band] / (4.0 * acoustics.naveVolume);
        for (double t : {0.0, 0.0125, 0.5, 2.0, 4.9})
            EXPECT_NEAR (decay.naveEnergyDensity (band, t) * acoustics.naveVolume, std::exp (-rate * t), 1e-9)
                << band << ", " << t << " s";
        EXPECT_NEAR (decay.slowestDecayTime (band), acoustics.naveOpenTime[band],
                     1e-9 * acoustics.naveOpenTime[band]);
    }
}

// Two coupled rooms, solved in closed form: the energy of the first is a sum
// of two exponentials whose rates are the eigenvalues of the 2 x 2 system.
TEST (CoupledDecay, TwoRoomsFollowTheClosedFormSolution)
{
    const auto room = plainNave (true);
    const auto acoustics = irgen::analyseRoom (room, irgen::quitoChurchAir);
    const irgen::CoupledDecay decay (room, acoustics, 5.0);
    const double quarterC = acoustics.speedOfSound / 4.0;
    const double v1 = acoustics.naveVolume, v2 = acoustics.spaces[0].volume;
    const double open = acoustics.spaces[0].openingArea;
    ASSERT_NEAR (open, 50.0, 1e-12);

    for (std::size_t band : {2u, 13u})
    {
        // d/dt (w1, w2) = M (w1, w2), w1 (0) = 1 / V1, w2 (0) = 0.
        const double m11 = -quarterC * (acoustics.naveAbsorptionArea[band] + open) / v1;
        const double m12 = quarterC * open / v1;
        const double m21 = quarterC * open / v2;
        const double m22 = -quarterC * (acoustics.spaces[0].absorptionArea[band] + open) / v2;
        const double trace = m11 + m22, det = m11 * m22 - m12 * m21;
        const double root = std::sqrt (trace * trace / 4.0 - det);
        const double slow = trace / 2.0 + root, fast = trace / 2.0 - root;
        // exp (M t) = (e^(slow t) (M - fast) - e^(fast t) (M - slow)) / (slow - fast); its (1, 1) entry.
        const auto analytic = [&] (double t) {
            return (std::exp (slow * t) * (m11 - fast) - std::exp (fast * t) * (m11 - slow)) / (slow - fast) /
                   v1;
        };

        for (double t : {0.003, 0.1, 0.7, 3.0})
            EXPECT_NEAR (decay.naveEnergyDensity (band, t) / analytic (t), 1.0, 1e-9)
                << band << ", " << t << " s";
        EXPECT_NEAR (decay.slowestDecayTime (band), -6.0 * std::log (10.0) / slow, 1e-6);
    }
}

// Every church in the catalogue is physically sound, and each kind of
// mistake a design can make is caught.
TEST (DesignCheck, FindsWhatIsWrongWithADesign)
{
    for (const auto& room : irgen::roomCatalogue())
        EXPECT_EQ (irgen::designProblem (room), "") << room.reverbName;

    const std::pair<const char*, std::function<void (irgen::RoomDesign&)>> mistakes[] = {
        {"a finish of 90 %",
         [] (auto& r) {
             r.floor = {{&plaster, 0.9}};
         }},
        {"a listener outside", [] (auto& r) { r.listener.x = 25.0; }},
        {"an opening past its face", [] (auto& r) { r.spaces[0].opening.u1 = 21.0; }},
        {"an opening into itself", [] (auto& r) { r.spaces[0].parent = 0; }},
        {"a closed opening", [] (auto& r) { r.spaces[0].opening.porosity = 0.0; }},
        {"a face opened twice over",
         [] (auto& r)
         {
             for (int i = 0; i < 3; ++i)
                 r.spaces.push_back (r.spaces[0]);
             for (auto& s : r.spaces)
                 s.opening = {irgen::Face::leftWall, 0.0, 20.0, 0.0, 10.0, 1.0};
         }},
    };
    for (const auto& [name, spoil] : mistakes)
    {
        auto room = plainNave (true);
        ASSERT_EQ (irgen::designProblem (room), "");
        spoil (room);
        EXPECT_NE (irgen::designProblem (room), "") << name;
    }
}

#pragma once

#include "RoomAcoustics.h"

#include <vector>

namespace irgen
{
// The diffuse energy of the nave and its coupled spaces after a unit of energy
// is released in the nave, per synthesis band (Cremer and Mueller's coupled
// rooms): every space loses energy to its own surfaces and its air and trades
// it with its neighbours through the openings,
//
//     V_i dw_i/dt = -c/4 (A_i + sum_j S_ij) w_i + c/4 sum_j S_ij w_j,
//
// with w the energy density, A the absorption area and S_ij the open area
// between two spaces. Spaces that ring longer than the nave hand energy back
// to it late: the listener in the nave hears a decay that bends from the
// nave's own slope to theirs, the double slope of large churches.
class CoupledDecay
{
public:
    static constexpr double gridSeconds = 0.001;

    // The nave's energy density from the moment of emission up to `seconds`.
    CoupledDecay (const RoomDesign& room, const RoomAcoustics& acoustics, double seconds);

    // Energy density in the nave at a time after emission, per unit of
    // emitted energy: 1 / V of the nave at t = 0. Past the grid it holds the
    // last value: ask for no more than the constructor was given.
    double naveEnergyDensity (std::size_t band, double secondsSinceEmission) const;

    // RT60 of the slowest mode of the coupled system, which the late tail follows.
    double slowestDecayTime (std::size_t band) const { return slowestTime[band]; }

private:
    std::array<std::vector<double>, numBands> logNaveEnergy;
    BandValues slowestTime{};
};
} // namespace irgen

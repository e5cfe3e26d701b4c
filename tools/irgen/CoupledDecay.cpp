/*
 * Computes, per band, how energy released in the nave decays while coupled spaces trade energy
 * with it. flowRates builds the rate matrix. The constructor scales it by the grid step and
 * exponentiates it into a one-step propagator, then steps a density vector and stores the log of
 * the nave's density at each grid point. Power iteration on the same propagator gives the slowest
 * mode's RT60, and naveEnergyDensity interpolates the stored logs.
 */
#include "CoupledDecay.h"

#include "DeterministicMath.h"

#include <algorithm>
#include <cmath>

namespace irgen
{
namespace
{
using Matrix = std::vector<std::vector<double>>;

Matrix zeroMatrix (std::size_t n)
{
    return Matrix (n, std::vector<double> (n, 0.0));
}

Matrix multiply (const Matrix& a, const Matrix& b)
{
    const std::size_t n = a.size();
    Matrix product = zeroMatrix (n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t j = 0; j < n; ++j)
                product[i][j] += a[i][k] * b[k][j];
    return product;
}

// exp (m) by its Taylor series: the grid step makes every entry of m small
// (a few hundredths at most), so a dozen terms reach the last bit.
Matrix exponential (const Matrix& m)
{
    const std::size_t n = m.size();
    Matrix sum = zeroMatrix (n);
    Matrix term = zeroMatrix (n);
    for (std::size_t i = 0; i < n; ++i)
        sum[i][i] = term[i][i] = 1.0;
    for (int order = 1; order <= 16; ++order)
    {
        // After this multiply and the division below, term is m^order / order!, built from the
        // previous term: for order 2 it is m·m / 2.
        term = multiply (term, m);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
            {
                term[i][j] /= order;
                sum[i][j] += term[i][j];
            }
    }
    return sum;
}

// Power iteration: the step matrix has only positive entries, so its largest
// eigenvalue is real and positive, and it belongs to the slowest mode.
double largestEigenvalue (const Matrix& m)
{
    const std::size_t n = m.size();
    std::vector<double> v (n, 1.0);
    double eigenvalue = 1.0;
    // A fixed iteration count with no early exit gives the same result on every run. Each pass
    // rescales v so its largest entry is 1, so the largest entry of the next product converges to
    // the eigenvalue.
    for (int iteration = 0; iteration < 20000; ++iteration)
    {
        std::vector<double> next (n, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                next[i] += m[i][j] * v[j];
        eigenvalue = 0.0;
        for (double value : next)
            eigenvalue = std::max (eigenvalue, value);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = next[i] / eigenvalue;
    }
    return eigenvalue;
}

// The rates of the energy-flow equations for one band, in 1/s; space 0 is the nave.
Matrix flowRates (const RoomDesign& room, const RoomAcoustics& acoustics, std::size_t band)
{
    const std::size_t n = 1 + room.spaces.size();
    const double quarterC = acoustics.speedOfSound / 4.0;
    std::vector<double> volume (n);
    volume[0] = acoustics.naveVolume;
    for (std::size_t s = 0; s < room.spaces.size(); ++s)
        volume[s + 1] = acoustics.spaces[s].volume;

    Matrix rates = zeroMatrix (n);
    rates[0][0] = -quarterC * acoustics.naveAbsorptionArea[band] / volume[0];
    for (std::size_t s = 0; s < room.spaces.size(); ++s)
    {
        const std::size_t i = s + 1;
        // A negative parent means the space opens into the nave at index 0; otherwise the parent
        // space sits one index above its position in room.spaces.
        const std::size_t j =
            room.spaces[s].parent < 0 ? 0 : static_cast<std::size_t> (room.spaces[s].parent) + 1;
        const double open = acoustics.spaces[s].openingArea;
        // Each opening adds a symmetric exchange. The outflow from i, V_i · (c/4 · S/V_i) w_i,
        // equals the inflow it brings to j, V_j · (c/4 · S/V_j) w_i, so openings move energy
        // between spaces without losing any.
        rates[i][i] -= quarterC * (acoustics.spaces[s].absorptionArea[band] + open) / volume[i];
        rates[i][j] += quarterC * open / volume[i];
        rates[j][j] -= quarterC * open / volume[j];
        rates[j][i] += quarterC * open / volume[j];
    }
    return rates;
}
} // namespace

CoupledDecay::CoupledDecay (const RoomDesign& room, const RoomAcoustics& acoustics, double seconds)
{
    const std::size_t n = 1 + room.spaces.size();
    // For 3 seconds this gives ceil (3000) + 2 = 3002 entries; the two extra keep index k + 1 in
    // range at the last position naveEnergyDensity can reach.
    const auto steps = static_cast<std::size_t> (std::ceil (seconds / gridSeconds)) + 2;
    for (std::size_t band = 0; band < numBands; ++band)
    {
        Matrix rates = flowRates (room, acoustics, band);
        for (auto& row : rates)
            for (double& rate : row)
                rate *= gridSeconds;
        const Matrix step = exponential (rates);

        std::vector<double> density (n, 0.0);
        density[0] = 1.0 / acoustics.naveVolume;
        logNaveEnergy[band].reserve (steps);
        for (std::size_t k = 0; k < steps; ++k)
        {
            // The log is stored before stepping, so entry k is the density after k grid steps, and
            // entry 0 is 1 / V of the nave.
            logNaveEnergy[band].push_back (detmath::log (density[0]));
            std::vector<double> next (n, 0.0);
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    next[i] += step[i][j] * density[j];
            density = next;
        }

        // The eigenvalue is the slowest mode's energy factor per step, and 60 dB is a factor of
        // 10^6, so RT60 = 6 ln 10 · step / −ln λ. With λ = e^−0.0069 per 1 ms step, this gives
        // about 2.0 s.
        slowestTime[band] = 6.0 * detmath::ln10 * gridSeconds / -detmath::log (largestEigenvalue (step));
    }
}

double CoupledDecay::naveEnergyDensity (std::size_t band, double secondsSinceEmission) const
{
    const auto& logs = logNaveEnergy[band];
    const double last = static_cast<double> (logs.size() - 2);
    const double position = std::clamp (secondsSinceEmission / gridSeconds, 0.0, last);
    const auto k = static_cast<std::size_t> (position);
    const double f = std::min (1.0, position - static_cast<double> (k));
    // Interpolating the logs makes the density fall exponentially between grid points. For
    // example, 1.5 ms gives k = 1 and f = 0.5, which is the geometric mean of entries 1 and 2.
    return detmath::exp ((1.0 - f) * logs[k] + f * logs[k + 1]);
}
} // namespace irgen

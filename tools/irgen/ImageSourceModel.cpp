#include "ImageSourceModel.h"

#include "DeterministicMath.h"

#include <cmath>
#include <cstdlib>

namespace irgen
{
namespace
{
BandValues pathAmplitude (const RoomAcoustics& acoustics, double length,
                          const std::array<int, numFaces>& hits)
{
    BandValues amplitude{};
    for (std::size_t band = 0; band < numBands; ++band)
    {
        double gain = 1.0 / length;
        for (std::size_t face = 0; face < numFaces; ++face)
        {
            const double reflectance = std::sqrt (1.0 - acoustics.faceAbsorption[face][band]);
            for (int hit = 0; hit < hits[face]; ++hit)
                gain *= reflectance;
        }
        amplitude[band] = gain * detmath::exp (-0.5 * acoustics.airAttenuation[band] * length);
    }
    return amplitude;
}

int imageCountAlong (double roomSize, double maxLength)
{
    return static_cast<int> (std::ceil (maxLength / (2.0 * roomSize))) + 1;
}
} // namespace

std::vector<SpecularPath> findSpecularPaths (const RoomDesign& room, const RoomAcoustics& acoustics,
                                             double maxLength)
{
    std::vector<SpecularPath> paths;
    const int nx = imageCountAlong (room.length, maxLength);
    const int ny = imageCountAlong (room.width, maxLength);
    const int nz = imageCountAlong (room.height, maxLength);

    for (int u = 0; u <= 1; ++u)
        for (int v = 0; v <= 1; ++v)
            for (int w = 0; w <= 1; ++w)
                for (int l = -nx; l <= nx; ++l)
                    for (int m = -ny; m <= ny; ++m)
                        for (int n = -nz; n <= nz; ++n)
                        {
                            const double dx =
                                (1 - 2 * u) * room.source.x + 2 * l * room.length - room.listener.x;
                            const double dy =
                                (1 - 2 * v) * room.source.y + 2 * m * room.width - room.listener.y;
                            const double dz =
                                (1 - 2 * w) * room.source.z + 2 * n * room.height - room.listener.z;
                            const double length = std::sqrt (dx * dx + dy * dy + dz * dz);
                            if (length > maxLength)
                                continue;

                            SpecularPath path{};
                            path.length = length;
                            path.hits = {std::abs (l - u), std::abs (l),     std::abs (m - v),
                                         std::abs (m),     std::abs (n - w), std::abs (n)};
                            for (int hit : path.hits)
                                path.order += hit;
                            path.amplitude = pathAmplitude (acoustics, length, path.hits);
                            paths.push_back (path);
                        }
    return paths;
}
} // namespace irgen

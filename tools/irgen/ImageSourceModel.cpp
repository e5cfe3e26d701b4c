/*
 * Enumerates the image sources of the rectangular nave one axis at a time, then combines every x,
 * y and z image into a path whenever the total distance stays within maxLength. Each path's
 * per-face hit counts set two things. Its amplitude per band comes from 1/r spreading, the square
 * root of each face's specular energy per hit, and air attenuation. Its specular share is the
 * product of one minus scattering over its hits.
 */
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
            // What falls into an opening does not come back specularly.
            const double reflectance = std::sqrt (acoustics.faceSpecularEnergy[face][band]);
            for (int hit = 0; hit < hits[face]; ++hit)
                gain *= reflectance;
        }
        // Uses half the energy exponent, since amplitude is the square root of energy.
        amplitude[band] = gain * detmath::exp (-0.5 * acoustics.airAttenuation[band] * length);
    }
    return amplitude;
}

// The mirror images of the source along one axis of the box: their offset
// from the listener and how often the path meets the wall at 0 and the wall
// at `size`.
struct AxisImage
{
    double offset;
    int lowWallHits, highWallHits;
};

std::vector<AxisImage> imagesAlongAxis (double size, double source, double listener, double maxLength)
{
    // Enough periods to reach maxLength, plus one: a 10 m axis with maxLength 100 gives ceil (5) +
    // 1 = 6.
    const int reach = static_cast<int> (std::ceil (maxLength / (2.0 * size))) + 1;
    std::vector<AxisImage> images;
    for (int mirrored = 0; mirrored <= 1; ++mirrored)
        for (int period = -reach; period <= reach; ++period)
        {
            // With source s and listener l: period 0 unmirrored is the direct offset s − l, with
            // no hits. Period 0 mirrored is −s − l, with one hit on the wall at 0. Period 1
            // mirrored is 2·size − s − l, with one hit on the wall at size.
            const double offset = (1 - 2 * mirrored) * source + 2 * period * size - listener;
            if (std::fabs (offset) <= maxLength)
                images.push_back ({offset, std::abs (period - mirrored), std::abs (period)});
        }
    return images;
}
} // namespace

std::vector<SpecularPath> findSpecularPaths (const RoomDesign& room, const RoomAcoustics& acoustics,
                                             double maxLength)
{
    const auto alongX = imagesAlongAxis (room.length, room.source.x, room.listener.x, maxLength);
    const auto alongY = imagesAlongAxis (room.width, room.source.y, room.listener.y, maxLength);
    const auto alongZ = imagesAlongAxis (room.height, room.source.z, room.listener.z, maxLength);

    std::vector<SpecularPath> paths;
    for (const auto& x : alongX)
        for (const auto& y : alongY)
            for (const auto& z : alongZ)
            {
                const double length =
                    std::sqrt (x.offset * x.offset + y.offset * y.offset + z.offset * z.offset);
                // Each axis was filtered on its own, so the combined distance can still exceed
                // maxLength.
                if (length > maxLength)
                    continue;

                SpecularPath path{};
                path.length = length;
                // The order (low then high wall of x, then y, then z) must match the face indices
                // used by faceSpecularEnergy and faceScattering.
                path.hits = {x.lowWallHits,  x.highWallHits, y.lowWallHits,
                             y.highWallHits, z.lowWallHits,  z.highWallHits};
                for (int hit : path.hits)
                    path.order += hit;
                path.amplitude = pathAmplitude (acoustics, length, path.hits);
                path.specularShare = 1.0;
                for (std::size_t face = 0; face < numFaces; ++face)
                    for (int hit = 0; hit < path.hits[face]; ++hit)
                        path.specularShare *= 1.0 - acoustics.faceScattering[face];
                paths.push_back (path);
            }
    return paths;
}
} // namespace irgen

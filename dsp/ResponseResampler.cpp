/*
 * Converts the whole response in one libsoxr one-shot call, mono and 32-bit float in and out, into
 * a buffer with spare room. It then cuts the result to the rounded target length and rescales it;
 * a failed call yields an empty vector rather than the input.
 */
#include "ResponseResampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace ResponseResampler
{
std::vector<float> resample (const std::vector<float>& response, double fromRate, double toRate)
{
    if (response.empty() || fromRate <= 0.0 || toRate <= 0.0 || std::abs (fromRate - toRate) < 1e-9)
        return response;

    // For example, 1000 samples from 44100 to 48000 Hz gives round (1088.4) = 1088; the max keeps
    // at least one sample.
    const auto length = (size_t) std::max (1.0, std::round ((double) response.size() * toRate / fromRate));
    // The 64 extra zeroed floats give the call room past the rounded length; the resize below
    // drops them.
    std::vector<float> converted (length + 64, 0.0f);
    const auto io = soxr_io_spec (SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const auto quality = soxr_quality_spec (SOXR_VHQ, 0);
    size_t used = 0, made = 0;
    const auto error = soxr_oneshot (fromRate, toRate, 1, response.data(), response.size(), &used,
                                     converted.data(), converted.size(), &made, &io, &quality, nullptr);
    if (error != nullptr)
        return {};

    // If fewer than length samples were made, the tail keeps its initial zeros.
    converted.resize (length);
    const auto gain = (float) (fromRate / toRate);
    for (auto& x : converted)
        x *= gain;
    return converted;
}
} // namespace ResponseResampler

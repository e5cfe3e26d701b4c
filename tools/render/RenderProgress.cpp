/*
 * Keeps one atomic fraction per file. The rendering threads write these with relaxed stores.
 * draw() sums them, weighting each by its file's seconds, and hands the overall share to the
 * ProgressBar.
 */
#include "RenderProgress.h"

#include <cstdio>
#include <numeric>
#include <string>

namespace render
{

RenderProgress::RenderProgress (std::vector<double> secondsPerFile)
    : seconds (std::move (secondsPerFile))
    , totalSeconds (std::accumulate (seconds.begin(), seconds.end(), 0.0))
    , fractions (std::make_unique<std::atomic<double>[]> (seconds.size()))
    , bar (totalSeconds)
{
}

void RenderProgress::update (std::size_t file, double fraction) noexcept
{
    fractions[file].store (fraction, std::memory_order_relaxed);
}

void RenderProgress::finish (std::size_t file) noexcept
{
    fractions[file].store (1.0, std::memory_order_relaxed);
    ++filesDone;
}

void RenderProgress::draw()
{
    double secondsDone = 0.0;
    for (std::size_t file = 0; file < seconds.size(); ++file)
        secondsDone += seconds[file] * fractions[file].load (std::memory_order_relaxed);

    // One file shows its seconds, a batch how many of its files are done.
    char detail[64];
    if (seconds.size() == 1)
        std::snprintf (detail, sizeof detail, "%.1f of %.1f s", secondsDone, totalSeconds);
    else
        std::snprintf (detail, sizeof detail, "%d of %zu files", filesDone.load(), seconds.size());

    // With no seconds at all, the bar shows as full instead of dividing by zero. For example,
    // files of 2 s and 6 s at fractions 1.0 and 0.5 give 5 of 8 s, a share of 0.625.
    bar.update (totalSeconds > 0.0 ? secondsDone / totalSeconds : 1.0, detail);
}

} // namespace render

#include "ProgressBar.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace render
{

namespace
{
constexpr double shortestSecondsShown = 1.0;
constexpr auto redrawEvery = std::chrono::milliseconds (100);
constexpr int barWidth = 40;
} // namespace

ProgressBar::ProgressBar (long long frames, double rate)
    : totalFrames (frames)
    , sampleRate (rate)
    , enabled (::isatty (STDERR_FILENO) != 0 && static_cast<double> (frames) > shortestSecondsShown * rate)
{
}

ProgressBar::~ProgressBar()
{
    // Leaves the line to whatever is printed next.
    if (shown)
        std::fputs ("\r\033[K", stderr);
}

void ProgressBar::update (long long framesDone)
{
    if (! enabled)
        return;

    const auto now = Clock::now();
    if (shown && now - lastDrawn < redrawEvery && framesDone < totalFrames)
        return;

    const auto fraction = static_cast<double> (framesDone) / static_cast<double> (totalFrames);
    const auto filled = static_cast<int> (fraction * barWidth);
    const auto bar = std::string (static_cast<std::size_t> (filled), '#') +
                     std::string (static_cast<std::size_t> (barWidth - filled), '.');

    std::fprintf (stderr, "\rrendering [%s] %3d%%  %.1f of %.1f s", bar.c_str(),
                  static_cast<int> (fraction * 100.0), static_cast<double> (framesDone) / sampleRate,
                  static_cast<double> (totalFrames) / sampleRate);
    std::fflush (stderr);
    shown = true;
    lastDrawn = now;
}

} // namespace render

/*
 * Draws the bar by rewriting one stderr line after a carriage return, and erases it with the
 * escape that clears to the end of the line. `shown` records whether anything is on the line, so
 * clear() writes nothing when nothing was drawn. Whether the bar draws at all is settled once, at
 * construction.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace render
{

namespace
{
constexpr double shortestSecondsShown = 1.0;
constexpr auto redrawEvery = std::chrono::milliseconds (100);
constexpr int barWidth = 40;
} // namespace

ProgressBar::ProgressBar (double secondsOfAudio)
    : enabled (::isatty (STDERR_FILENO) != 0 && secondsOfAudio > shortestSecondsShown)
{
}

ProgressBar::~ProgressBar()
{
    // Leaves the line to whatever is printed next.
    clear();
}

void ProgressBar::clear()
{
    if (shown)
        std::fputs ("\r\033[K", stderr);
    shown = false;
}

void ProgressBar::update (double fraction, const std::string& detail)
{
    if (! enabled)
        return;

    const auto now = Clock::now();
    // Redraws come at most every 100 ms, but a fraction of 1.0 or more draws at once, so the bar
    // ends full.
    if (shown && now - lastDrawn < redrawEvery && fraction < 1.0)
        return;

    fraction = std::clamp (fraction, 0.0, 1.0);
    // For example, 0.5 fills 20 of the 40 cells.
    const auto filled = static_cast<int> (fraction * barWidth);
    const auto bar = std::string (static_cast<std::size_t> (filled), '#') +
                     std::string (static_cast<std::size_t> (barWidth - filled), '.');

    std::fprintf (stderr, "\rrendering [%s] %3d%%  %s\033[K", bar.c_str(),
                  static_cast<int> (fraction * 100.0), detail.c_str());
    std::fflush (stderr);
    shown = true;
    lastDrawn = now;
}

} // namespace render

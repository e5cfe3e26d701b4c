#pragma once

#include "ProgressBar.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace render
{

// How far the renders have come, for one bar over all of them: each file
// weighs the seconds of audio it renders. The renders report from their own
// threads; only the main thread draws.
class RenderProgress
{
public:
    explicit RenderProgress (std::vector<double> secondsPerFile);

    // Any thread: the share of the file rendered so far.
    void update (std::size_t file, double fraction) noexcept;
    // Any thread: the file is done with, rendered or failed.
    void finish (std::size_t file) noexcept;

    // Main thread: redraws the bar, and wipes it for a message.
    void draw();
    void clear() { bar.clear(); }

private:
    std::vector<double> seconds;
    double totalSeconds = 0.0;
    std::unique_ptr<std::atomic<double>[]> fractions;
    std::atomic<int> filesDone{0};
    ProgressBar bar;
};

} // namespace render

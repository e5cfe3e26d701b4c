#pragma once

#include <chrono>

namespace render
{

// A one-line bar on stderr for renders of more than a second of audio, shown
// only when stderr is a terminal, so that scripts, pipes and short files stay
// quiet. It redraws at most ten times a second and is wiped when it goes.
class ProgressBar
{
public:
    ProgressBar (long long totalFrames, double sampleRate);
    ~ProgressBar();

    ProgressBar (const ProgressBar&) = delete;
    ProgressBar& operator= (const ProgressBar&) = delete;

    void update (long long framesDone);

private:
    using Clock = std::chrono::steady_clock;

    long long totalFrames;
    double sampleRate;
    bool enabled;
    bool shown = false;
    Clock::time_point lastDrawn;
};

} // namespace render

#pragma once

#include <chrono>
#include <string>

namespace render
{

// A one-line bar on stderr for renders of more than a second of audio, shown
// only when stderr is a terminal, so that scripts, pipes and short files stay
// quiet. It redraws at most ten times a second and is wiped when it goes.
class ProgressBar
{
public:
    explicit ProgressBar (double secondsOfAudio);
    ~ProgressBar();

    ProgressBar (const ProgressBar&) = delete;
    ProgressBar& operator= (const ProgressBar&) = delete;

    // Shows the fraction done, followed by the detail ("1.5 of 4.0 s").
    void update (double fraction, const std::string& detail);

    // Wipes the bar so that a message can take the line; the next update draws it again.
    void clear();

private:
    using Clock = std::chrono::steady_clock;

    bool enabled;
    bool shown = false;
    Clock::time_point lastDrawn;
};

} // namespace render

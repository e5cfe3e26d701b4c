#pragma once

namespace hosttest
{
// What the other threads of this process (the plug-in's, while the test's
// own thread sleeps) have done so far, read from /proc (Linux): how often
// they went to sleep and were woken, and the CPU time they used. JUCE names
// its threads with more than the 15 characters Linux keeps, so they cannot be
// told apart by name.
struct ThreadActivity
{
    int threads = 0;
    long long wakeUps = 0; // voluntary and involuntary context switches
    double cpuSeconds = 0.0;
};

ThreadActivity otherThreadsActivity();

// The other threads over one idle second, after 200 ms past the start's own
// messages: how many there are and how often they were woken.
struct IdleSecond
{
    int threads = 0;
    long long wakeUps = 0;
};
IdleSecond measureIdleSecond();
} // namespace hosttest

#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <vector>

namespace vst3host
{

// The host's event loop for plug-ins on Linux, where there is no system-wide
// one: plug-ins register file descriptors (to be told when they are readable)
// and timers, and the host pumps the loop on its main thread. The plug-in may
// register and unregister from any thread, also from within its callbacks.
class RunLoop
{
public:
    Steinberg::tresult registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                             Steinberg::Linux::FileDescriptor fd);
    Steinberg::tresult unregisterEventHandler (Steinberg::Linux::IEventHandler* handler);
    Steinberg::tresult registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                      Steinberg::Linux::TimerInterval milliseconds);
    Steinberg::tresult unregisterTimer (Steinberg::Linux::ITimerHandler* handler);

    // Waits at most maxWait for a readable descriptor or a due timer and
    // calls the handlers concerned.
    void runOnce (std::chrono::milliseconds maxWait);
    // Keeps running until the time is up.
    void runFor (std::chrono::milliseconds duration);

    std::size_t eventHandlerCount() const;
    std::size_t timerCount() const;

private:
    using Clock = std::chrono::steady_clock;

    struct EventRegistration
    {
        Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct TimerRegistration
    {
        Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    bool isRegistered (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) const;
    void fireDueTimers();

    mutable std::mutex lock;
    std::vector<EventRegistration> eventHandlers;
    std::vector<TimerRegistration> timers;
};

} // namespace vst3host

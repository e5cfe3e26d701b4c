/*
 * Keeps event-handler and timer registrations in two lists under one mutex. runOnce copies the
 * descriptors, polls them with a timeout cut short by the next due timer, calls the handlers of
 * ready descriptors, then fires due timers. Callbacks run without the lock held, so a handler may
 * register or unregister from inside its callback; before each call the lock is retaken to check
 * that the registration still exists. Registrations hold IPtr references, which keep a handler
 * alive while it is listed.
 */
#include "RunLoop.h"

#include <algorithm>

#include <poll.h>

namespace vst3host
{

using namespace Steinberg;

tresult RunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    const std::scoped_lock guard (lock);

    // Registering the same handler and descriptor again succeeds without adding a second entry;
    // the same handler with another descriptor gets its own entry.
    if (std::any_of (eventHandlers.begin(), eventHandlers.end(),
                     [&] (const EventRegistration& r) { return r.handler == handler && r.fd == fd; }))
        return kResultTrue;

    eventHandlers.push_back ({IPtr<Linux::IEventHandler> (handler), fd});
    return kResultTrue;
}

tresult RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;

    const std::scoped_lock guard (lock);
    // Removes every descriptor of the handler; kResultFalse when none was registered.
    const auto removed =
        std::erase_if (eventHandlers, [&] (const EventRegistration& r) { return r.handler == handler; });
    return removed > 0 ? kResultTrue : kResultFalse;
}

tresult RunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // There is no duplicate check, so registering a handler twice gives two entries, and
    // unregisterTimer removes both.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    const std::scoped_lock guard (lock);
    const std::chrono::milliseconds interval (milliseconds);
    // The first firing comes one interval after registration.
    timers.push_back ({IPtr<Linux::ITimerHandler> (handler), interval, Clock::now() + interval});
    return kResultTrue;
}

tresult RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;

    const std::scoped_lock guard (lock);
    const auto removed =
        std::erase_if (timers, [&] (const TimerRegistration& t) { return t.handler == handler; });
    return removed > 0 ? kResultTrue : kResultFalse;
}

void RunLoop::runOnce (std::chrono::milliseconds maxWait)
{
    std::vector<EventRegistration> watched;
    auto wait = maxWait;

    {
        const std::scoped_lock guard (lock);
        // A copy, so that poll and the callbacks run without the lock while others change the
        // list.
        watched = eventHandlers;

        const auto now = Clock::now();
        // Overdue timers count as zero. For example, a maxWait of 100 ms with a timer due in 30 ms
        // waits 30 ms; the cast truncates, so a timer due in 0.9 ms gives no wait at all.
        for (const auto& timer : timers)
            wait = std::min (wait, std::chrono::duration_cast<std::chrono::milliseconds> (
                                       std::max (timer.due - now, Clock::duration::zero())));
    }

    std::vector<pollfd> descriptors;
    for (const auto& registration : watched)
        descriptors.push_back ({registration.fd, POLLIN, 0});

    // With no descriptors, poll only sleeps for the timeout. On a failed poll (-1), no handler is
    // called, but timers still fire below.
    const auto ready = ::poll (descriptors.data(), descriptors.size(),
                               static_cast<int> (std::max<long long> (0, wait.count())));

    if (ready > 0)
    {
        for (std::size_t i = 0; i < descriptors.size(); ++i)
        {
            // Hangup and error count as ready too, so a handler learns of a closed or failed
            // descriptor. descriptors[i] and watched[i] match because both were built in the same
            // order.
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;

            // An earlier callback may have unregistered this one.
            if (isRegistered (watched[i].handler.get(), watched[i].fd))
                watched[i].handler->onFDIsSet (watched[i].fd);
        }
    }

    fireDueTimers();
}

void RunLoop::runFor (std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;

    // The extra millisecond keeps truncation from spinning: 0.4 ms left would otherwise become a
    // zero wait.
    for (auto now = Clock::now(); now < end; now = Clock::now())
        runOnce (std::chrono::duration_cast<std::chrono::milliseconds> (end - now) +
                 std::chrono::milliseconds (1));
}

std::size_t RunLoop::eventHandlerCount() const
{
    const std::scoped_lock guard (lock);
    return eventHandlers.size();
}

std::size_t RunLoop::timerCount() const
{
    const std::scoped_lock guard (lock);
    return timers.size();
}

bool RunLoop::isRegistered (Linux::IEventHandler* handler, Linux::FileDescriptor fd) const
{
    const std::scoped_lock guard (lock);
    return std::any_of (eventHandlers.begin(), eventHandlers.end(),
                        [&] (const EventRegistration& r) { return r.handler == handler && r.fd == fd; });
}

void RunLoop::fireDueTimers()
{
    std::vector<IPtr<Linux::ITimerHandler>> due;

    {
        const std::scoped_lock guard (lock);
        const auto now = Clock::now();

        for (auto& timer : timers)
        {
            if (timer.due <= now)
            {
                due.push_back (timer.handler);
                // The next time is counted from now, not from the old due time, so a late timer
                // does not catch up missed periods: with 50 ms due at 100 and fired at 120, the
                // next is 170.
                timer.due = now + timer.interval;
            }
        }
    }

    for (auto& handler : due)
    {
        // The check is by handler alone, so a handler with two entries in due fires once per entry
        // while any one of its registrations remains.
        const bool stillRegistered = [&]
        {
            const std::scoped_lock guard (lock);
            return std::any_of (timers.begin(), timers.end(),
                                [&] (const TimerRegistration& t) { return t.handler == handler; });
        }();

        if (stillRegistered)
            handler->onTimer();
    }
}

} // namespace vst3host

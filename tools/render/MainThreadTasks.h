#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>

namespace render
{

// Work that other threads hand to the main thread, the way a DAW's audio
// threads leave everything but processing to its main thread: the VST3
// threading rules put creating, setting up and destroying a plug-in there.
class MainThreadTasks
{
public:
    // From another thread: runs the task on the main thread, waits until it
    // is done and passes on what it throws.
    void call (std::function<void()> task);

    // On the main thread: runs the tasks that are waiting, after waiting up
    // to the timeout for the first one.
    void runWaiting (std::chrono::milliseconds timeout);

private:
    std::mutex mutex;
    std::condition_variable taskArrived;
    std::deque<std::packaged_task<void()>> waiting;
};

} // namespace render

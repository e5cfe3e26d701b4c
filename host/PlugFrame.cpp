/*
 * Passes the plug-in's run-loop registrations on to the shared RunLoop that the window pumps.
 * Resize requests go to a handler that detach() can clear. A mutex guards the handler between the
 * plug-in's calls and detach.
 */
#include "PlugFrame.h"

namespace vst3host
{

using namespace Steinberg;

PlugFrame::PlugFrame (std::shared_ptr<RunLoop> loop, ResizeHandler onResize)
    : runLoop (std::move (loop))
    , resizeHandler (std::move (onResize))
{
}

void PlugFrame::detach()
{
    const std::scoped_lock guard (resizeLock);
    resizeHandler = nullptr;
}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    ResizeHandler handler;
    {
        const std::scoped_lock guard (resizeLock);
        // The handler is copied and then called outside the lock, so a resize that calls back into
        // resizeView does not lock the mutex a second time.
        handler = resizeHandler;
    }

    // After detach the handler is empty and every request gets kResultFalse.
    return handler != nullptr ? handler (view, *newSize) : kResultFalse;
}

tresult PLUGIN_API PlugFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    return runLoop->registerEventHandler (handler, fd);
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return runLoop->unregisterEventHandler (handler);
}

tresult PLUGIN_API PlugFrame::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    return runLoop->registerTimer (handler, milliseconds);
}

tresult PLUGIN_API PlugFrame::unregisterTimer (Linux::ITimerHandler* handler)
{
    return runLoop->unregisterTimer (handler);
}

} // namespace vst3host

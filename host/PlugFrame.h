#pragma once

#include "RunLoop.h"

#include <pluginterfaces/base/funknownimpl.h>
#include <pluginterfaces/gui/iplugview.h>

#include <functional>
#include <memory>
#include <mutex>

namespace vst3host
{

// The host's frame around an attached view. The view asks it to resize the
// window, and on Linux it also offers the host's run loop, which the plug-in
// finds by asking the frame for Linux::IRunLoop.
class PlugFrame : public Steinberg::U::Implements<
                      Steinberg::U::Directly<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop>>
{
public:
    using ResizeHandler =
        std::function<Steinberg::tresult (Steinberg::IPlugView*, const Steinberg::ViewRect&)>;

    PlugFrame (std::shared_ptr<RunLoop> loop, ResizeHandler onResize);

    // The window is going: the plug-in may still hold the frame, so resize
    // requests from now on are refused.
    void detach();

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
                                              Steinberg::ViewRect* newSize) override;

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

private:
    std::shared_ptr<RunLoop> runLoop;
    std::mutex resizeLock;
    ResizeHandler resizeHandler;
};

} // namespace vst3host

#pragma once

#include "PlugFrame.h"
#include "PluginView.h"
#include "RunLoop.h"
#include "Screenshot.h"
#include "X11Window.h"

#include <chrono>
#include <memory>
#include <string>

namespace vst3host
{

// The plug-in's editor open in a window of the host's own, as a DAW shows it
// on Linux: an X11 window of the view's size, the view attached to it with a
// frame that resizes the window and offers the host's run loop. Everything
// happens on the thread that creates it, which also pumps the loop. Closing
// (destruction) removes the view from the window before the window goes.
class EditorWindow
{
public:
    // Throws HostError when no display can be opened or the view refuses
    // to be embedded into an X11 window.
    explicit EditorWindow (PluginView& view);
    ~EditorWindow();

    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    // Runs the plug-in's events and timers, and the window's own events, for the time given.
    void pump (std::chrono::milliseconds duration);

    Screenshot screenshot() const;
    void saveScreenshot (const std::string& pngPath) const;

    int width() const noexcept { return window->width(); }
    int height() const noexcept { return window->height(); }
    RunLoop& runLoop() noexcept { return *loop; }

private:
    Steinberg::tresult handleResize (Steinberg::IPlugView* requester, const Steinberg::ViewRect& newSize);

    PluginView& view;
    std::unique_ptr<X11Window> window;
    std::shared_ptr<RunLoop> loop;
    Steinberg::IPtr<PlugFrame> frame;
};

} // namespace vst3host

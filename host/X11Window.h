#pragma once

#include "Screenshot.h"

#include <string>

struct _XDisplay;

namespace vst3host
{

// A plain top-level X11 window of the host's own, on its own connection to
// the display: the parent into which a plug-in embeds its editor.
class X11Window
{
public:
    // Whether an X display can be opened (DISPLAY set and the server reachable).
    static bool displayAvailable();

    // Opens the display, creates the window and waits until it is mapped.
    // Throws HostError when no display can be opened.
    X11Window (int width, int height, const std::string& title);
    ~X11Window();

    X11Window (const X11Window&) = delete;
    X11Window& operator= (const X11Window&) = delete;

    // The window ID, which VST3 passes to the plug-in as kPlatformTypeX11EmbedWindowID.
    unsigned long id() const noexcept { return window; }
    int width() const noexcept { return currentWidth; }
    int height() const noexcept { return currentHeight; }

    void resize (int width, int height);
    // Handles the events that have arrived for the host's own connection.
    void processEvents();
    // What the window shows on screen now, child windows included.
    Screenshot capture() const;

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
    int currentWidth;
    int currentHeight;
};

} // namespace vst3host

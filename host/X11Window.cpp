#include "X11Window.h"

#include "HostError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace vst3host
{

namespace
{
// Xlib's default error handler ends the process. A plug-in's harmless
// errors (such as properties named by window-manager atoms that a bare X
// server lacks) must not take the host down, so the host, as DAWs do,
// answers every error by ignoring it. The handler is process-wide and also
// covers the plug-in's own connection.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// The plug-in talks to the same server from its own threads.
void prepareXlib()
{
    static const bool prepared = []
    {
        XInitThreads();
        XSetErrorHandler (ignoreXError);
        return true;
    }();
    (void) prepared;
}

// Spreads a pixel field given by its mask onto 0..255.
std::uint8_t channelValue (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    int shift = 0;
    while (((mask >> shift) & 1UL) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    const auto value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t> (value * 255UL / maximum);
}
} // namespace

bool X11Window::displayAvailable()
{
    prepareXlib();

    if (auto* probe = XOpenDisplay (nullptr))
    {
        XCloseDisplay (probe);
        return true;
    }

    return false;
}

X11Window::X11Window (int width, int height, const std::string& title)
    : currentWidth (std::max (1, width))
    , currentHeight (std::max (1, height))
{
    prepareXlib();

    display = XOpenDisplay (nullptr);
    if (display == nullptr)
        throw HostError ("No X display can be opened");

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0,
                                  static_cast<unsigned int> (currentWidth),
                                  static_cast<unsigned int> (currentHeight), 0, BlackPixel (display, screen),
                                  BlackPixel (display, screen));
    XStoreName (display, window, title.c_str());
    XSelectInput (display, window, StructureNotifyMask);
    XMapWindow (display, window);

    // Embedding into a window that is not yet on screen races the plug-in's own mapping.
    for (XEvent event;;)
    {
        XWindowEvent (display, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }

    XSync (display, False);
}

X11Window::~X11Window()
{
    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

void X11Window::resize (int width, int height)
{
    currentWidth = std::max (1, width);
    currentHeight = std::max (1, height);
    XResizeWindow (display, window, static_cast<unsigned int> (currentWidth),
                   static_cast<unsigned int> (currentHeight));
    XSync (display, False);
}

void X11Window::processEvents()
{
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
    }
}

// Read from the root window, where the server has composed the plug-in's
// child windows into the picture, whatever their visuals.
Screenshot X11Window::capture() const
{
    XSync (display, False);

    const auto root = DefaultRootWindow (display);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates (display, window, root, 0, 0, &x, &y, &child);

    auto* image = XGetImage (display, root, x, y, static_cast<unsigned int> (currentWidth),
                             static_cast<unsigned int> (currentHeight), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    // XDestroyImage is a macro, so it cannot be handed over as a deleter itself.
    const auto destroy = [] (XImage* i) { XDestroyImage (i); };
    const std::unique_ptr<XImage, decltype (destroy)> owner (image, destroy);

    Screenshot shot;
    shot.width = currentWidth;
    shot.height = currentHeight;
    shot.rgb.reserve (static_cast<std::size_t> (currentWidth) * static_cast<std::size_t> (currentHeight) * 3);

    for (int row = 0; row < currentHeight; ++row)
    {
        for (int column = 0; column < currentWidth; ++column)
        {
            const auto pixel = XGetPixel (image, column, row);
            shot.rgb.push_back (channelValue (pixel, image->red_mask));
            shot.rgb.push_back (channelValue (pixel, image->green_mask));
            shot.rgb.push_back (channelValue (pixel, image->blue_mask));
        }
    }

    return shot;
}

} // namespace vst3host

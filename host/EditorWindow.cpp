/*
 * Builds the window at the view's reported size and gives the view a frame tied to this object's
 * resize handler and the shared run loop. It then attaches the view to the X11 window ID, and
 * destruction undoes these steps in reverse. pump drives the loop and the window's events, and the
 * screenshot calls read the window's pixels.
 */
#include "EditorWindow.h"

#include "HostError.h"
#include "PngWriter.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

namespace
{
// Width and height used when the view reports no size.
constexpr int fallbackSize = 100;
}

EditorWindow::EditorWindow (PluginView& viewToShow)
    : view (viewToShow)
    , loop (std::make_shared<RunLoop>())
{
    if (! view.isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID))
        throw HostError ("The view cannot be embedded into an X11 window");

    const auto initial = view.size().value_or (ViewRect{0, 0, fallbackSize, fallbackSize});
    window = std::make_unique<X11Window> (initial.getWidth(), initial.getHeight(), "Tessalumen");

    frame = owned (new PlugFrame (loop, [this] (IPlugView* requester, const ViewRect& size)
                                  { return handleResize (requester, size); }));
    // The frame is set before attach, so the plug-in can already reach the run loop while it
    // attaches.
    view.setFrame (frame.get());

    // The window ID travels in the pointer-sized parent argument.
    const auto parent = reinterpret_cast<void*> (static_cast<std::uintptr_t> (window->id()));

    if (const auto result = view.attach (parent, kPlatformTypeX11EmbedWindowID); result != kResultOk)
    {
        view.setFrame (nullptr);
        // The plug-in may still hold the frame, so detaching stops its resize requests from
        // reaching an object whose construction is failing.
        frame->detach();
        throw HostError ("IPlugView::attached", result);
    }
}

EditorWindow::~EditorWindow()
{
    if (view.isAttached())
        view.remove();

    view.setFrame (nullptr);
    // The frame is reference-counted and may outlive this object, while its handler captures this,
    // so the link is cut here.
    frame->detach();
}

void EditorWindow::pump (std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;

    // This is a do-while, so even a zero duration runs the loop and the window events once. Each
    // pass waits up to 5 ms in the run loop.
    do
    {
        loop->runOnce (std::chrono::milliseconds (5));
        window->processEvents();
    } while (Clock::now() < end);
}

Screenshot EditorWindow::screenshot() const
{
    return window->capture();
}

void EditorWindow::saveScreenshot (const std::string& pngPath) const
{
    writePng (screenshot(), pngPath);
}

// The window takes the new size first; then, in the same call, the view is
// told it through onSize, as the VST3 resize protocol asks.
tresult EditorWindow::handleResize (IPlugView* requester, const ViewRect& newSize)
{
    if (newSize.getWidth() <= 0 || newSize.getHeight() <= 0)
        return kInvalidArgument;

    if (newSize.getWidth() != window->width() || newSize.getHeight() != window->height())
        window->resize (newSize.getWidth(), newSize.getHeight());

    // onSize takes a non-const pointer, so the view gets a copy of the requested rectangle.
    auto size = newSize;
    return requester->onSize (&size);
}

} // namespace vst3host

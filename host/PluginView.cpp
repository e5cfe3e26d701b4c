/*
 * Wraps an IPlugView and records, from the plug-in's own answers, whether it is attached and has a
 * frame, so that the destructor can undo what is still in force. Queries turn kResultTrue into a
 * plain bool.
 */
#include "PluginView.h"

namespace vst3host
{

using namespace Steinberg;

PluginView::PluginView (IPtr<IPlugView> viewToOwn)
    : view (std::move (viewToOwn))
{
}

PluginView::~PluginView()
{
    // The view is removed from its window before its frame is cleared.
    if (attached)
        remove();

    if (hasFrame)
        setFrame (nullptr);
}

std::optional<ViewRect> PluginView::size() const
{
    ViewRect rect;
    if (view->getSize (&rect) != kResultOk)
        return std::nullopt;
    return rect;
}

bool PluginView::canResize() const
{
    return view->canResize() == kResultTrue;
}

bool PluginView::isPlatformTypeSupported (FIDString type) const
{
    return view->isPlatformTypeSupported (type) == kResultTrue;
}

tresult PluginView::checkSizeConstraint (ViewRect& rect)
{
    return view->checkSizeConstraint (&rect);
}

tresult PluginView::setFrame (IPlugFrame* frame)
{
    const auto result = view->setFrame (frame);
    // The flag changes only when the plug-in accepts; clearing the frame with null marks it gone.
    if (result == kResultOk)
        hasFrame = frame != nullptr;
    return result;
}

tresult PluginView::attach (void* parent, FIDString type)
{
    const auto result = view->attached (parent, type);
    if (result == kResultOk)
        attached = true;
    return result;
}

tresult PluginView::remove()
{
    const auto result = view->removed();
    // Cleared whatever the plug-in answers, so the destructor never calls removed a second time.
    attached = false;
    return result;
}

} // namespace vst3host

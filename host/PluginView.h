#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <optional>

namespace vst3host
{

// The plug-in's editor view, as IEditController::createView returned it.
// It owns the view: when it goes, the view is detached from its window
// (when still attached) and its frame is cleared before it is released.
class PluginView
{
public:
    explicit PluginView (Steinberg::IPtr<Steinberg::IPlugView> view);
    ~PluginView();

    PluginView (const PluginView&) = delete;
    PluginView& operator= (const PluginView&) = delete;

    std::optional<Steinberg::ViewRect> size() const;
    bool canResize() const;
    bool isPlatformTypeSupported (Steinberg::FIDString type) const;

    // Lets the view correct a proposed size; returns the plug-in's answer
    // and leaves its correction in the rectangle.
    Steinberg::tresult checkSizeConstraint (Steinberg::ViewRect& rect);

    Steinberg::tresult setFrame (Steinberg::IPlugFrame* frame);
    Steinberg::tresult attach (void* parent, Steinberg::FIDString type);
    Steinberg::tresult remove();
    bool isAttached() const noexcept { return attached; }

    Steinberg::IPlugView* raw() const noexcept { return view.get(); }

private:
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool attached = false;
    bool hasFrame = false;
};

} // namespace vst3host

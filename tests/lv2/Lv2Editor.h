#pragma once

#include "Lv2Plugin.h"

#include <Screenshot.h>
#include <X11Window.h>

#include <lv2/ui/ui.h>

#include <chrono>
#include <memory>

// A plug-in's window (its X11 UI) embedded into a window of ours, the way LV2
// hosts show it: the UI that the bundle names, instantiated with direct access
// to the running plug-in, our window as its parent and a resize feature that
// sizes our window to what the UI asks for, then driven through its idle
// interface on this thread.
class Lv2Editor
{
public:
    // Throws std::runtime_error when the bundle offers no X11 UI or it does not
    // instantiate, vst3host::HostError when no display can be opened.
    explicit Lv2Editor (Lv2Plugin& plugin);
    ~Lv2Editor();

    Lv2Editor (const Lv2Editor&) = delete;
    Lv2Editor& operator= (const Lv2Editor&) = delete;

    // Calls the UI's idle function and handles our window's events for the time given.
    void pump (std::chrono::milliseconds duration);

    vst3host::Screenshot screenshot() const { return window.capture(); }
    int width() const noexcept { return window.width(); }
    int height() const noexcept { return window.height(); }

private:
    vst3host::X11Window window;
    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    LV2UI_Resize resize{};
};

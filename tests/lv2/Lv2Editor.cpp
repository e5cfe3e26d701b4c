/*
 * Hosts an LV2 plug-in's X11 UI. It loads the UI's shared library with dlopen, picks the
 * descriptor whose URI matches among those that lv2ui_descriptor lists, and instantiates it with
 * URID map, instance access, our window as parent, resize and idle features. pump then alternates
 * the UI's idle call with our window's event handling. The destructor cleans up the UI, then
 * handles the remaining window events, then unloads the library.
 */
#include "Lv2Editor.h"

#include <lv2/instance-access/instance-access.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include <dlfcn.h>

namespace
{
// The UI of the X11 kind that the plug-in's description names: its URI and
// the path of its binary.
struct UiChoice
{
    // Filesystem paths parsed from the UI's file URIs; bundle goes to instantiate.
    std::string uri, binary, bundle;
};

// Takes the first X11 UI in lilv's order and throws when there is none.
UiChoice findX11Ui (const Lv2Plugin& plugin)
{
    auto* world = plugin.lilvWorld();
    auto* x11Kind = lilv_new_uri (world, LV2_UI__X11UI);
    auto* uis = lilv_plugin_get_uis (plugin.description());
    UiChoice choice;
    LILV_FOREACH (uis, i, uis)
    {
        const auto* candidate = lilv_uis_get (uis, i);
        if (! lilv_ui_is_a (candidate, x11Kind))
            continue;
        auto* binary = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_binary_uri (candidate)), nullptr);
        auto* bundle = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_bundle_uri (candidate)), nullptr);
        // The parsed paths are copied into std::string before lilv_free releases them.
        choice = {lilv_node_as_uri (lilv_ui_get_uri (candidate)), binary, bundle};
        lilv_free (binary);
        lilv_free (bundle);
        break;
    }
    lilv_uis_free (uis);
    lilv_node_free (x11Kind);
    // An empty URI means the loop found no X11 UI.
    if (choice.uri.empty())
        throw std::runtime_error ("the LV2 plug-in names no X11 UI");
    return choice;
}
} // namespace

Lv2Editor::Lv2Editor (Lv2Plugin& plugin)
    : window (1, 1, "Tessalumen (LV2)")
{
    const auto choice = findX11Ui (plugin);
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than during a
    // later call.
    library = dlopen (choice.binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error ("cannot load the LV2 UI binary " + choice.binary);
    const auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
    // Asks for descriptors by index until one matches or the function returns null; when dlsym
    // found no entry point the loop does not run and the throw below follows.
    for (uint32_t index = 0; entry != nullptr && descriptor == nullptr; ++index)
    {
        const auto* candidate = entry (index);
        if (candidate == nullptr)
            break;
        if (choice.uri == candidate->URI)
            descriptor = candidate;
    }
    if (descriptor == nullptr)
    {
        // The library is closed here because a throwing constructor never reaches the destructor.
        dlclose (library);
        throw std::runtime_error ("the LV2 UI binary does not describe " + choice.uri);
    }

    // The handle is this, so the callback resizes our window to what the UI asks for; 0 reports
    // success.
    resize = {this, [] (LV2UI_Feature_Handle handle, int w, int h)
              {
                  static_cast<Lv2Editor*> (handle)->window.resize (w, h);
                  return 0;
              }};
    const LV2_Feature instanceAccess{LV2_INSTANCE_ACCESS_URI, plugin.handle()};
    // The parent feature carries the X window id as a pointer-sized value.
    const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*> ((std::uintptr_t) window.id())};
    const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
    const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
    // The feature list ends with a null pointer.
    const LV2_Feature* features[] = {plugin.uridMapFeature(), &instanceAccess, &parent,
                                     &resizeFeature,          &idleFeature,    nullptr};

    // Parameters reach the UI through the plug-in itself: nothing is written back to us.
    const auto write = [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {};
    LV2UI_Widget widget = nullptr;
    // write ignores every call, and this is passed as the controller.
    ui = descriptor->instantiate (descriptor, lilv_node_as_uri (lilv_plugin_get_uri (plugin.description())),
                                  choice.bundle.c_str(), write, this, &widget, features);
    if (ui == nullptr)
    {
        dlclose (library);
        throw std::runtime_error ("the LV2 UI does not instantiate");
    }
    // Without extension data idle stays null, and pump only handles window events.
    if (descriptor->extension_data != nullptr)
        idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
}

Lv2Editor::~Lv2Editor()
{
    // Cleanup comes first while our window still exists; dlclose comes last because the UI's code
    // lives in the library.
    descriptor->cleanup (ui);
    window.processEvents();
    dlclose (library);
}

void Lv2Editor::pump (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    // do-while runs at least once even for a zero duration; the 5 ms sleep caps it near 200 rounds
    // a second.
    do
    {
        if (idle != nullptr)
            idle->idle (ui);
        window.processEvents();
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    } while (std::chrono::steady_clock::now() < end);
}

#pragma once

#include "HostContext.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <public.sdk/source/vst/hosting/module.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vst3host
{

// The 16 bytes of a VST3 class ID, in the order in which the factory reports them.
using ClassId = std::array<char, 16>;

// A loaded VST3 bundle, seen the way a DAW sees it: the module's entry point
// has run, and its factory (with the host context set) describes the classes
// and creates them. The module stays loaded while any PluginModule handle or
// any instance created from it lives.
class PluginModule
{
public:
    // Loads the bundle (on Linux the .vst3 folder, on macOS the bundle) and
    // calls its entry point; the host names itself as given. Throws
    // ModuleLoadError when the bundle cannot be loaded.
    static std::shared_ptr<PluginModule> load (const std::string& bundlePath,
                                               const std::string& hostName = HostContext::ownName);

    ~PluginModule();
    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    const std::string& bundlePath() const noexcept { return path; }

    // The factory's answers as raw records; each throws HostError when the call fails.
    Steinberg::PFactoryInfo factoryInfo() const;
    Steinberg::int32 classCount() const;
    Steinberg::PClassInfo classInfo (Steinberg::int32 index) const;
    Steinberg::PClassInfo2 classInfo2 (Steinberg::int32 index) const;
    Steinberg::PClassInfoW classInfoUnicode (Steinberg::int32 index) const;

    // The ID of the first class of the category ("Audio Module Class", ...).
    std::optional<ClassId> findClass (std::string_view category) const;

    // Creates an object of the class and asks it for the interface; empty when
    // the factory refuses (an unknown class ID, an interface that the object lacks).
    template <typename Interface> Steinberg::IPtr<Interface> createInstance (const ClassId& classId) const
    {
        void* object = nullptr;
        if (factory->createInstance (classId.data(), Interface::iid, &object) != Steinberg::kResultOk ||
            object == nullptr)
            return nullptr;
        return Steinberg::owned (static_cast<Interface*> (object));
    }

    // The compatibility class's JSON, read through an IBStream; throws
    // HostError when the module has no such class or the call fails.
    std::string compatibilityJson() const;

    Steinberg::FUnknown* hostContext() const noexcept { return context.get(); }

private:
    PluginModule (VST3::Hosting::Module::Ptr loadedModule, std::string bundlePath,
                  const std::string& hostName);

    // The SDK's host application does not count references (release never
    // deletes it), so it is owned here, and declared first so that it outlives
    // the factory and the module, which may still call it while they go.
    std::unique_ptr<HostContext> context;
    VST3::Hosting::Module::Ptr module;
    std::string path;
    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
};

} // namespace vst3host

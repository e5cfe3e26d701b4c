/*
 * Loads a VST3 bundle through the SDK's hosting Module, keeps its factory and answers the
 * factory's queries, throwing HostError when a call fails. load creates the module, and the
 * private constructor fetches the factory and hands it the host context when it offers
 * IPluginFactory3. findClass scans the classInfo records by category. compatibilityJson chains
 * findClass and createInstance, then reads the class's JSON through a ByteStream.
 */
#include "PluginModule.h"

#include "ByteStream.h"
#include "HostError.h"

#include <pluginterfaces/base/iplugincompatibility.h>

#include <cstring>

namespace vst3host
{

using namespace Steinberg;

std::shared_ptr<PluginModule> PluginModule::load (const std::string& bundlePath, const std::string& hostName)
{
    std::string error;
    // On failure Module::create returns null and leaves a reason in error, which ModuleLoadError
    // carries.
    auto loaded = VST3::Hosting::Module::create (bundlePath, error);

    if (loaded == nullptr)
        throw ModuleLoadError (bundlePath, error);

    // The constructor is private, so make_shared cannot reach it; a plain new inside the class's
    // own static function can.
    return std::shared_ptr<PluginModule> (new PluginModule (std::move (loaded), bundlePath, hostName));
}

// Members initialise in declaration order (context, module, path, factory), so the factory reads
// an already-set module, and path is ready for the error message below.
PluginModule::PluginModule (VST3::Hosting::Module::Ptr loadedModule, std::string bundlePath,
                            const std::string& hostName)
    : context (std::make_unique<HostContext> (hostName))
    , module (std::move (loadedModule))
    , path (std::move (bundlePath))
    , factory (module->getFactory().get())
{
    if (factory == nullptr)
        throw HostError ("The module " + path + " has no factory");

    // A DAW hands the factory its context before it creates anything.
    if (auto factory3 = U::cast<IPluginFactory3> (factory))
        factory3->setHostContext (context.get());
}

// The factory goes before the module, whose destructor calls the exit entry point and unloads it.
PluginModule::~PluginModule()
{
    factory = nullptr;
}

PFactoryInfo PluginModule::factoryInfo() const
{
    PFactoryInfo info{};
    // info is only meaningful on kResultOk; any other result is thrown together with the call's
    // name.
    if (const auto result = factory->getFactoryInfo (&info); result != kResultOk)
        throw HostError ("getFactoryInfo", result);
    return info;
}

int32 PluginModule::classCount() const
{
    return factory->countClasses();
}

PClassInfo PluginModule::classInfo (int32 index) const
{
    PClassInfo info{};
    if (const auto result = factory->getClassInfo (index, &info); result != kResultOk)
        throw HostError ("getClassInfo", result);
    return info;
}

PClassInfo2 PluginModule::classInfo2 (int32 index) const
{
    auto factory2 = U::cast<IPluginFactory2> (factory);
    if (factory2 == nullptr)
        throw HostError ("The factory does not offer IPluginFactory2");

    PClassInfo2 info{};
    if (const auto result = factory2->getClassInfo2 (index, &info); result != kResultOk)
        throw HostError ("getClassInfo2", result);
    return info;
}

PClassInfoW PluginModule::classInfoUnicode (int32 index) const
{
    auto factory3 = U::cast<IPluginFactory3> (factory);
    if (factory3 == nullptr)
        throw HostError ("The factory does not offer IPluginFactory3");

    PClassInfoW info{};
    if (const auto result = factory3->getClassInfoUnicode (index, &info); result != kResultOk)
        throw HostError ("getClassInfoUnicode", result);
    return info;
}

std::optional<ClassId> PluginModule::findClass (std::string_view category) const
{
    // classInfo throws on the first index the factory refuses, so one bad record aborts the whole
    // search instead of being skipped.
    for (int32 i = 0; i < classCount(); ++i)
    {
        const auto info = classInfo (i);

        // The category array need not end in a NUL, so strnlen bounds the length by the array's
        // size.
        if (std::string_view (info.category, strnlen (info.category, sizeof (info.category))) == category)
        {
            ClassId id{};
            // ClassId's size sets the count: exactly 16 bytes of cid are copied.
            std::memcpy (id.data(), info.cid, id.size());
            return id;
        }
    }

    return std::nullopt;
}

std::string PluginModule::compatibilityJson() const
{
    const auto classId = findClass (kPluginCompatibilityClass);
    if (! classId)
        throw HostError ("The module has no \"" + std::string (kPluginCompatibilityClass) + "\"");

    auto compatibility = createInstance<IPluginCompatibility> (*classId);
    if (compatibility == nullptr)
        throw HostError ("The compatibility class cannot be created");

    // owned adopts the new stream's first reference without adding one, so stream holds the only
    // reference and releases it on return.
    auto stream = owned (new ByteStream());
    if (const auto result = compatibility->getCompatibilityJSON (stream.get()); result != kResultOk)
        throw HostError ("getCompatibilityJSON", result);

    const auto& bytes = stream->bytes();
    // The bytes are copied into the string as they are, with no check of their encoding.
    return {bytes.begin(), bytes.end()};
}

} // namespace vst3host

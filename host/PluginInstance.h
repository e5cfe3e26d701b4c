#pragma once

#include "AudioBuffer.h"
#include "ComponentHandler.h"
#include "ParameterChanges.h"
#include "PluginModule.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vst3host
{

class PluginView;

// What the component reports about one of its buses.
struct BusDescription
{
    std::string name;
    Steinberg::Vst::MediaType mediaType = Steinberg::Vst::kAudio;
    Steinberg::Vst::BusDirection direction = Steinberg::Vst::kInput;
    Steinberg::int32 channelCount = 0;
    Steinberg::Vst::BusType busType = Steinberg::Vst::kMain;
    Steinberg::uint32 flags = 0;
};

// What the controller reports about one of its parameters.
struct ParameterDescription
{
    Steinberg::Vst::ParamID id = 0;
    std::string title;
    std::string shortTitle;
    std::string units;
    Steinberg::int32 stepCount = 0;
    Steinberg::Vst::ParamValue defaultNormalisedValue = 0.0;
    Steinberg::Vst::UnitID unitId = 0;
    Steinberg::int32 flags = 0;

    bool isBypass() const noexcept { return (flags & Steinberg::Vst::ParameterInfo::kIsBypass) != 0; }
};

// One instance of the effect as a DAW holds it: the audio component and its
// edit controller, created from the module's factory, initialised with the
// host context, connected to each other, the controller told the component's
// state and handed the host's component handler. Destroying it stops
// processing, deactivates, disconnects and terminates both, in that order.
//
// The calls forward to the plug-in one to one, so a caller keeps the VST3
// threading rules: processing calls on one audio thread, the rest on the
// host's main thread (or deliberately not, in stress tests).
class PluginInstance
{
public:
    // Throws HostError when the module lacks the audio component or when
    // creating or initialising component or controller fails.
    explicit PluginInstance (std::shared_ptr<PluginModule> module);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // Buses
    Steinberg::int32 busCount (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction) const;
    std::optional<BusDescription> bus (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                                       Steinberg::int32 index) const;
    Steinberg::tresult activateBus (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                                    Steinberg::int32 index, bool active);
    // One main input and one main output bus, as the effect has.
    Steinberg::tresult setBusArrangements (Steinberg::Vst::SpeakerArrangement input,
                                           Steinberg::Vst::SpeakerArrangement output);
    std::optional<Steinberg::Vst::SpeakerArrangement> busArrangement (Steinberg::Vst::BusDirection direction,
                                                                      Steinberg::int32 index) const;

    // Processing
    Steinberg::tresult canProcessSampleSize (Steinberg::int32 symbolicSampleSize) const;
    Steinberg::uint32 latencySamples() const;
    Steinberg::uint32 tailSamples() const;

    Steinberg::tresult setupProcessing (double sampleRate, int maxBlockSize,
                                        Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
    Steinberg::tresult setActive (bool active);
    Steinberg::tresult setProcessing (bool processing);

    // setupProcessing, setActive (true) and setProcessing (true), as a DAW
    // starts a track; throws HostError when a step fails.
    void startProcessing (double sampleRate, int maxBlockSize);
    // setProcessing (false) and setActive (false) when they are in force.
    void stopProcessing();

    // Runs one block of numSamples from input to output; both may be the same
    // buffer. A DAW keeps to the prepared maximum; this host lets a caller go
    // beyond it, as some hosts do. The channel counts of the buffers are those
    // of the buses. Input parameter changes are delivered with the block;
    // output parameter changes, when given, receive what the plug-in reports.
    Steinberg::tresult process (AudioBuffer& input, AudioBuffer& output, int numSamples,
                                ParameterChanges* inputChanges = nullptr,
                                ParameterChanges* outputChanges = nullptr);

    // State. A DAW restoring a project gives the component's state to both
    // the component (setState) and the controller (setComponentState), then
    // the controller its own state: restoreState does the first two. A
    // controller that saves nothing of its own gives an empty state.
    std::vector<std::uint8_t> componentState() const;
    Steinberg::tresult setComponentState (std::span<const std::uint8_t> state);
    std::vector<std::uint8_t> controllerState() const;
    Steinberg::tresult syncControllerToComponentState (std::span<const std::uint8_t> state);
    Steinberg::tresult restoreState (std::span<const std::uint8_t> componentStateBytes);

    // Parameters, through the controller
    Steinberg::int32 parameterCount() const;
    std::optional<ParameterDescription> parameter (Steinberg::int32 index) const;
    std::optional<ParameterDescription> findParameter (const std::string& title) const;
    Steinberg::Vst::ParamValue normalisedValue (Steinberg::Vst::ParamID id) const;
    Steinberg::tresult setNormalisedValue (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    std::optional<std::string> valueToString (Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue normalised) const;
    std::optional<Steinberg::Vst::ParamValue> stringToValue (Steinberg::Vst::ParamID id,
                                                             const std::string& text) const;

    // The editor: the view that createView ("editor") returns, or null when the
    // controller offers none.
    std::unique_ptr<PluginView> createView();

    // What the controller told the host through its component handler.
    ComponentHandler& componentHandler() noexcept { return *handler; }

    bool areConnected() const noexcept
    {
        return componentConnection != nullptr && controllerConnection != nullptr;
    }

private:
    void activateDefaultBuses();
    void createController();
    void connect();
    void disconnect();

    std::shared_ptr<PluginModule> owningModule;
    Steinberg::IPtr<ComponentHandler> handler;
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    bool controllerIsComponent = false;

    // Stress tests switch these from several threads at once.
    std::atomic<bool> active{false};
    std::atomic<bool> processing{false};
    Steinberg::Vst::ProcessSetup setup{};
    Steinberg::Vst::ProcessContext context{};
};

} // namespace vst3host

/*
 * Creates a plug-in's audio component and edit controller from a loaded module and drives them as
 * a host does. The constructor initializes the component, activates its default buses and gets the
 * controller, which is either the component itself or a separate object. It then connects the two,
 * gives the controller the component's state and sets the recording handler. Processing needs
 * startProcessing, or setupProcessing, setActive and setProcessing in that order, before process.
 * The destructor stops processing, disconnects, and terminates the controller before the
 * component.
 */
#include "PluginInstance.h"

#include "ByteStream.h"
#include "HostError.h"
#include "PluginView.h"

#include <public.sdk/source/vst/utility/stringconvert.h>

namespace vst3host
{

using namespace Steinberg;

PluginInstance::PluginInstance (std::shared_ptr<PluginModule> module)
    : owningModule (std::move (module))
    , handler (owned (new ComponentHandler()))
{
    const auto componentClass = owningModule->findClass (kVstAudioEffectClass);
    if (! componentClass)
        throw HostError ("The module has no \"" + std::string (kVstAudioEffectClass) + "\"");

    componentPtr = owningModule->createInstance<Vst::IComponent> (*componentClass);
    if (componentPtr == nullptr)
        throw HostError ("The audio component cannot be created");

    // The component must be initialized with the host context before any other call. If that fails
    // it is dropped without terminate, since it never became initialized.
    if (const auto result = componentPtr->initialize (owningModule->hostContext()); result != kResultOk)
    {
        componentPtr = nullptr;
        throw HostError ("IComponent::initialize", result);
    }

    // From here on the component is initialized, so every failure below terminates it before
    // rethrowing.
    try
    {
        processorPtr = U::cast<Vst::IAudioProcessor> (componentPtr);
        if (processorPtr == nullptr)
            throw HostError ("The audio component is no IAudioProcessor");

        activateDefaultBuses();
        createController();
        connect();
        // The controller starts from the component's current settings. A failing getState throws
        // and so takes the cleanup path below.
        syncControllerToComponentState (componentState());
        // Edits are recorded from this point on.
        controllerPtr->setComponentHandler (handler.get());
    }
    catch (...)
    {
        // disconnect does nothing unless both directions were connected, so it is harmless at any
        // point of the failure.
        disconnect();
        // controllerPtr is still null when createController failed before storing it. A
        // single-object controller is terminated through the component instead.
        if (controllerPtr != nullptr && ! controllerIsComponent)
            controllerPtr->terminate();
        componentPtr->terminate();
        throw;
    }
}

PluginInstance::~PluginInstance()
{
    // Processing is stopped and the component deactivated before anything is terminated.
    stopProcessing();
    disconnect();

    // The controller is left with no handler to call while it terminates.
    controllerPtr->setComponentHandler (nullptr);

    // A single object is terminated only once, through the component.
    if (! controllerIsComponent)
        controllerPtr->terminate();

    componentPtr->terminate();
}

// The flag asks the host to activate the bus on instantiation: a bus stays
// inactive, and its audio silent, until the host does.
void PluginInstance::activateDefaultBuses()
{
    for (const auto type : {Vst::kAudio, Vst::kEvent})
    {
        for (const auto direction : {Vst::kInput, Vst::kOutput})
        {
            for (int32 index = 0; index < busCount (type, direction); ++index)
            {
                // A bus whose info cannot be read is skipped.
                const auto description = bus (type, direction, index);
                if (description && (description->flags & Vst::BusInfo::kDefaultActive) != 0)
                    activateBus (type, direction, index, true);
            }
        }
    }
}

void PluginInstance::createController()
{
    // In a single-object plug-in the component is its own controller and is not initialized a
    // second time.
    if (auto single = U::cast<Vst::IEditController> (componentPtr))
    {
        controllerPtr = single;
        controllerIsComponent = true;
        return;
    }

    ClassId controllerClass{};
    if (const auto result = componentPtr->getControllerClassId (controllerClass.data()); result != kResultOk)
        throw HostError ("IComponent::getControllerClassId", result);

    auto controller = owningModule->createInstance<Vst::IEditController> (controllerClass);
    if (controller == nullptr)
        throw HostError ("The edit controller cannot be created");

    // A failed initialize leaves controllerPtr null, so the constructor's cleanup does not
    // terminate this controller.
    if (const auto result = controller->initialize (owningModule->hostContext()); result != kResultOk)
        throw HostError ("IEditController::initialize", result);

    controllerPtr = controller;
}

// Component and controller talk to each other through messages, when both can.
void PluginInstance::connect()
{
    if (controllerIsComponent)
        return;

    auto fromComponent = U::cast<Vst::IConnectionPoint> (componentPtr);
    auto fromController = U::cast<Vst::IConnectionPoint> (controllerPtr);

    if (fromComponent == nullptr || fromController == nullptr)
        return;

    // Each side connects to the other. If the second direction fails the first is undone, so the
    // pair is either fully connected or not connected at all.
    if (fromComponent->connect (fromController.get()) != kResultOk)
        return;

    if (fromController->connect (fromComponent.get()) != kResultOk)
    {
        fromComponent->disconnect (fromController.get());
        return;
    }

    // These are stored only after both directions succeeded, and disconnect checks them to see
    // whether there is anything to undo.
    componentConnection = fromComponent;
    controllerConnection = fromController;
}

void PluginInstance::disconnect()
{
    if (componentConnection == nullptr || controllerConnection == nullptr)
        return;

    componentConnection->disconnect (controllerConnection.get());
    controllerConnection->disconnect (componentConnection.get());
    componentConnection = nullptr;
    controllerConnection = nullptr;
}

//==============================================================================
int32 PluginInstance::busCount (Vst::MediaType type, Vst::BusDirection direction) const
{
    return componentPtr->getBusCount (type, direction);
}

std::optional<BusDescription> PluginInstance::bus (Vst::MediaType type, Vst::BusDirection direction,
                                                   int32 index) const
{
    Vst::BusInfo info{};
    // Any result other than kResultOk gives nothing. The UTF-16 name is converted to UTF-8.
    if (componentPtr->getBusInfo (type, direction, index, info) != kResultOk)
        return std::nullopt;

    return BusDescription{Steinberg::Vst::StringConvert::convert (info.name, 128),
                          info.mediaType,
                          info.direction,
                          info.channelCount,
                          info.busType,
                          info.flags};
}

tresult PluginInstance::activateBus (Vst::MediaType type, Vst::BusDirection direction, int32 index,
                                     bool activate)
{
    return componentPtr->activateBus (type, direction, index, activate);
}

tresult PluginInstance::setBusArrangements (Vst::SpeakerArrangement input, Vst::SpeakerArrangement output)
{
    // One arrangement each for a single input bus and a single output bus, matching process, which
    // passes one bus in each direction.
    return processorPtr->setBusArrangements (&input, 1, &output, 1);
}

std::optional<Vst::SpeakerArrangement> PluginInstance::busArrangement (Vst::BusDirection direction,
                                                                       int32 index) const
{
    Vst::SpeakerArrangement arrangement = 0;
    if (processorPtr->getBusArrangement (direction, index, arrangement) != kResultOk)
        return std::nullopt;
    return arrangement;
}

//==============================================================================
tresult PluginInstance::canProcessSampleSize (int32 symbolicSampleSize) const
{
    return processorPtr->canProcessSampleSize (symbolicSampleSize);
}

uint32 PluginInstance::latencySamples() const
{
    return processorPtr->getLatencySamples();
}

uint32 PluginInstance::tailSamples() const
{
    return processorPtr->getTailSamples();
}

tresult PluginInstance::setupProcessing (double sampleRate, int maxBlockSize, int32 processMode)
{
    setup.processMode = processMode;
    // Only 32-bit samples are set up, since process fills in only channelBuffers32.
    setup.symbolicSampleSize = Vst::kSample32;
    setup.maxSamplesPerBlock = maxBlockSize;
    setup.sampleRate = sampleRate;

    // A transport that plays from the start at 120 bpm in 4/4.
    context = {};
    // Resetting the context also returns project time to zero, so each setup starts the transport
    // again at sample 0.
    context.state =
        Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid;
    context.sampleRate = sampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;

    // Setup and context are already changed, even when the plug-in refuses the setup.
    return processorPtr->setupProcessing (setup);
}

tresult PluginInstance::setActive (bool shouldBeActive)
{
    const auto result = componentPtr->setActive (shouldBeActive);
    // The flag changes only when the plug-in agrees, so stopProcessing undoes only what took
    // effect.
    if (result == kResultOk)
        active = shouldBeActive;
    return result;
}

tresult PluginInstance::setProcessing (bool shouldProcess)
{
    const auto result = processorPtr->setProcessing (shouldProcess);

    // kNotImplemented is a valid answer: such a plug-in is processing whenever it is active.
    if (result == kResultOk || result == kNotImplemented)
        processing = shouldProcess;

    return result;
}

void PluginInstance::startProcessing (double sampleRate, int maxBlockSize)
{
    // The first failing step throws and the later steps are not taken. If setProcessing fails,
    // active stays true for stopProcessing to undo.
    if (const auto result = setupProcessing (sampleRate, maxBlockSize); result != kResultOk)
        throw HostError ("IAudioProcessor::setupProcessing", result);

    if (const auto result = setActive (true); result != kResultOk)
        throw HostError ("IComponent::setActive", result);

    if (const auto result = setProcessing (true); result != kResultOk && result != kNotImplemented)
        throw HostError ("IAudioProcessor::setProcessing", result);
}

void PluginInstance::stopProcessing()
{
    // The reverse of startProcessing. Results are not checked and nothing is thrown, so the
    // destructor can call it.
    if (processing)
        setProcessing (false);

    if (active)
        setActive (false);
}

tresult PluginInstance::process (AudioBuffer& input, AudioBuffer& output, int numSamples,
                                 ParameterChanges* inputChanges, ParameterChanges* outputChanges)
{
    // The prepared maximum is not enforced: some hosts send more than they
    // announced, and stress tests do so on purpose.
    if (numSamples < 0 || numSamples > input.numSamples() || numSamples > output.numSamples())
        return kInvalidArgument;

    Vst::AudioBusBuffers inputBus{};
    inputBus.numChannels = input.numChannels();
    // The buffer's own channel-pointer table is passed, so the plug-in reads and writes the
    // buffer's storage directly.
    inputBus.channelBuffers32 = input.channelPointers();

    Vst::AudioBusBuffers outputBus{};
    outputBus.numChannels = output.numChannels();
    outputBus.channelBuffers32 = output.channelPointers();

    Vst::ProcessData data;
    data.processMode = setup.processMode;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    // Exactly one input bus and one output bus are passed, whatever busCount reports.
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = inputChanges;
    data.outputParameterChanges = outputChanges;
    data.processContext = &context;

    const auto result = processorPtr->process (data);
    // Project time advances by the block length even when process fails. Two 512-sample blocks
    // after setup leave it at 1024.
    context.projectTimeSamples += numSamples;
    return result;
}

//==============================================================================
std::vector<std::uint8_t> PluginInstance::componentState() const
{
    auto stream = owned (new ByteStream());
    // Each call uses a fresh stream, and the bytes are copied out before the stream is released.
    if (const auto result = componentPtr->getState (stream.get()); result != kResultOk)
        throw HostError ("IComponent::getState", result);
    return stream->bytes();
}

tresult PluginInstance::setComponentState (std::span<const std::uint8_t> state)
{
    // The stream copies the span and starts at position zero, so setState reads from the first
    // byte.
    auto stream = owned (new ByteStream (state));
    return componentPtr->setState (stream.get());
}

std::vector<std::uint8_t> PluginInstance::controllerState() const
{
    auto stream = owned (new ByteStream());
    // Every other failure throws below.
    const auto result = controllerPtr->getState (stream.get());

    // A controller whose settings all live in the component has nothing to save.
    if (result == kNotImplemented)
        return {};

    if (result != kResultOk)
        throw HostError ("IEditController::getState", result);

    return stream->bytes();
}

tresult PluginInstance::syncControllerToComponentState (std::span<const std::uint8_t> state)
{
    auto stream = owned (new ByteStream (state));
    return controllerPtr->setComponentState (stream.get());
}

tresult PluginInstance::restoreState (std::span<const std::uint8_t> componentStateBytes)
{
    // The component is set first, and the controller receives the same bytes only when the
    // component accepted them.
    if (const auto result = setComponentState (componentStateBytes); result != kResultOk)
        return result;

    return syncControllerToComponentState (componentStateBytes);
}

//==============================================================================
int32 PluginInstance::parameterCount() const
{
    return controllerPtr->getParameterCount();
}

std::optional<ParameterDescription> PluginInstance::parameter (int32 index) const
{
    Vst::ParameterInfo info{};
    if (controllerPtr->getParameterInfo (index, info) != kResultOk)
        return std::nullopt;

    return ParameterDescription{info.id,
                                Steinberg::Vst::StringConvert::convert (info.title, 128),
                                Steinberg::Vst::StringConvert::convert (info.shortTitle, 128),
                                Steinberg::Vst::StringConvert::convert (info.units, 128),
                                info.stepCount,
                                info.defaultNormalizedValue,
                                info.unitId,
                                info.flags};
}

std::optional<ParameterDescription> PluginInstance::findParameter (const std::string& title) const
{
    // A linear search for an exact title: the first match wins, and parameters whose info cannot
    // be read are skipped.
    for (int32 i = 0; i < parameterCount(); ++i)
        if (auto description = parameter (i); description && description->title == title)
            return description;

    return std::nullopt;
}

Vst::ParamValue PluginInstance::normalisedValue (Vst::ParamID id) const
{
    return controllerPtr->getParamNormalized (id);
}

tresult PluginInstance::setNormalisedValue (Vst::ParamID id, Vst::ParamValue value)
{
    return controllerPtr->setParamNormalized (id, value);
}

std::optional<std::string> PluginInstance::valueToString (Vst::ParamID id, Vst::ParamValue normalised) const
{
    Vst::String128 text{};
    if (controllerPtr->getParamStringByValue (id, normalised, text) != kResultOk)
        return std::nullopt;
    return Steinberg::Vst::StringConvert::convert (text, 128);
}

std::optional<Vst::ParamValue> PluginInstance::stringToValue (Vst::ParamID id, const std::string& text) const
{
    Vst::String128 utf16{};
    // Returns nothing when the conversion to UTF-16 fails or when the controller cannot parse the
    // text.
    if (! Steinberg::Vst::StringConvert::convert (text, utf16))
        return std::nullopt;

    Vst::ParamValue value = 0.0;
    if (controllerPtr->getParamValueByString (id, utf16, value) != kResultOk)
        return std::nullopt;
    return value;
}

//==============================================================================
std::unique_ptr<PluginView> PluginInstance::createView()
{
    // Returns null when the plug-in offers no editor. owned takes over the reference that
    // createView returned without adding another.
    auto* view = controllerPtr->createView (Vst::ViewType::kEditor);
    if (view == nullptr)
        return nullptr;

    return std::make_unique<PluginView> (owned (view));
}

} // namespace vst3host

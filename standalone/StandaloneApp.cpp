// The standalone application: the plug-in in the framework's standalone window,
// with two differences from the framework's own application, both for live use
// on Linux:
//
// - Until the user chooses an audio device it plays through JACK whenever a
//   JACK server runs, with its input open: JACK carries signals between
//   programs, and the framework's guard against a microphone hearing its own
//   speakers (a muted input) would only silence the reverb. Without a server
//   it falls back to the framework's default (ALSA, input muted). What the
//   user chooses is kept between runs in the settings file
//   (~/.config/Tessalumen.settings), as the framework's applications keep it.
// - SIGTERM, SIGINT and SIGHUP end it as closing its window does: the state
//   and the audio set-up are saved and it exits with status 0.

#include <juce_audio_plugin_client/detail/juce_CheckSettingMacros.h>
#include <juce_audio_plugin_client/detail/juce_IncludeModuleHeaders.h>
#include <juce_audio_plugin_client/detail/juce_PluginUtilities.h>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_events/juce_events.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#if JUCE_LINUX || JUCE_BSD
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{
// The first JACK output device (the server's own ports) when a server runs.
juce::String runningJackDevice()
{
    std::unique_ptr<juce::AudioIODeviceType> jack (juce::AudioIODeviceType::createAudioIODeviceType_JACK());
    if (jack == nullptr)
        return {};
    jack->scanForDevices();
    const auto outputs = jack->getDeviceNames (false);
    return outputs.isEmpty() ? juce::String() : outputs[juce::jmax (0, jack->getDefaultDeviceIndex (false))];
}

#if JUCE_LINUX || JUCE_BSD
// A termination signal writes one byte into a pipe whose other end the message
// loop watches: a signal handler may do no more than that.
int quitPipe[2] = {-1, -1};

void onTerminationSignal (int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
}
#endif
} // namespace

class TessalumenStandaloneApp final : public juce::JUCEApplication
{
public:
    TessalumenStandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JucePlugin_Name;
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        properties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        watchTerminationSignals();

        // The framework saves no set-up until the user changes one: until then
        // every start prefers JACK.
        auto* settings = properties.getUserSettings();
        const auto saved = settings->getXmlValue ("audioSetup");
        const auto savedType = saved != nullptr ? saved->getStringAttribute ("deviceType") : juce::String();
        const auto preferredDevice = saved == nullptr ? runningJackDevice() : juce::String();

        auto holder = std::make_unique<juce::StandalonePluginHolder> (settings, false, preferredDevice);
        keepInputOpenOnJack (*holder, savedType);
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            // Without a display there is no window, and the holder plays on its own.
            headless = std::move (holder);
            return;
        }
        window = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            std::move (holder));
        window->setVisible (true);
    }

    void shutdown() override
    {
#if JUCE_LINUX || JUCE_BSD
        if (quitPipe[0] >= 0)
            juce::LinuxEventLoop::unregisterFdCallback (quitPipe[0]);
#endif
        headless = nullptr;
        window = nullptr;
        properties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        for (auto* holder : {headless.get(), window != nullptr ? window->pluginHolder.get() : nullptr})
            if (holder != nullptr)
                holder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            juce::Timer::callAfterDelay (100,
                                         []
                                         {
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit();
                                         });
        else
            quit();
    }

private:
    // The framework mutes the input at first, lest a microphone hear the
    // speakers. JACK joins programs, not a room: there the input starts open.
    // The saved choice holds while the same kind of device plays; on another
    // kind (JACK gone, ALSA back) that kind's default applies again.
    static void keepInputOpenOnJack (juce::StandalonePluginHolder& holder, const juce::String& savedType)
    {
        const auto openType = holder.deviceManager.getCurrentAudioDeviceType();
        if (openType != savedType)
            holder.getMuteInputValue() = openType != "JACK";
    }

    void watchTerminationSignals()
    {
#if JUCE_LINUX || JUCE_BSD
        if (::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        juce::LinuxEventLoop::registerFdCallback (quitPipe[0],
                                                  [this] (int fd)
                                                  {
                                                      char bytes[16];
                                                      while (::read (fd, bytes, sizeof (bytes)) > 0)
                                                      {
                                                      }
                                                      systemRequestedQuit();
                                                  });
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset (&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const auto signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction (signal, &action, nullptr);
#endif
    }

    juce::ApplicationProperties properties;
    std::unique_ptr<juce::StandalonePluginHolder> headless;
    std::unique_ptr<juce::StandaloneFilterWindow> window;
};

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new TessalumenStandaloneApp();
}

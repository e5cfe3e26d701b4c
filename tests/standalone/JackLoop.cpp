/*
 * Opens two clients on an already running, named JACK server and registers two audio ports on
 * each. playCycle writes the signal to the player's outputs, recordCycle copies the recorder's
 * inputs into `recording`, and an xrun callback counts late cycles. playAndRecord fills the
 * buffers, resets `done` and `startFrame`, then sets `armed`. The first player cycle after that
 * fixes `startFrame` to its own frame time, and both callbacks index the signal and the recording
 * by frames since then. The recorder sets `done` once it has covered the recording's length, which
 * ends the wait.
 */
#include "JackLoop.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace
{
jack_client_t* openClient (const std::string& server, const std::string& name)
{
    jack_status_t status{};
    // JackNoStartServer fails instead of launching a server, and JackUseExactName fails instead of
    // renaming, so the port names stay predictable.
    auto* client = jack_client_open (name.c_str(),
                                     (jack_options_t) (JackNoStartServer | JackServerName | JackUseExactName),
                                     &status, server.c_str());
    if (client == nullptr)
        throw std::runtime_error ("no JACK server '" + server + "' answers");
    return client;
}
} // namespace

JackLoop::JackLoop (const std::string& serverName, const std::string& clientName)
{
    player = openClient (serverName, clientName + "-player");
    recorder = openClient (serverName, clientName + "-recorder");
    for (int c = 0; c < 2; ++c)
    {
        const auto name = std::to_string (c + 1);
        outputs[(size_t) c] = jack_port_register (player, ("out_" + name).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                                  JackPortIsOutput, 0);
        inputs[(size_t) c] = jack_port_register (recorder, ("in_" + name).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                                 JackPortIsInput, 0);
        if (outputs[(size_t) c] == nullptr || inputs[(size_t) c] == nullptr)
            throw std::runtime_error ("cannot register the test's JACK ports");
    }
    // The callbacks get `this` and run on JACK's thread once the clients are active, so they are
    // installed before activation.
    jack_set_process_callback (player, playCycle, this);
    jack_set_process_callback (recorder, recordCycle, this);
    jack_set_xrun_callback (
        player,
        [] (void* self)
        {
            ++static_cast<JackLoop*> (self)->lateCycles;
            return 0;
        },
        this);
    if (jack_activate (player) != 0 || jack_activate (recorder) != 0)
        throw std::runtime_error ("cannot activate the test's JACK clients");
}

JackLoop::~JackLoop()
{
    for (auto* client : {player, recorder})
        if (client != nullptr)
        {
            // Deactivating before closing stops the callbacks before the client goes away.
            jack_deactivate (client);
            jack_client_close (client);
        }
}

std::string JackLoop::playerPort (int channel) const
{
    // The channel must be 0 or 1; it is not range-checked.
    return jack_port_name (outputs[(size_t) channel]);
}
std::string JackLoop::recorderPort (int channel) const
{
    return jack_port_name (inputs[(size_t) channel]);
}
std::uint32_t JackLoop::sampleRate() const
{
    return jack_get_sample_rate (player);
}
std::uint32_t JackLoop::bufferSize() const
{
    return jack_get_buffer_size (player);
}

bool JackLoop::hasPort (const std::string& name) const
{
    return jack_port_by_name (player, name.c_str()) != nullptr;
}

bool JackLoop::hasConnectedPort (const std::string& name) const
{
    const auto* port = jack_port_by_name (player, name.c_str());
    return port != nullptr && jack_port_connected (port) > 0;
}

bool JackLoop::connected() const
{
    for (int c = 0; c < 2; ++c)
        if (jack_port_connected (outputs[(size_t) c]) == 0 || jack_port_connected (inputs[(size_t) c]) == 0)
            return false;
    return true;
}

int JackLoop::playCycle (jack_nframes_t frames, void* self)
{
    auto& loop = *static_cast<JackLoop*> (self);
    // Both clients see the same frame time within one cycle, so their indices into the signal and
    // the recording agree.
    const auto cycleStart = (std::int64_t) jack_last_frame_time (loop.player);
    // Only the first armed cycle sets `startFrame`, so playback always begins at the start of a
    // cycle.
    if (loop.armed.load() && loop.startFrame.load() < 0)
        loop.startFrame = cycleStart;
    const auto start = loop.startFrame.load();
    for (size_t c = 0; c < 2; ++c)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (loop.outputs[c], frames));
        // Silence is written first, so the outputs are zero before arming and past the end of the
        // signal.
        std::fill (out, out + frames, 0.0f);
        if (start < 0)
            continue;
        const auto& signal = loop.playing[c];
        for (jack_nframes_t i = 0; i < frames; ++i)
            if (const auto at = (std::size_t) (cycleStart - start) + i; at < signal.size())
                out[i] = signal[at];
    }
    return 0;
}

int JackLoop::recordCycle (jack_nframes_t frames, void* self)
{
    auto& loop = *static_cast<JackLoop*> (self);
    const auto start = loop.startFrame.load();
    const auto cycleStart = (std::int64_t) jack_last_frame_time (loop.recorder);
    // Because the recorder runs after the player, in the arming cycle start equals cycleStart and
    // recording begins at index 0; once `done` is set, nothing more is written.
    if (start < 0 || cycleStart < start || loop.done.load())
        return 0;
    for (size_t c = 0; c < 2; ++c)
    {
        const auto* in = static_cast<const float*> (jack_port_get_buffer (loop.inputs[c], frames));
        auto& recording = loop.recording[c];
        for (jack_nframes_t i = 0; i < frames; ++i)
            if (const auto at = (std::size_t) (cycleStart - start) + i; at < recording.size())
                recording[at] = in[i];
    }
    // With 1024 recorded frames and a 512-frame buffer, `done` is set in the second cycle.
    loop.recorded = (std::size_t) (cycleStart - start) + frames;
    if (loop.recorded >= loop.recording[0].size())
        loop.done = true;
    return 0;
}

JackLoop::Stereo JackLoop::playAndRecord (const Stereo& signal, std::size_t recordFrames,
                                          std::chrono::seconds timeout)
{
    // The callbacks touch `playing` and `recording` only when `startFrame` is not negative, which
    // can only happen after `armed` is set below.
    playing = signal;
    recording = {std::vector<float> (recordFrames), std::vector<float> (recordFrames)};
    done = false;
    // Resetting before arming makes the first armed cycle choose a fresh start.
    startFrame = -1;
    armed = true;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (! done.load() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    armed = false;
    // On timeout both channels come back empty.
    if (! done.load())
        return {};
    return recording;
}

#include "ChildProcess.h"
#include "JackLoop.h"

#include <HostTestSupport.h>
#include <PluginInstance.h>
#include <SavedStateBytes.h>
#include <VstPresetFile.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <thread>
#include <unistd.h>

// The standalone application as a JACK user meets it: a JACK server of its
// own (the dummy backend, in real time) and a virtual X display, the
// application started with a saved state in a fresh home folder, a signal
// played into its ports from a client of ours and recorded from them, then
// SIGTERM. What comes out must be what the VST3 build renders from the same
// state, and what it leaves behind only its settings, with that state.

namespace fs = std::filesystem;

namespace
{
constexpr const char* presetName = "Solo Voice";

std::vector<std::uint8_t> fileBytes (const fs::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    return {std::istreambuf_iterator<char> (stream), {}};
}

std::string fileText (const fs::path& file)
{
    const auto bytes = fileBytes (file);
    return {bytes.begin(), bytes.end()};
}

// The same state as the block, written differently: a comment after the
// root's start tag, which the processor reads past and never writes.
std::vector<std::uint8_t> sameStateWrittenByHand (const std::vector<std::uint8_t>& block)
{
    std::string xml (block.begin() + 8, block.end() - 1);
    const std::string root = "<Parameters>";
    xml.insert (xml.find (root) + root.size(), "<!-- written by hand -->");
    std::vector<std::uint8_t> result (block.begin(), block.begin() + 4);
    for (int i = 0; i < 4; ++i)
        result.push_back ((std::uint8_t) (xml.size() >> (8 * i)));
    result.insert (result.end(), xml.begin(), xml.end());
    result.push_back (0);
    return result;
}

// A fresh folder, removed with everything in it.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tessalumen-app-XXXXXX").string();
        path = ::mkdtemp (pattern.data());
    }
    ~TemporaryFolder() { fs::remove_all (path); }
    fs::path path;
};

// Xvfb on the first free display, which it names through a pipe.
struct VirtualDisplay
{
    explicit VirtualDisplay (const fs::path& log)
    {
        int fds[2];
        if (::pipe2 (fds, O_CLOEXEC) != 0)
            throw std::runtime_error ("no pipe");
        ::fcntl (fds[1], F_SETFD, 0); // the server writes the display's number into it
        server = std::make_unique<ChildProcess> (
            std::vector<std::string>{TESSALUMEN_XVFB, "-displayfd", std::to_string (fds[1]), "-nolisten",
                                     "tcp", "-screen", "0", "1024x768x24"},
            std::map<std::string, std::string>{}, log.string());
        ::close (fds[1]);
        char text[16] = {};
        const auto n = ::read (fds[0], text, sizeof (text) - 1);
        ::close (fds[0]);
        if (n <= 0)
            throw std::runtime_error ("Xvfb names no display");
        const std::string number (text, (size_t) n);
        name = ":";
        name += number.substr (0, number.find ('\n'));
    }
    std::unique_ptr<ChildProcess> server;
    std::string name;
};

JackLoop::Stereo signalToPlay (int frames)
{
    const auto signal = hosttest::testSignal (2, frames, 7);
    JackLoop::Stereo stereo;
    for (int c = 0; c < 2; ++c)
        stereo[(size_t) c].assign (signal.channel (c).begin(), signal.channel (c).end());
    return stereo;
}

// The VST3 build's render of the signal followed by silence, from the state,
// in blocks of the JACK server's size.
JackLoop::Stereo vst3Render (const std::vector<std::uint8_t>& state, const JackLoop::Stereo& signal,
                             int frames, int blockSize, double rate)
{
    vst3host::PluginInstance plugin (hosttest::bundle());
    plugin.setBusArrangements (Steinberg::Vst::SpeakerArr::kStereo, Steinberg::Vst::SpeakerArr::kStereo);
    EXPECT_EQ (plugin.restoreState (state), Steinberg::kResultOk);
    plugin.startProcessing (rate, blockSize);
    JackLoop::Stereo out{std::vector<float> ((size_t) frames), std::vector<float> ((size_t) frames)};
    vst3host::AudioBuffer in (2, blockSize), result (2, blockSize);
    for (int start = 0; start + blockSize <= frames; start += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto at = (size_t) (start + i);
                in.channel (c)[(size_t) i] = at < signal[(size_t) c].size() ? signal[(size_t) c][at] : 0.0f;
            }
        plugin.process (in, result, blockSize, nullptr);
        for (int c = 0; c < 2; ++c)
            std::copy_n (result.channel (c).begin(), blockSize, out[(size_t) c].begin() + start);
    }
    return out;
}

float largestDifference (const JackLoop::Stereo& a, const JackLoop::Stereo& b, size_t lag, size_t frames)
{
    float largest = 0.0f;
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i + lag < frames; ++i)
            largest = std::max (largest, std::abs (a[c][i + lag] - b[c][i]));
    return largest;
}

} // namespace

TEST (StandaloneApp, PlaysThroughJackAsTheVst3BuildRendersAndQuitsCleanlyOnSigterm)
{
    TemporaryFolder work;
    const auto home = work.path / "home";
    fs::create_directories (home / ".config");

    // The preset's state, saved as the application keeps its state, but
    // written by hand: only a save by the application writes the block the
    // plug-in itself makes.
    const auto presetFile = fs::path (TESSALUMEN_VST3_PRESET_DIR) / (std::string (presetName) + ".vstpreset");
    const auto preset = vst3host::readPresetFile (fileBytes (presetFile));
    ASSERT_TRUE (preset);
    const auto block = processorBlock (preset->componentState);
    ASSERT_FALSE (block.empty());
    const auto seeded = sameStateWrittenByHand (block);
    ASSERT_NE (seeded, block);
    const auto settingsFile = home / ".config" / "Tessalumen.settings";
    std::ofstream (settingsFile) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                 << "  <VALUE name=\"filterState\" val=\"" << jucebase64::encode (seeded)
                                 << "\"/>\n"
                                 << "</PROPERTIES>\n";
    // An ALSA default device as well (one that plays nowhere), so that the
    // application finds both kinds and must choose JACK itself.
    std::ofstream (home / ".asoundrc") << "pcm.!default { type null }\n";

    // A server of a fixed name: JACK reclaims the entry of a server that died
    // under the same name, where one of a new name would fill its registry.
    const std::string server = "tessalumen-test";
    // Synchronous, with a lenient timeout: a cycle waits for every client to
    // finish, so a busy machine delays the test instead of dropping a cycle.
    ChildProcess jackd ({TESSALUMEN_JACKD, "-n", server, "--no-realtime", "--sync", "-t", "5000", "-d",
                         "dummy", "-r", "48000", "-p", "256", "-C", "2", "-P", "2"},
                        {}, (work.path / "jackd.log").string());
    // libjack reports every attempt before the server is up: quiet until then.
    jack_set_error_function ([] (const char*) {});
    std::unique_ptr<JackLoop> loop;
    ASSERT_TRUE (hosttest::waitUntil (
        [&]
        {
            try
            {
                loop = std::make_unique<JackLoop> (server, "tessalumen-test");
                return true;
            }
            catch (const std::runtime_error&)
            {
                return ! jackd.running();
            }
        },
        std::chrono::seconds (10)))
        << fileText (work.path / "jackd.log");
    ASSERT_TRUE (loop) << fileText (work.path / "jackd.log");
    jack_set_error_function ([] (const char* message) { std::fprintf (stderr, "JACK: %s\n", message); });

    VirtualDisplay display (work.path / "xvfb.log");
    const std::map<std::string, std::string> environment{
        {"HOME", home.string()}, {"DISPLAY", display.name}, {"JACK_DEFAULT_SERVER", server}};
    const auto appLog = work.path / "app.log";
    ChildProcess app ({TESSALUMEN_STANDALONE_APP}, environment, appLog.string());

    // Its ports, named after it, appear as it opens its audio device, which
    // connects them to the server's own. The framework first opens and closes
    // the device to count its channels: ports without connections may vanish.
    const auto appPort = [] (const char* name) { return std::string ("Tessalumen:") + name; };
    const auto appPortsConnected = [&]
    {
        for (const auto* name : {"in_1", "in_2", "out_1", "out_2"})
            if (! loop->hasConnectedPort (appPort (name)))
                return false;
        return true;
    };
    ASSERT_TRUE (hosttest::waitUntil ([&] { return appPortsConnected() || ! app.running(); },
                                      std::chrono::seconds (30)));
    ASSERT_TRUE (app.running()) << fileText (appLog);

    for (int c = 0; c < 2; ++c)
    {
        const auto ch = std::to_string (c + 1);
        for (const auto& [from, to] : {std::pair{loop->playerPort (c), appPort (("in_" + ch).c_str())},
                                       std::pair{appPort (("out_" + ch).c_str()), loop->recorderPort (c)}})
        {
            ChildProcess connect ({TESSALUMEN_JACK_CONNECT, "-s", server, from, to}, {},
                                  (work.path / "connect.log").string());
            ASSERT_EQ (connect.waitForExit (std::chrono::seconds (10)), 0) << from << " -> " << to;
        }
    }
    ASSERT_TRUE (hosttest::waitUntil ([&] { return loop->connected(); }, std::chrono::seconds (5)));

    // Let the restored settings' glides settle before the signal starts.
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
    const auto rate = (double) loop->sampleRate();
    const auto blockSize = (int) loop->bufferSize();
    const auto signalFrames = (int) rate * 3 / 2, recordFrames = (int) rate * 2;
    const auto signal = signalToPlay (signalFrames);
    const auto recording = loop->playAndRecord (signal, (size_t) recordFrames, std::chrono::seconds (20));
    ASSERT_EQ (recording[0].size(), (size_t) recordFrames) << "the recording did not finish";

    const auto expected = vst3Render (preset->componentState, signal, recordFrames, blockSize, rate);
    float peak = 0.0f;
    for (const auto& channel : expected)
        for (const auto x : channel)
            peak = std::max (peak, std::abs (x));
    ASSERT_GT (peak, 0.1f);

    // JACK runs the player, the application and the recorder in one cycle: no
    // delay is expected, but the comparison finds it rather than assuming it.
    size_t lag = 0;
    for (size_t candidate = 1; candidate <= (size_t) blockSize * 4; ++candidate)
        if (largestDifference (recording, expected, candidate, (size_t) blockSize * 40) <
            largestDifference (recording, expected, lag, (size_t) blockSize * 40))
            lag = candidate;
    const auto difference = largestDifference (recording, expected, lag, (size_t) recordFrames);
    std::printf (
        "JACK round trip: lag %zu frames, largest difference %.3g (%.1f dB below the peak), %d xruns\n", lag,
        (double) difference, 20.0 * std::log10 (difference / peak + 1e-30), loop->xruns());
    EXPECT_EQ (lag, 0u);
    EXPECT_LT (difference, 3e-5f * peak) << "more than rounding apart";

    // SIGTERM ends it as closing its window does: exit status 0, its ports
    // gone, its settings saved with the state it was given (in the plug-in's
    // own form) and the input left open, and nothing else written into the
    // home folder (libraries' caches aside).
    app.signal (SIGTERM);
    EXPECT_EQ (app.waitForExit (std::chrono::seconds (10)), 0) << fileText (appLog);
    EXPECT_TRUE (
        hosttest::waitUntil ([&] { return ! loop->hasPort (appPort ("in_1")); }, std::chrono::seconds (5)));

    const auto settings = fileText (settingsFile);
    std::smatch state;
    ASSERT_TRUE (std::regex_search (settings, state, std::regex ("name=\"filterState\" val=\"([^\"]*)\"")))
        << settings;
    EXPECT_EQ (jucebase64::decode (state[1]), block);
    EXPECT_TRUE (std::regex_search (settings, std::regex ("name=\"shouldMuteInput\" val=\"0\""))) << settings;
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator (home))
        if (entry.is_regular_file() && *entry.path().lexically_relative (home).begin() != ".cache")
            written.insert (entry.path().lexically_relative (home).string());
    EXPECT_EQ (written, (std::set<std::string>{".asoundrc", ".config/Tessalumen.settings"}));
}

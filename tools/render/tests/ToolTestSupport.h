#pragma once

#include <AudioBuffer.h>
#include <PluginModule.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tooltest
{

// The built bundle, loaded once for the whole test binary.
std::shared_ptr<vst3host::PluginModule> bundle();
std::string bundlePath();

// The names of a folder's entries, sorted, hidden ones included.
std::vector<std::string> entriesOf (const std::filesystem::path& folder);

// A fresh folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder; }
    std::filesystem::path operator/ (const std::string& name) const { return folder / name; }
    // The names of the entries, sorted, hidden ones included.
    std::vector<std::string> entries() const { return entriesOf (folder); }

private:
    std::filesystem::path folder;
};

// What a finished run of a program left: its exit status (or the signal that
// ended it) and what it printed.
struct ProgramRun
{
    int exitStatus = -1;
    int terminatingSignal = 0;
    std::string standardOutput;
    std::string standardError;
};

// Runs a program with the arguments and waits for it. With a pseudo-terminal
// (through script(1)) its stderr is a terminal, as in an interactive shell.
ProgramRun runProgram (const std::string& program, const std::vector<std::string>& arguments,
                       bool onTerminal = false);

// Runs tessalumen-render, which takes the built bundle by default.
ProgramRun runRender (const std::vector<std::string>& arguments);

// Starts tessalumen-render without waiting; wait with waitFor.
int startRender (const std::vector<std::string>& arguments, const std::filesystem::path& logFile);
ProgramRun waitFor (int processId, const std::filesystem::path& logFile);

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout);

std::vector<std::uint8_t> readBytes (const std::filesystem::path& path);
void writeBytes (const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A deterministic test signal: a tone and noise per channel, peaking below 0.7.
vst3host::AudioBuffer testSignal (int numChannels, int numFrames, double sampleRate, unsigned seed = 1);

} // namespace tooltest

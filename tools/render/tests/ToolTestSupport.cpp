/*
 * Runs the render tool and other programs as child processes and collects their exit status and
 * output. It also supplies the temporary folders, byte files, plug-in bundle and test signal the
 * tests build on. spawn starts a child with stdin from /dev/null and its stdout and stderr sent to
 * files; finish waits for the child and reads those files back. runProgram pairs the two,
 * optionally through script(1) to give the child a terminal, while startRender and waitFor split
 * them so a test can act while the tool runs.
 */
#include "ToolTestSupport.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <numbers>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawnp so each child inherits the test process's environment.
extern char** environ;

namespace tooltest
{

std::string bundlePath()
{
    return TESSALUMEN_BUNDLE_PATH;
}

std::shared_ptr<vst3host::PluginModule> bundle()
{
    // The function-local static loads the module on the first call; every later call shares the
    // same pointer.
    static const auto loaded = vst3host::PluginModule::load (bundlePath());
    return loaded;
}

TemporaryFolder::TemporaryFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "tessalumen-render-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why pattern must be a writable string passed
    // through data().
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a temporary folder");
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

std::vector<std::string> entriesOf (const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator (folder))
        names.push_back (entry.path().filename().string());
    // Sorted because directory_iterator gives no fixed order, and the tests compare the whole list
    // at once.
    std::sort (names.begin(), names.end());
    return names;
}

namespace
{
std::string readText (const std::filesystem::path& path)
{
    std::ifstream stream (path, std::ios::binary);
    return {std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>()};
}

std::string shellQuoted (const std::string& text)
{
    // Wraps the text in single quotes and turns each ' into '\'' (close the quote, add an escaped
    // quote, reopen), so it's becomes 'it'\''s' and the shell sees one word.
    std::string quoted (1, '\'');
    for (const auto c : text)
        quoted += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    quoted += '\'';
    return quoted;
}

int spawn (const std::string& program, const std::vector<std::string>& arguments,
           const std::filesystem::path& outputFile, const std::filesystem::path& errorFile)
{
    std::vector<std::string> argv{program};
    argv.insert (argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv)
        pointers.push_back (argument.data());
    pointers.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // A child that reads stdin sees end of file at once instead of waiting for input.
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputFile.c_str(),
                                      O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errorFile.c_str(),
                                      O_WRONLY | O_CREAT | O_TRUNC, 0644);

    pid_t processId = -1;
    // posix_spawnp searches PATH, which the terminal path needs to find script by name. The
    // pointers stay valid because argv outlives the call.
    const auto result =
        posix_spawnp (&processId, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0)
        throw std::runtime_error ("cannot start " + program);
    return processId;
}

ProgramRun finish (int processId, const std::filesystem::path& outputFile,
                   const std::filesystem::path& errorFile)
{
    // Blocks until the child ends. exitStatus stays -1 when a signal ended the child, and
    // terminatingSignal stays 0 when it exited normally.
    int status = 0;
    ::waitpid (processId, &status, 0);

    ProgramRun run;
    if (WIFEXITED (status))
        run.exitStatus = WEXITSTATUS (status);
    if (WIFSIGNALED (status))
        run.terminatingSignal = WTERMSIG (status);
    run.standardOutput = readText (outputFile);
    run.standardError = readText (errorFile);
    return run;
}
} // namespace

ProgramRun runProgram (const std::string& program, const std::vector<std::string>& arguments, bool onTerminal)
{
    // The log files live in this folder, which is removed on return, after finish has read them.
    TemporaryFolder logs;

    if (! onTerminal)
        return finish (spawn (program, arguments, logs / "out", logs / "err"), logs / "out", logs / "err");

    // script(1) runs the command on a pseudo-terminal and copies what it shows to its stdout.
    std::string command = shellQuoted (program);
    for (const auto& argument : arguments)
    {
        command += ' ';
        command += shellQuoted (argument);
    }
    // script runs command through a shell, which is why each argument is quoted. -q drops script's
    // own messages, -e makes script's exit status the command's, and the typescript goes to
    // /dev/null.
    return finish (spawn ("script", {"-q", "-e", "-c", command, "/dev/null"}, logs / "out", logs / "err"),
                   logs / "out", logs / "err");
}

ProgramRun runRender (const std::vector<std::string>& arguments)
{
    return runProgram (TESSALUMEN_RENDER_PATH, arguments);
}

int startRender (const std::vector<std::string>& arguments, const std::filesystem::path& logFile)
{
    // Only stderr is kept, and waitFor reads stdout from /dev/null, so its standardOutput is
    // always empty; pass waitFor the same process ID and log file.
    return spawn (TESSALUMEN_RENDER_PATH, arguments, "/dev/null", logFile);
}

ProgramRun waitFor (int processId, const std::filesystem::path& logFile)
{
    return finish (processId, "/dev/null", logFile);
}

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is checked before the deadline, so one that is already true returns true even
    // with a zero timeout. Polling every 5 ms limits how finely timing can be observed.
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return true;
}

std::vector<std::uint8_t> readBytes (const std::filesystem::path& path)
{
    std::ifstream stream (path, std::ios::binary);
    // A missing or unreadable file gives an empty vector rather than an error.
    return {std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>()};
}

void writeBytes (const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream stream (path, std::ios::binary);
    stream.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
}

vst3host::AudioBuffer testSignal (int numChannels, int numFrames, double sampleRate, unsigned seed)
{
    vst3host::AudioBuffer signal (numChannels, numFrames);
    auto state = seed;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto frequency = 330.0 * (c + 1);
        auto samples = signal.channel (c);
        for (int i = 0; i < numFrames; ++i)
        {
            // The state carries on from one channel to the next, so each channel gets different
            // noise, and a given seed always yields the same signal.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of the 32-bit state divided by 2^24 fall in [0, 1), so noise lies in
            // [-0.5, 0.5) and the peak stays under 0.5 + 0.3 * 0.5 = 0.65.
            const auto noise = static_cast<double> (state >> 8) / static_cast<double> (1u << 24) - 0.5;
            const auto tone = std::sin (2.0 * std::numbers::pi * frequency * i / sampleRate);
            samples[static_cast<std::size_t> (i)] = static_cast<float> (0.5 * tone + 0.3 * noise);
        }
    }
    return signal;
}

} // namespace tooltest

/*
 * Starts a program with posix_spawnp, giving it the test's own environment merged with the given
 * variables and sending both its standard output and its standard error to a truncated file.
 * running() polls waitpid without blocking and keeps the exit code in `ended` once the child is
 * reaped. signal() and waitForExit() both go through running(), so a reaped child is never
 * signalled again. The destructor sends SIGTERM, then SIGKILL, as the header describes.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ChildProcess::ChildProcess (const std::vector<std::string>& command,
                            const std::map<std::string, std::string>& environment,
                            const std::string& outputFile)
{
    // A map keyed by name lets the given variables replace same-named inherited ones; entries
    // without '=' are dropped.
    std::map<std::string, std::string> variables;
    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text (*entry);
        const auto equals = text.find ('=');
        if (equals != std::string::npos)
            variables[text.substr (0, equals)] = text.substr (equals + 1);
    }
    for (const auto& [name, value] : environment)
        variables[name] = value;

    std::vector<std::string> environmentText;
    for (const auto& [name, value] : variables)
        environmentText.push_back (name + "=" + value);
    // envp and argv point into environmentText and arguments, so both must outlive the spawn; each
    // array ends in nullptr.
    std::vector<char*> envp, argv;
    for (auto& text : environmentText)
        envp.push_back (text.data());
    envp.push_back (nullptr);
    auto arguments = command;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicating after the open makes descriptor 2 share the file opened on 1.
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    // posix_spawnp searches PATH for argv[0] and returns an error number instead of setting errno,
    // hence strerror(result).
    const auto result = posix_spawnp (&id, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0)
        throw std::runtime_error ("cannot start " + command.front() + ": " + std::strerror (result));
}

ChildProcess::~ChildProcess()
{
    signal (SIGTERM);
    if (! waitForExit (std::chrono::seconds (5)))
    {
        signal (SIGKILL);
        waitForExit (std::chrono::seconds (5));
    }
}

bool ChildProcess::running()
{
    if (ended)
        return false;
    int status = 0;
    // With WNOHANG, waitpid returns the child's id only once the child has ended.
    if (::waitpid (id, &status, WNOHANG) != id)
        return true;
    // A child killed by SIGTERM (15) gives 143.
    ended = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    return false;
}

void ChildProcess::signal (int number)
{
    if (running())
        ::kill (id, number);
}

std::optional<int> ChildProcess::waitForExit (std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Polls every 20 ms; on timeout `ended` is still empty.
    while (running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    return ended;
}

#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program the test starts, with variables added to or replacing those of
// its own environment. Stopped when destroyed: SIGTERM, so that a server can
// clean up after itself (JACK's registry of servers, X's lock files), and
// SIGKILL if that does not end it within five seconds.
class ChildProcess
{
public:
    ChildProcess (const std::vector<std::string>& command,
                  const std::map<std::string, std::string>& environment, const std::string& outputFile);
    ~ChildProcess();

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    pid_t pid() const noexcept { return id; }
    bool running();
    void signal (int number);

    // How the program ended: its exit status, or 128 + the signal that ended
    // it; empty when it is still running after the timeout.
    std::optional<int> waitForExit (std::chrono::milliseconds timeout);

private:
    pid_t id = -1;
    std::optional<int> ended;
};

/*
 * Reads /proc/self/task for every thread of the process except the calling one, adding up each
 * task's context switches from its status file and its user plus system CPU time from its stat
 * file. measureIdleSecond takes one such snapshot 200 ms after it is called and another one second
 * later; it reports the later thread count and the wake-ups between the two.
 */
#include "ThreadActivity.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace hosttest
{
namespace
{
std::string firstLineOf (const std::filesystem::path& file)
{
    std::ifstream stream (file);
    std::string line;
    std::getline (stream, line);
    return line;
}

long long contextSwitches (const std::filesystem::path& task)
{
    std::ifstream status (task / "status");
    long long total = 0;
    // Both the voluntary and the nonvoluntary lines contain this text, so both counts are added.
    for (std::string line; std::getline (status, line);)
        if (line.find ("ctxt_switches:") != std::string::npos)
            total += std::stoll (line.substr (line.find (':') + 1));
    return total;
}

// utime and stime, the 14th and 15th fields of stat, after the name in parentheses.
double cpuSecondsOf (const std::filesystem::path& task)
{
    const auto stat = firstLineOf (task / "stat");
    // The last ')' is used because a thread's name may itself contain parentheses; the +2 skips ")
    // " so that the first field read is the state, field 3.
    std::istringstream fields (stat.substr (stat.rfind (')') + 2));
    std::string field;
    long long ticks = 0;
    // The index starts at 3 to match that first field, so only fields 14 and 15 are added.
    for (int index = 3; fields >> field && index <= 15; ++index)
        if (index >= 14)
            ticks += std::stoll (field);
    return (double) ticks / (double) sysconf (_SC_CLK_TCK);
}
} // namespace

ThreadActivity otherThreadsActivity()
{
    const auto self = std::to_string (gettid());
    ThreadActivity activity;
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        // The calling thread's own tid names its task directory, so this skips the test's thread.
        if (task.path().filename() == self)
            continue;
        ++activity.threads;
        activity.wakeUps += contextSwitches (task.path());
        activity.cpuSeconds += cpuSecondsOf (task.path());
    }
    return activity;
}

IdleSecond measureIdleSecond()
{
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    const auto before = otherThreadsActivity();
    std::this_thread::sleep_for (std::chrono::seconds (1));
    const auto after = otherThreadsActivity();
    // The thread count comes from the second snapshot alone; the CPU seconds are read but not
    // returned.
    return {after.threads, after.wakeUps - before.wakeUps};
}
} // namespace hosttest

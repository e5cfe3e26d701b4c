#pragma once

#include <mutex>
#include <string>

namespace render
{

// libsndfile tells why an open failed through process-wide state (its error
// number and the log of the header it parsed), so files are opened one at a
// time: renders on several threads each get their own reason.
inline std::mutex& sndfileOpenMutex()
{
    static std::mutex mutex;
    return mutex;
}

// libsndfile's texts sometimes end in a newline; messages are one line.
inline std::string sndfileMessage (const char* text)
{
    std::string line (text != nullptr ? text : "unknown error");
    for (auto& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (! line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace render

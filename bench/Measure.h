#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

// Process-wide CPU time, so that work done on helper threads counts too.
inline double processCpuSeconds()
{
    timespec ts{};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + (double) ts.tv_nsec * 1e-9;
}

inline double wallSeconds()
{
    using namespace std::chrono;
    return duration<double> (steady_clock::now().time_since_epoch()).count();
}

inline int threadCount()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("Threads:", 0) == 0)
            return std::stoi (line.substr (8));
    return -1;
}

// The process's resident set, from the kernel.
inline long residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf (_SC_PAGESIZE);
}

inline size_t heapBytesInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

inline double percentile (std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    const auto index = std::min (values.size() - 1, (size_t) (p * (double) values.size()));
    std::nth_element (values.begin(), values.begin() + (long) index, values.end());
    return values[index];
}

// Uniform noise at half of full scale, the same for the same seed.
inline std::vector<float> noise (size_t n, unsigned seed = 1)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

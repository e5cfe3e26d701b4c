#pragma once

#include <string>

// What the kernel reports about this process: resident memory and threads.
struct ProcessFigures
{
    double residentMiB = 0.0;
    int threads = 0;

    static ProcessFigures now();
};

/*
 * Samples the process's resident memory and thread count by scanning /proc/self/status for its
 * VmRSS: and Threads: lines; either figure stays zero if its line is absent.
 */
#include "ProcessFigures.h"

#include <fstream>
#include <sstream>

ProcessFigures ProcessFigures::now()
{
    ProcessFigures figures;
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
    {
        std::istringstream fields (line);
        std::string key;
        fields >> key;

        if (key == "VmRSS:")
        {
            double kib = 0.0;
            fields >> kib;
            // The kernel reports kibibytes, so 51200 kB gives 50.0 MiB.
            figures.residentMiB = kib / 1024.0;
        }
        else if (key == "Threads:")
        {
            fields >> figures.threads;
        }
    }
    return figures;
}

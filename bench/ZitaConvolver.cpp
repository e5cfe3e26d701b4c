/*
 * Wraps one Convproc for the benchmark. The constructor configures it for two inputs and two
 * outputs that share one response, then starts it. process passes one block of each channel
 * through it in place, and the destructor stops it before cleanup.
 */
#include "ZitaConvolver.h"

#include <zita-convolver.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

ZitaConvolver::ZitaConvolver (const std::vector<float>& response, int blockSizeIn)
    : proc (std::make_unique<Convproc>())
    , blockSize (blockSizeIn)
{
    // The first partition is the block size, raised to the library's minimum where the block is
    // smaller.
    const auto minPart = (uint32_t) std::max (blockSize, (int) Convproc::MINPART);
    if (proc->configure (2, 2, (uint32_t) response.size(), (uint32_t) blockSize, minPart, Convproc::MAXPART,
                         0.5f) != 0)
        throw std::runtime_error ("zita-convolver: configure failed");

    std::vector<float> data (response);
    proc->impdata_create (0, 0, 1, data.data(), 0, (int) data.size());
    // The second channel reuses the response created for the first rather than taking a second
    // copy.
    proc->impdata_link (0, 0, 1, 1);
    if (proc->start_process (0, 0) != 0)
        throw std::runtime_error ("zita-convolver: start_process failed");
}

ZitaConvolver::~ZitaConvolver()
{
    proc->stop_process();
    while (! proc->check_stop())
        usleep (1000);
    proc->cleanup();
}

void ZitaConvolver::process (float* left, float* right)
{
    std::memcpy (proc->inpdata (0), left, sizeof (float) * (size_t) blockSize);
    std::memcpy (proc->inpdata (1), right, sizeof (float) * (size_t) blockSize);
    proc->process (true);
    std::memcpy (left, proc->outdata (0), sizeof (float) * (size_t) blockSize);
    std::memcpy (right, proc->outdata (1), sizeof (float) * (size_t) blockSize);
}

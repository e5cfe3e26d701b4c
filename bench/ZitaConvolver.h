#pragma once

#include <memory>
#include <vector>

class Convproc;

// The reference convolver on Linux, set up for a stereo signal and one mono
// response: zero latency at block sizes of 64 and above, its larger
// partitions computed on its own threads.
class ZitaConvolver
{
public:
    ZitaConvolver (const std::vector<float>& response, int blockSize);
    ~ZitaConvolver();

    void process (float* left, float* right);

private:
    std::unique_ptr<Convproc> proc;
    int blockSize;
};

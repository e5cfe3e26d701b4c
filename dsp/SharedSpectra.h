#pragma once

#include "ResponseSpectra.h"

#include <functional>
#include <memory>
#include <vector>

// The spectra of every response in use in the process, one set per response,
// rate and head size. Instances that ask for the same set share it; it is
// freed when the last of them lets go.
namespace SharedSpectra
{
struct Key
{
    int response;
    double sampleRate;
    int headSize;

    bool operator<(const Key& other) const noexcept
    {
        return std::tie (response, sampleRate, headSize) <
               std::tie (other.response, other.sampleRate, other.headSize);
    }
};

// Returns the set for the key, calling makeResponse for the response's
// samples at the key's rate only when no instance holds the set. Never on the
// audio thread: it may build, and it locks. Any thread may call it; calls for
// different keys build at the same time.
std::shared_ptr<const ResponseSpectra> acquire (const Key& key,
                                                const std::function<std::vector<float>()>& makeResponse);

// How many sets are alive in the process.
int liveSets();
} // namespace SharedSpectra

#include "SharedSpectra.h"

#include <map>
#include <mutex>

namespace SharedSpectra
{
namespace
{
std::mutex mutex;
std::map<Key, std::weak_ptr<const ResponseSpectra>> sets;

void forgetExpired()
{
    for (auto it = sets.begin(); it != sets.end();)
        it = it->second.expired() ? sets.erase (it) : std::next (it);
}
} // namespace

// Instances prepared together wait for the first to build a set rather than
// build it twice.
std::shared_ptr<const ResponseSpectra> acquire (const Key& key,
                                                const std::function<std::vector<float>()>& makeResponse)
{
    const std::lock_guard<std::mutex> lock (mutex);
    forgetExpired();
    if (auto existing = sets[key].lock())
        return existing;

    const auto response = makeResponse();
    auto made =
        std::make_shared<const ResponseSpectra> (response.data(), (int) response.size(), key.headSize);
    sets[key] = made;
    return made;
}

int liveSets()
{
    const std::lock_guard<std::mutex> lock (mutex);
    forgetExpired();
    return (int) sets.size();
}
} // namespace SharedSpectra

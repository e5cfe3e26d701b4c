#include "SharedSpectra.h"

#include <future>
#include <map>
#include <mutex>

namespace SharedSpectra
{
namespace
{
using SetPointer = std::shared_ptr<const ResponseSpectra>;

struct Entry
{
    std::weak_ptr<const ResponseSpectra> set;
    std::shared_future<SetPointer> building; // valid while one caller builds the set
};

std::mutex mutex;
std::map<Key, Entry> sets;

void forgetExpired()
{
    for (auto it = sets.begin(); it != sets.end();)
        it = it->second.set.expired() && ! it->second.building.valid() ? sets.erase (it) : std::next (it);
}
} // namespace

// Sets of different keys build at the same time, one thread each; instances
// prepared together wait for the first to build a set rather than build it
// twice.
SetPointer acquire (const Key& key, const std::function<std::vector<float>()>& makeResponse)
{
    std::unique_lock<std::mutex> lock (mutex);
    forgetExpired();
    auto& entry = sets[key];
    if (auto existing = entry.set.lock())
        return existing;
    if (entry.building.valid())
    {
        const auto building = entry.building;
        lock.unlock();
        return building.get();
    }

    std::promise<SetPointer> promise;
    entry.building = promise.get_future().share();
    lock.unlock();

    SetPointer made;
    try
    {
        const auto response = makeResponse();
        made = std::make_shared<const ResponseSpectra> (response.data(), (int) response.size(), key.headSize);
    }
    catch (...)
    {
        promise.set_exception (std::current_exception());
        const std::lock_guard<std::mutex> relock (mutex);
        sets[key].building = {};
        throw;
    }

    lock.lock();
    sets[key] = {made, {}};
    lock.unlock();
    promise.set_value (made);
    return made;
}

int liveSets()
{
    const std::lock_guard<std::mutex> lock (mutex);
    forgetExpired();
    return (int) sets.size();
}
} // namespace SharedSpectra

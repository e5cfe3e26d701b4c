/*
 * Registers temporary files in a fixed array of slots that a signal handler can walk without
 * locks. add claims a free slot by compare-exchange, copies the path, then marks the slot armed.
 * The handler unlinks only armed slots, then re-raises the signal with the default action. The
 * handler is installed by the first add that gets past the length check.
 */
#include "TemporaryFileCleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace render
{

namespace
{
enum SlotState : int
{
    slotFree,
    slotFilling,
    slotArmed
};

constexpr std::size_t longestPath = 4096;
constexpr int cleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot
{
    std::atomic<int> state{slotFree};
    char path[longestPath];
};

Slot slots[TemporaryFileCleanup::capacity];

static_assert (std::atomic<int>::is_always_lock_free, "the signal handler reads the flags");

extern "C" void removeTemporariesAndDie (int signalNumber);

extern "C" void removeTemporariesAndDie (int signalNumber)
{
    for (auto& slot : slots)
        if (slot.state.load() == slotArmed)
            ::unlink (slot.path);

    // Die of the same signal, so the shell sees the usual status (130 for Ctrl-C).
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

void installHandlerOnce()
{
    static std::once_flag installed;
    std::call_once (installed,
                    []
                    {
                        for (const auto signalNumber : cleanedUpSignals)
                            std::signal (signalNumber, removeTemporariesAndDie);
                    });
}
} // namespace

int TemporaryFileCleanup::add (const std::string& path)
{
    // The path and its terminating null must both fit in the slot's buffer.
    if (path.size() >= longestPath)
        return -1;

    installHandlerOnce();
    for (int index = 0; index < capacity; ++index)
    {
        auto& slot = slots[index];
        auto expected = static_cast<int> (slotFree);
        // The filling state keeps the handler from unlinking a half-copied path and keeps another
        // thread from claiming the same slot.
        if (slot.state.compare_exchange_strong (expected, slotFilling))
        {
            std::memcpy (slot.path, path.c_str(), path.size() + 1);
            slot.state.store (slotArmed);
            return index;
        }
    }
    return -1;
}

void TemporaryFileCleanup::remove (int slot) noexcept
{
    if (slot >= 0 && slot < capacity)
        slots[slot].state.store (slotFree);
}

} // namespace render

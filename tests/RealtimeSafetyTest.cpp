// Counts heap allocations and mutex locks made by the thread that runs
// processBlock. The counting replaces malloc and friends for the whole test
// process (glibc lets an executable interpose them), so allocations through
// new, HeapBlock or any library are all seen.

#include <gtest/gtest.h>

#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "ProcessorSetup.h"

#include <juce_events/juce_events.h>

#include <dlfcn.h>
#include <pthread.h>
#include <random>

// glibc's own allocator entry points. The replacements below forward to them, because calling
// malloc from inside malloc would re-enter the replacement.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
}

namespace
{
// thread_local, so only calls made on the thread that switched counting on are counted.
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int locks = 0;

void noteAllocation()
{
    if (counting)
        ++allocations;
}
} // namespace

extern "C"
{
    // Being defined in the executable, these take the place of the C library's functions for every
    // caller in the process; each one notes the call and then forwards it.
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t n, size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    // The real lock comes from dlsym with RTLD_NEXT, the next definition after this executable.
    // The local static looks it up once, on the first call.
    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        using Lock = int (*) (pthread_mutex_t*);
        static const auto realLock = reinterpret_cast<Lock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        if (counting)
            ++locks;
        return realLock (mutex);
    }
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    constexpr int maxBlock = 512;
    TessalumenAudioProcessor processor;
    // Preparation runs before counting is switched on, so it may allocate freely. No layout is
    // set, so the default stereo buses apply.
    processor.prepareToPlay (44100.0, maxBlock);

    std::mt19937 rng (11);
    // Block sizes include 0 so that empty blocks are exercised too.
    std::uniform_int_distribution<int> blockSize (0, maxBlock), type (0, 6);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f), sample (-1.0f, 1.0f);
    juce::AudioBuffer<float> storage (2, maxBlock);
    juce::MidiBuffer midi;

    int totalAllocations = 0, totalLocks = 0;
    for (int block = 0; block < 3000; ++block)
    {
        // Parameter changes arrive between blocks, from the host's side.
        if (block % 7 == 0)
        {
            processortest::setPlain (processor, ParameterIds::reverbType, (float) type (rng));
            processortest::setPlain (processor, ParameterIds::preDelay, 100.0f * unit (rng));
            processortest::setPlain (processor, ParameterIds::lowCut, 20.0f + 280.0f * unit (rng));
            processortest::setPlain (processor, ParameterIds::filterFreq, 1000.0f + 19000.0f * unit (rng));
            processortest::setPlain (processor, ParameterIds::filterGain, -12.0f + 24.0f * unit (rng));
            processortest::setPlain (processor, ParameterIds::wetDry, 100.0f * unit (rng));
        }

        const auto n = blockSize (rng);
        // The buffer refers to storage's memory and is built before counting starts, so whatever
        // it costs is not counted.
        juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, n);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, sample (rng));

        // Reset for each block; the totals collect them across all 3000 blocks.
        allocations = locks = 0;
        counting = true;
        // Blocks 499, 999 and so on, six times in all, take the bypassed path so it is checked as
        // well.
        if (block % 500 == 499)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        counting = false;
        totalAllocations += allocations;
        totalLocks += locks;
    }
    EXPECT_EQ (totalAllocations, 0);
    EXPECT_EQ (totalLocks, 0);

    // The counters do see what they should.
    counting = true;
    // A control: a 1000-int vector must allocate and a ScopedLock must lock, showing the hooks are
    // live. Without it, a zero count above could mean the replacements were never called.
    std::vector<int> probe (1000);
    juce::CriticalSection section;
    {
        const juce::ScopedLock lock (section);
    }
    counting = false;
    EXPECT_GT (allocations, 0);
    EXPECT_GT (locks, 0);
}

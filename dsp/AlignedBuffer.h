#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// A zeroed float array on a 64-byte boundary: vector loads never split a
// cache line, and FFTW sees the same alignment for every array it is handed,
// which its shared plans require.
class AlignedBuffer
{
public:
    static constexpr size_t alignment = 64;

    AlignedBuffer() = default;
    explicit AlignedBuffer (size_t numFloats) { allocate (numFloats); }

    // Replaces the contents with numFloats zeros.
    void allocate (size_t numFloats)
    {
        const auto bytes = (numFloats * sizeof (float) + alignment - 1) / alignment * alignment;
        void* memory = nullptr;
        if (bytes != 0 && posix_memalign (&memory, alignment, bytes) != 0)
            throw std::bad_alloc();
        if (memory != nullptr)
            std::memset (memory, 0, bytes);
        storage.reset (static_cast<float*> (memory));
        length = numFloats;
    }

    float* data() noexcept { return storage.get(); }
    const float* data() const noexcept { return storage.get(); }
    size_t size() const noexcept { return length; }

private:
    struct Free
    {
        void operator() (float* p) const noexcept { std::free (p); }
    };
    std::unique_ptr<float[], Free> storage;
    size_t length = 0;
};

#pragma once

#include <pluginterfaces/base/funknownimpl.h>
#include <pluginterfaces/base/ibstream.h>

#include <cstdint>
#include <span>
#include <vector>

namespace vst3host
{

// An IBStream over bytes held in memory: what the host hands to getState,
// setState, setComponentState and getCompatibilityJSON. Writing past the end
// grows the data, reading past the end reads what is there.
class ByteStream
    : public Steinberg::U::Implements<Steinberg::U::Directly<Steinberg::IBStream, Steinberg::ISizeableStream>>
{
public:
    ByteStream() = default;
    explicit ByteStream (std::span<const std::uint8_t> initialData);

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
                                        Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    const std::vector<std::uint8_t>& bytes() const noexcept { return data; }

private:
    std::vector<std::uint8_t> data;
    std::size_t position = 0;
};

} // namespace vst3host

// libFuzzer target: what tessalumen-render does with an audio file, from the
// file's bytes in a file in memory, opened the way the tool opens files on
// disk (by descriptor): open it and judge
// its header, read all of it block by block as a render does, and send the
// start of it through the output writer and back.
//
// It must never crash, hang or leak, and never allocate by what a header
// claims (-malloc_limit_mb in scripts/fuzz.sh stops any single allocation
// beyond what a small file could need). A file that opens holds what the
// plug-in takes: one or two channels at a rate in range, and audio. Read
// back, the writer's file gives the samples as the encoding keeps them:
// 32-bit float bit for bit, integers rounded and clipped to their grid.

#include <AudioFileReader.h>
#include <AudioFileWriter.h>
#include <RenderError.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int blockFrames = 1024;
constexpr std::size_t roundTripFrames = 4096;

// On stdout: scripts/fuzz.sh closes this target's stderr, where libsndfile's
// MP3 decoder (libmpg123) reports every damaged frame (libFuzzer and the
// sanitizers keep a copy of their own).
[[noreturn]] void fail (const char* what)
{
    std::printf ("AudioFileFuzzer: %s\n", what);
    std::fflush (stdout);
    std::abort();
}

// The output format, chosen by the input's size so that every one gets its turn.
render::OutputFormat outputFormatFor (std::size_t size)
{
    using render::Container;
    using render::SampleEncoding;
    static const render::OutputFormat formats[] = {
        {Container::wav, SampleEncoding::pcm16},    {Container::wav, SampleEncoding::pcm24},
        {Container::wav, SampleEncoding::float32},  {Container::flac, SampleEncoding::pcm16},
        {Container::flac, SampleEncoding::pcm24},   {Container::aiff, SampleEncoding::pcm24},
        {Container::aiff, SampleEncoding::float32},
    };
    return formats[size % std::size (formats)];
}

// What a sample becomes in the encoding, read back as float.
std::uint32_t keptBits (float sample, render::SampleEncoding encoding)
{
    if (encoding == render::SampleEncoding::float32)
        return std::bit_cast<std::uint32_t> (sample);

    // Through an integer, which has no negative zero.
    const auto fullScale = encoding == render::SampleEncoding::pcm16 ? 32768.0 : 8388608.0;
    const auto value =
        std::isnan (sample)
            ? 0
            : static_cast<int> (std::clamp (std::nearbyint (static_cast<double> (sample) * fullScale),
                                            -fullScale, fullScale - 1.0));
    return std::bit_cast<std::uint32_t> (static_cast<float> (value / fullScale));
}

// A file in memory holding the bytes, open for reading at its start.
int memoryFileWith (const std::uint8_t* data, std::size_t size)
{
    const auto descriptor = ::memfd_create ("input", 0);
    if (descriptor < 0)
        fail ("memfd_create failed");
    for (std::size_t done = 0; done < size;)
    {
        const auto written = ::write (descriptor, data + done, size - done);
        if (written <= 0)
            fail ("cannot write the input into memory");
        done += static_cast<std::size_t> (written);
    }
    ::lseek (descriptor, 0, SEEK_SET);
    return descriptor;
}

std::vector<std::vector<float>> readAll (render::AudioFileReader& reader, std::size_t keepFrames,
                                         long long& framesRead)
{
    const auto numChannels = static_cast<std::size_t> (reader.numChannels());
    std::vector<std::vector<float>> kept (numChannels);
    std::vector<std::vector<float>> block (numChannels, std::vector<float> (blockFrames));
    std::vector<float*> pointers;
    for (auto& channel : block)
        pointers.push_back (channel.data());

    framesRead = 0;
    while (const auto count = reader.read (pointers, blockFrames))
    {
        if (count < 0 || count > blockFrames)
            fail ("a read returned more than it was asked for");
        for (std::size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto room = keepFrames - std::min (keepFrames, kept[ch].size());
            const auto taken = std::min (room, static_cast<std::size_t> (count));
            kept[ch].insert (kept[ch].end(), block[ch].begin(),
                             block[ch].begin() + static_cast<long> (taken));
        }
        framesRead += count;
    }
    return kept;
}

// The samples written through the tool's writer into a file in memory, open
// for reading at its start, or nothing when the format refuses them before it
// writes (FLAC at a rate that it cannot name). Once the writer has taken them
// on, nothing may fail.
std::optional<int> writtenThroughTheWriter (const std::vector<std::vector<float>>& samples, double sampleRate,
                                            render::OutputFormat format)
{
    const auto descriptor = ::memfd_create ("written", 0);
    if (descriptor < 0)
        fail ("memfd_create failed");

    const auto numFrames = static_cast<int> (samples.front().size());
    std::unique_ptr<render::AudioFileWriter> writer;
    try
    {
        writer = std::make_unique<render::AudioFileWriter> (
            descriptor, "written", format, static_cast<int> (samples.size()), sampleRate, numFrames);
    }
    catch (const render::RenderError&)
    {
        ::close (descriptor);
        return std::nullopt;
    }

    std::vector<const float*> channels;
    for (const auto& channel : samples)
        channels.push_back (channel.data());
    writer->write (channels, numFrames);
    writer->finish();
    writer.reset();

    ::lseek (descriptor, 0, SEEK_SET);
    return descriptor;
}

void checkTheRoundTrip (const std::vector<std::vector<float>>& samples, double sampleRate,
                        render::OutputFormat format)
{
    const auto written = writtenThroughTheWriter (samples, sampleRate, format);
    if (! written)
        return;

    auto reader = render::AudioFileReader::openDescriptor (*written, "written");
    if (reader.numChannels() != static_cast<int> (samples.size()) ||
        std::lround (reader.sampleRate()) != std::lround (sampleRate))
        fail ("the written file has another layout");

    long long framesRead = 0;
    const auto readBack = readAll (reader, roundTripFrames, framesRead);
    if (framesRead != static_cast<long long> (samples.front().size()))
        fail ("the written file has another length");
    for (std::size_t ch = 0; ch < samples.size(); ++ch)
        for (std::size_t i = 0; i < samples[ch].size(); ++i)
            if (std::bit_cast<std::uint32_t> (readBack[ch][i]) != keptBits (samples[ch][i], format.encoding))
            {
                std::printf ("AudioFileFuzzer: channel %zu, frame %zu: %a went in, %a came back (%s, %s)\n",
                             ch, i, static_cast<double> (samples[ch][i]),
                             static_cast<double> (readBack[ch][i]), render::describe (format.container),
                             render::describe (format.encoding));
                fail ("a sample changed on its way through the writer");
            }
}
} // namespace

// libFuzzer's entry point, which it declares nowhere for us.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::optional<render::AudioFileReader> reader;
    std::vector<std::vector<float>> start;
    long long framesRead = 0;
    try
    {
        reader.emplace (render::AudioFileReader::openDescriptor (memoryFileWith (data, size), "input"));
        start = readAll (*reader, roundTripFrames, framesRead);
    }
    catch (const render::RenderError&)
    {
        return 0; // refused with a message, as the tool would
    }

    if (reader->numChannels() < 1 || reader->numChannels() > 2)
        fail ("a file with more channels than the plug-in takes was opened");
    if (reader->sampleRate() < render::AudioFileReader::lowestSampleRate ||
        reader->sampleRate() > render::AudioFileReader::highestSampleRate)
        fail ("a file at a rate outside the range was opened");
    if (framesRead == 0)
        fail ("a file without audio was read without a word");

    checkTheRoundTrip (start, reader->sampleRate(), outputFormatFor (size));
    return 0;
}

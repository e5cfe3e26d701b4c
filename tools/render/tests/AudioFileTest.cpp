#include "SndfileFiles.h"
#include "ToolTestSupport.h"

#include <AudioFileReader.h>
#include <AudioFileWriter.h>
#include <DecodedAudio.h>
#include <RenderError.h>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace tooltest;

namespace
{
// Writes the signal through the tool's writer into a new file, expecting that many frames.
void writeThroughTheTool (const std::filesystem::path& path, render::OutputFormat format,
                          const vst3host::AudioBuffer& signal, long long expectedFrames)
{
    const auto descriptor = ::open (path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE (descriptor, 0);
    {
        render::AudioFileWriter writer (descriptor, path, format, signal.numChannels(), 48000.0,
                                        expectedFrames);
        std::vector<const float*> channels;
        for (int ch = 0; ch < signal.numChannels(); ++ch)
            channels.push_back (signal.channel (ch).data());
        writer.write (channels, signal.numSamples());
        writer.finish();
    }
    ::close (descriptor);
}

// A file in memory holding the bytes, open for reading at its start.
int memoryFileWith (const std::vector<std::uint8_t>& bytes)
{
    const auto descriptor = ::memfd_create ("take", 0);
    EXPECT_GE (descriptor, 0);
    EXPECT_EQ (::write (descriptor, bytes.data(), bytes.size()), static_cast<ssize_t> (bytes.size()));
    ::lseek (descriptor, 0, SEEK_SET);
    return descriptor;
}

// Reads a whole file in odd-sized blocks, so that reads end mid-way through a codec's own frames.
vst3host::AudioBuffer readThroughTheTool (render::AudioFileReader reader)
{
    const auto decoded = render::readAll (reader, 333);
    vst3host::AudioBuffer all (decoded.numChannels(), static_cast<int> (decoded.numFrames()));
    for (int ch = 0; ch < all.numChannels(); ++ch)
        std::ranges::copy (decoded.channels[static_cast<std::size_t> (ch)], all.channel (ch).begin());
    return all;
}
} // namespace

// The container follows the length expected: a WAV that would pass the
// 4 GiB of its 32-bit sizes is RF64 from the start, one that would not stays
// plain WAV; either holds the samples exactly.
TEST (AudioFileWriter, AWavThatWouldPassFourGigabytesIsRf64)
{
    TemporaryFolder folder;
    const auto signal = testSignal (2, 1000, 48000.0, 5);

    // 24-bit stereo takes 6 bytes a frame: 700 million frames fit in 4 GiB, 800 million do not.
    for (const auto& [expectedFrames, container] :
         {std::pair{1000LL, SF_FORMAT_WAV}, std::pair{700'000'000LL, SF_FORMAT_WAV},
          std::pair{800'000'000LL, SF_FORMAT_RF64}})
    {
        writeThroughTheTool (folder / "out.wav", {render::Container::wav, render::SampleEncoding::pcm24},
                             signal, expectedFrames);

        const auto written = readWithLibsndfile (folder / "out.wav");
        EXPECT_EQ (written.format, container | SF_FORMAT_PCM_24) << expectedFrames;
        ASSERT_EQ (written.samples.numSamples(), 1000);
        const auto expected = quantised (signal, 24);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_TRUE (std::ranges::equal (written.samples.channel (ch), expected.channel (ch)))
                << expectedFrames;
    }
}

// AIFF has no 64-bit form: an output that would pass 4 GiB is refused before a byte is written.
TEST (AudioFileWriter, RefusesAnAiffThatWouldPassFourGigabytes)
{
    TemporaryFolder folder;
    const auto path = folder / "big.aiff";
    const auto descriptor = ::open (path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    try
    {
        render::AudioFileWriter writer (descriptor, path,
                                        {render::Container::aiff, render::SampleEncoding::float32}, 2,
                                        48000.0, 600'000'000LL);
        FAIL() << "an AIFF file of 4.8 GB was accepted";
    }
    catch (const render::RenderError& error)
    {
        EXPECT_NE (std::string (error.what()).find ("big.aiff' would be larger than the 4 GiB"),
                   std::string::npos)
            << error.what();
    }
    ::close (descriptor);
    EXPECT_EQ (std::filesystem::file_size (path), 0u);
}

// A file in memory, opened by its descriptor (the fuzz target's way in),
// reads as the same file on disk does, and its messages name it by the name given.
TEST (AudioFileReader, ReadsAFileInMemoryAsOnDisk)
{
    TemporaryFolder folder;
    const auto signal = testSignal (2, 5000, 44100.0, 9);
    writeWithLibsndfile (folder / "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 44100, signal);
    const auto bytes = readBytes (folder / "in.flac");

    const auto fromDisk = readThroughTheTool (render::AudioFileReader::open (folder / "in.flac"));
    const auto fromMemory =
        readThroughTheTool (render::AudioFileReader::openDescriptor (memoryFileWith (bytes), "take 1"));
    const auto expected = quantised (signal, 24);
    ASSERT_EQ (fromMemory.numSamples(), 5000);
    ASSERT_EQ (fromDisk.numSamples(), 5000);
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_TRUE (std::ranges::equal (fromMemory.channel (ch), expected.channel (ch))) << ch;
        EXPECT_TRUE (std::ranges::equal (fromDisk.channel (ch), expected.channel (ch))) << ch;
    }

    const std::vector<std::uint8_t> text{'n', 'o', 'i', 's', 'e'};
    try
    {
        render::AudioFileReader::openDescriptor (memoryFileWith (text), "take 2");
        FAIL() << "five bytes of text were taken for audio";
    }
    catch (const render::RenderError& error)
    {
        EXPECT_EQ (std::string (error.what()).rfind ("'take 2' is not an audio file", 0), 0u) << error.what();
    }
}

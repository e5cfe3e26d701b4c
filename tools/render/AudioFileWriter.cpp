#include "AudioFileWriter.h"

#include "QuotedPath.h"
#include "RenderError.h"
#include "SndfileSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace render
{

namespace
{
// What is left of the 4 GiB that the 32-bit sizes of WAV and AIFF count, once the header is in.
constexpr long long largestDataOf32BitFile = (1LL << 32) - 4096;

int bytesPerSample (SampleEncoding encoding)
{
    switch (encoding)
    {
        case SampleEncoding::pcm16:
            return 2;
        case SampleEncoding::pcm24:
            return 3;
        case SampleEncoding::float32:
            return 4;
    }
    return 4;
}

// Whether a FLAC stream can carry the rate. libsndfile writes streams that any
// decoder can start anywhere, whose frame headers name the rate in whole kHz
// up to 255 kHz, in Hz up to 65535 or in tens of Hz up to 655350 Hz.
bool flacCanNameRate (int rate)
{
    return (rate % 1000 == 0 && rate / 1000 <= 255) || rate <= 65535 ||
           (rate % 10 == 0 && rate / 10 <= 65535);
}

int sndfileFormat (OutputFormat format, bool rf64)
{
    const auto subtype =
        format.encoding == SampleEncoding::pcm16
            ? SF_FORMAT_PCM_16
            : (format.encoding == SampleEncoding::pcm24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    switch (format.container)
    {
        case Container::wav:
            return (rf64 ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | subtype;
        case Container::flac:
            return SF_FORMAT_FLAC | subtype;
        case Container::aiff:
            return SF_FORMAT_AIFF | subtype;
    }
    return 0;
}
} // namespace

AudioFileWriter::AudioFileWriter (int descriptor, const std::filesystem::path& outputName,
                                  OutputFormat outputFormat, int channels, double sampleRate,
                                  long long expectedFrames)
    : name (quoted (outputName))
    , format (outputFormat)
    , numChannels (channels)
{
    const auto frameBytes = static_cast<long long> (numChannels * bytesPerSample (format.encoding));
    const auto fitsIn32BitSizes = expectedFrames <= largestDataOf32BitFile / frameBytes;
    if (format.container == Container::aiff && ! fitsIn32BitSizes)
        throw RenderError (name +
                           " would be larger than the 4 GiB that an AIFF file can hold: write .wav or .flac");
    const auto rf64 = format.container == Container::wav && ! fitsIn32BitSizes;
    const auto sizeIs32Bits =
        format.container == Container::aiff || (format.container == Container::wav && ! rf64);
    mostFrames = sizeIs32Bits ? largestDataOf32BitFile / frameBytes : std::numeric_limits<long long>::max();

    SF_INFO info{};
    info.samplerate = static_cast<int> (std::lround (sampleRate));
    if (format.container == Container::flac && ! flacCanNameRate (info.samplerate))
        throw RenderError (name + " cannot be FLAC at " + std::to_string (info.samplerate) +
                           " Hz, a rate that FLAC streams cannot name: write .wav or .aiff");
    info.channels = numChannels;
    info.format = sndfileFormat (format, rf64);

    {
        const std::lock_guard<std::mutex> lock (sndfileOpenMutex());
        file = sf_open_fd (descriptor, SFM_WRITE, &info, SF_FALSE);
        if (file == nullptr)
            throw RenderError ("cannot write " + name + ": " + sndfileMessage (sf_strerror (nullptr)));
    }

    // libsndfile gives float files a PEAK chunk with the time of writing, so
    // that the same render would never give the same bytes twice. WAV goes
    // without it. AIFF-C keeps it: its header, written as the file opens and
    // rewritten without the chunk, would corrupt an output shorter than that chunk.
    if (format.container == Container::wav)
        sf_command (file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioFileWriter::~AudioFileWriter()
{
    if (file != nullptr)
        sf_close (file);
}

void AudioFileWriter::write (std::span<const float* const> channels, int numFrames)
{
    if (frames + numFrames > mostFrames)
        throw RenderError (name + " would be larger than the 4 GiB that a " + describe (format.container) +
                           " file can hold");

    const auto count = static_cast<std::size_t> (numFrames) * static_cast<std::size_t> (numChannels);
    sf_count_t written = 0;

    if (format.encoding == SampleEncoding::float32)
    {
        floats.resize (count);
        for (int i = 0; i < numFrames; ++i)
            for (int ch = 0; ch < numChannels; ++ch)
                floats[static_cast<std::size_t> (i * numChannels + ch)] =
                    channels[static_cast<std::size_t> (ch)][i];
        written = sf_writef_float (file, floats.data(), numFrames);
    }
    else
    {
        integers.resize (count);
        for (int i = 0; i < numFrames; ++i)
            for (int ch = 0; ch < numChannels; ++ch)
                integers[static_cast<std::size_t> (i * numChannels + ch)] =
                    quantise (channels[static_cast<std::size_t> (ch)][i]);
        written = sf_writef_int (file, integers.data(), numFrames);
    }

    if (written != numFrames)
        throw RenderError ("cannot write " + name + ": " + sndfileMessage (sf_strerror (file)));
    frames += numFrames;
}

std::int32_t AudioFileWriter::quantise (float sample)
{
    const auto bits = format.encoding == SampleEncoding::pcm16 ? 16 : 24;
    const auto fullScale = std::ldexp (1.0, bits - 1);
    auto value = std::nearbyint (static_cast<double> (sample) * fullScale);

    if (value > fullScale - 1.0 || value < -fullScale || std::isnan (value))
    {
        ++clipped;
        value = std::isnan (value) ? 0.0 : std::clamp (value, -fullScale, fullScale - 1.0);
    }

    // libsndfile takes integers at 32-bit full scale and keeps their top bits.
    return static_cast<std::int32_t> (value * std::ldexp (1.0, 32 - bits));
}

void AudioFileWriter::finish()
{
    if (const auto error = sf_close (std::exchange (file, nullptr)); error != 0)
        throw RenderError ("cannot write " + name + ": " + sndfileMessage (sf_error_number (error)));
}

} // namespace render

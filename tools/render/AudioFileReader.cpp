#include "AudioFileReader.h"

#include "FileBytes.h"
#include "QuotedPath.h"
#include "RenderError.h"
#include "SndfileSupport.h"

#include <sndfile.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace render
{

struct AudioFileReader::Source
{
    Source() = default;
    Source (const Source&) = delete;
    Source& operator= (const Source&) = delete;

    ~Source()
    {
        if (file != nullptr)
            sf_close (file);
        if (descriptor >= 0)
            ::close (descriptor);
    }

    std::string name;    // quoted, for messages
    int descriptor = -1; // closed once libsndfile has let go of it
    SNDFILE* file = nullptr;
    SF_INFO info{};
    long long fileBytes = 0;
    std::vector<float> interleaved;
    long long framesRead = 0;
};

namespace
{
RenderError sampleRateRefusal (const std::string& name, long long rate)
{
    return RenderError (name + " has a sample rate of " + std::to_string (rate) + " Hz: the plug-in takes " +
                        std::to_string (AudioFileReader::lowestSampleRate) + " to " +
                        std::to_string (AudioFileReader::highestSampleRate) + " Hz");
}

// The rate that a header gave, from the summary that libsndfile logs once it
// has parsed one (" Sample rate :   2147483648"). libsndfile refuses a rate
// that does not fit its signed int before the tool can see it, and the log
// is then the one place that still tells what the header said.
std::optional<long long> loggedSampleRate()
{
    char log[16384] = {};
    sf_command (nullptr, SFC_GET_LOG_INFO, log, sizeof log - 1);
    const std::string text (log);
    const auto label = text.rfind (" Sample rate :");
    if (label == std::string::npos)
        return std::nullopt;

    const auto* start = text.c_str() + label + std::strlen (" Sample rate :");
    char* end = nullptr;
    const auto value = std::strtoll (start, &end, 10);
    if (end == start)
        return std::nullopt;

    // The header holds an unsigned 32-bit field, which libsndfile shows as signed.
    return static_cast<long long> (static_cast<std::uint32_t> (value));
}

// Why libsndfile could not open the file; called with the open lock held.
RenderError openFailure (const std::string& name)
{
    const auto code = sf_error (nullptr);
    const auto reason = sndfileMessage (sf_strerror (nullptr));

    if (const auto rate = loggedSampleRate();
        rate && (*rate < AudioFileReader::lowestSampleRate || *rate > AudioFileReader::highestSampleRate))
        return sampleRateRefusal (name, *rate);

    if (code == SF_ERR_UNRECOGNISED_FORMAT)
        return RenderError (name +
                            " is not an audio file that the tool reads (WAV, RF64, W64, AIFF, FLAC, Ogg, "
                            "MP3, CAF and the other formats of libsndfile)");
    return RenderError (name + " is damaged or in an encoding that cannot be read: " + reason);
}
} // namespace

AudioFileReader AudioFileReader::open (const std::filesystem::path& path)
{
    checkReadableFile (path);
    const auto descriptor = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw RenderError ("cannot read " + quoted (path) + ": " + std::strerror (errno));
    return openDescriptor (descriptor, path.string());
}

AudioFileReader AudioFileReader::openDescriptor (int descriptor, const std::string& name)
{
    auto source = std::make_unique<Source>();
    source->name = quoted (std::filesystem::path (name));
    source->descriptor = descriptor;
    struct stat fileStatus
    {
    };
    if (::fstat (descriptor, &fileStatus) == 0)
        source->fileBytes = fileStatus.st_size;

    const std::lock_guard<std::mutex> lock (sndfileOpenMutex());
    source->file = sf_open_fd (descriptor, SFM_READ, &source->info, SF_FALSE);
    if (source->file == nullptr)
        throw openFailure (source->name);
    return AudioFileReader (std::move (source));
}

AudioFileReader::AudioFileReader (std::unique_ptr<Source> opened)
    : source (std::move (opened))
{
    const auto& info = source->info;
    if (info.channels > 2)
        throw RenderError (source->name + " has " + std::to_string (info.channels) +
                           " channels: the plug-in takes mono or stereo");
    if (info.samplerate < lowestSampleRate || info.samplerate > highestSampleRate)
        throw sampleRateRefusal (source->name, info.samplerate);
    if (info.frames <= 0)
        throw RenderError (source->name + " holds no audio");
}

AudioFileReader::AudioFileReader (AudioFileReader&&) noexcept = default;
AudioFileReader& AudioFileReader::operator= (AudioFileReader&&) noexcept = default;
AudioFileReader::~AudioFileReader() = default;

int AudioFileReader::numChannels() const noexcept
{
    return source->info.channels;
}

double AudioFileReader::sampleRate() const noexcept
{
    return source->info.samplerate;
}

std::optional<long long> AudioFileReader::framesInHeader() const noexcept
{
    // libsndfile gives the largest count when it cannot tell the length, and
    // passes on what a compressed format's header claims. A claim beyond what
    // the file's bytes could decode to (no codec packs more samples into a
    // byte than this; FLAC's digital silence comes to some 6500) is damage.
    constexpr long long mostSamplesPerByte = 65536;
    const auto& s = *source;
    if (s.info.frames == SF_COUNT_MAX || s.info.frames / mostSamplesPerByte > s.fileBytes / s.info.channels)
        return std::nullopt;
    return s.info.frames;
}

int AudioFileReader::read (std::span<float* const> channels, int numFrames)
{
    auto& s = *source;
    const auto numChannels = static_cast<std::size_t> (s.info.channels);
    if (numFrames <= 0 || channels.size() != numChannels)
        return 0;

    s.interleaved.resize (static_cast<std::size_t> (numFrames) * numChannels);
    const auto framesRead = static_cast<int> (sf_readf_float (s.file, s.interleaved.data(), numFrames));
    if (framesRead < numFrames && sf_error (s.file) != SF_ERR_NO_ERROR)
        throw RenderError (s.name + " is damaged: " + sndfileMessage (sf_strerror (s.file)));
    if (framesRead == 0 && s.framesRead == 0)
        throw RenderError (s.name + " holds no audio");

    for (std::size_t ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < framesRead; ++i)
            channels[ch][i] = s.interleaved[static_cast<std::size_t> (i) * numChannels + ch];

    s.framesRead += framesRead;
    return framesRead;
}

} // namespace render

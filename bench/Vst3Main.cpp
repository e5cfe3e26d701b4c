// CPU of the plug-in the way a host runs it: the built VST3 bundle, loaded by
// our host and called through IAudioProcessor::process block by block, with
// the host's buffers and parameter queues. Against zita-convolver on the
// same response and blocks, in the same run, at 64 to 1024 samples.
//
//   tessalumen_vst3_bench

#include "Measure.h"
#include "ZitaConvolver.h"

#include <HostTestSupport.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double secondsPerRun = 8.0;
constexpr int repetitions = 5;
constexpr int basilica = 1;

// The room's samples as the file holds them: a 48 kHz mono 24-bit WAV whose
// data chunk starts at byte 690. Its level does not matter to the cost.
std::vector<float> roomSamples (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), {});
    std::vector<float> samples;
    for (size_t i = 690; i + 3 <= bytes.size(); i += 3)
    {
        const auto value = (int) ((unsigned) bytes[i] << 8 | (unsigned) bytes[i + 1] << 16 |
                                  (unsigned) bytes[i + 2] << 24) >>
                           8;
        samples.push_back ((float) value / 8388608.0f);
    }
    while (! samples.empty() && samples.back() == 0.0f)
        samples.pop_back();
    return samples;
}

// CPU ms per second of audio, the median of the runs after a first one that warms up.
template <typename Process>
double cpuMsPerSecond (const std::vector<float>& signal, int blockSize, Process&& process)
{
    vst3host::AudioBuffer buffer (2, blockSize);
    std::vector<double> runs;
    for (int run = 0; run <= repetitions; ++run)
    {
        const auto start = processCpuSeconds();
        for (size_t at = 0; at + (size_t) blockSize <= signal.size(); at += (size_t) blockSize)
        {
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (signal.data() + at, blockSize, buffer.channel (ch).begin());
            process (buffer);
        }
        if (run > 0)
            runs.push_back (1000.0 * (processCpuSeconds() - start) / secondsPerRun);
    }
    return percentile (runs, 0.5);
}
} // namespace

int main()
{
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate));
    const auto response = roomSamples (std::string (TESSALUMEN_RESOURCE_DIR) + "/impulse2.wav");
    const auto module = vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH);

    std::printf (
        "Through the VST3 interface (our host calling process), Basilica (%.2f s), 48 kHz stereo;\n"
        "CPU ms per second of audio, the median of %d runs of %.0f s, zita-convolver in the same run\n",
        (double) response.size() / sampleRate, repetitions, secondsPerRun);
    std::printf ("%6s %10s %10s %7s\n", "block", "VST3", "zita", "ratio");
    for (const int blockSize : {64, 128, 256, 512, 1024})
    {
        vst3host::PluginInstance plugin (module);
        plugin.setBusArrangements (Steinberg::Vst::SpeakerArr::kStereo, Steinberg::Vst::SpeakerArr::kStereo);
        plugin.startProcessing (sampleRate, blockSize);
        vst3host::ParameterChanges room;
        room.add (hosttest::parameterNumber ("reverbType"), 0, basilica / 6.0);
        vst3host::AudioBuffer output (2, blockSize);
        bool first = true;
        const auto plugin_ =
            cpuMsPerSecond (signal, blockSize,
                            [&] (vst3host::AudioBuffer& input)
                            {
                                plugin.process (input, output, blockSize, first ? &room : nullptr);
                                first = false;
                            });

        ZitaConvolver zita (response, blockSize);
        const auto zita_ =
            cpuMsPerSecond (signal, blockSize,
                            [&] (vst3host::AudioBuffer& input)
                            { zita.process (input.channel (0).data(), input.channel (1).data()); });
        std::printf ("%6d %10.2f %10.2f %7.2f\n", blockSize, plugin_, zita_, plugin_ / zita_);
    }
    return 0;
}

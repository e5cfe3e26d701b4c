#include "HostTestSupport.h"

#include <cmath>
#include <numbers>
#include <thread>

namespace hosttest
{

std::shared_ptr<vst3host::PluginModule> bundle()
{
    static const auto loaded = vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH);
    return loaded;
}

Steinberg::Vst::ParamID parameterNumber (std::string_view id)
{
    std::uint32_t h = 0;
    for (const auto c : id)
        h = 31 * h + static_cast<unsigned char> (c);
    return h & 0x7FFFFFFF;
}

vst3host::AudioBuffer testSignal (int numChannels, int numSamples, unsigned seed)
{
    vst3host::AudioBuffer signal (numChannels, numSamples);
    auto state = seed;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto frequency = 220.0 * (c + 1);
        auto samples = signal.channel (c);

        for (int i = 0; i < numSamples; ++i)
        {
            state = state * 1664525u + 1013904223u;
            const auto noise = static_cast<double> (state >> 8) / static_cast<double> (1u << 24) - 0.5;
            const auto tone = std::sin (2.0 * std::numbers::pi * frequency * i / 48000.0);
            samples[static_cast<std::size_t> (i)] = static_cast<float> (0.4 * tone + 0.1 * noise);
        }
    }

    return signal;
}

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    return true;
}

} // namespace hosttest

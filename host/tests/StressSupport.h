#pragma once

#include <AudioBuffer.h>
#include <ParameterChanges.h>
#include <PluginInstance.h>

#include <pluginterfaces/vst/vsttypes.h>

#include <array>
#include <random>
#include <string>

namespace stresstest
{

// The seed of this run: TESSALUMEN_STRESS_SEED when set ("random" for a fresh
// one), otherwise a fixed one. It is printed once, so a failure can be repeated.
unsigned seed();

// How much longer than the CI run to go on: TESSALUMEN_STRESS_SCALE (1 when unset).
int scale();

// Sample rates and block-size maxima that hosts use, from the smallest to the largest.
inline constexpr std::array<double, 7> sampleRates{22050.0, 44100.0,  48000.0, 88200.0,
                                                   96000.0, 176400.0, 192000.0};
inline constexpr std::array<int, 7> maxBlockSizes{1, 32, 64, 256, 441, 1024, 4096};

// The seven host parameters: the six of the effect, then the wrapper's bypass.
std::array<Steinberg::Vst::ParamID, 7> hostParameters();

// One host session: random blocks of random sizes (0 up to beyond the prepared
// maximum), noise with random level, and parameter changes of all seven host
// parameters at random sample offsets. Every output sample is checked to be finite.
class RandomHost
{
public:
    RandomHost (vst3host::PluginInstance& plugin, std::mt19937& random, int channels);

    // Sets up, activates and starts processing; the instance must be inactive.
    void start (double sampleRate, int maxBlockSize);
    void stop();

    // Runs random blocks; returns a description of the first failure, or empty.
    std::string runBlocks (int count);

    // Turns bypass off, then feeds silence for the reported tail plus a
    // margin; returns the peak of the last tenth of a second of output.
    float peakAfterTail();

    double sampleRate() const noexcept { return rate; }
    int maxBlockSize() const noexcept { return maxBlock; }

private:
    void addRandomChanges (int numSamples);
    void fillInput (int numSamples);

    vst3host::PluginInstance& plugin;
    std::mt19937& random;
    int channels;
    double rate = 48000.0;
    int maxBlock = 512;
    vst3host::AudioBuffer input, output;
    vst3host::ParameterChanges changes{8, 8};
};

// The first channel and sample whose value is not finite, as text; empty when all are.
std::string firstNonFinite (const vst3host::AudioBuffer& buffer, int numSamples);

} // namespace stresstest

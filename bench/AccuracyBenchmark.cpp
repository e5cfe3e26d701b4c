/*
 * Measures how far ImpulseResponseBank's block-by-block output strays from a convolution computed
 * directly in double precision, for the Basilica response at 48 kHz. run builds one noise burst
 * with enough silence after it for the full ring-out, and computes the reference once. It then
 * feeds that input through a fresh bank for each block-size case and stores the largest error
 * relative to the reference's peak in the file-level results. printSummary only prints what run
 * stored, so it must come after run.
 */
#include "AccuracyBenchmark.h"

#include "ImpulseResponseBank.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
struct Case
{
    std::string name;
    int maximumBlock;
    // Call lengths are taken in turn, with k modulo the size wrapping back to the first, so the
    // list must not be empty.
    std::vector<int> blocks; // cycled
};

struct Result
{
    std::string name;
    double errorOverPeak;
};
// Holds one entry per case, in the order of cases.
std::vector<Result> results;

constexpr int basilica = 1;
constexpr size_t burstLength = 1000;
} // namespace

namespace AccuracyBenchmark
{
// A burst of noise and the whole ring-out after it, in both channels: the
// direct sum over the burst is cheap even for the longest response.
void run()
{
    const auto response = ImpulseResponseBank::responseAt (basilica, 48000.0);
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    // The burst plus response.size() zeros holds the whole convolution, which is burstLength +
    // response.size() - 1 samples long.
    std::vector<float> input (response.size() + burstLength, 0.0f);
    for (size_t i = 0; i < burstLength; ++i)
        input[i] = uniform (rng);

    std::vector<double> expected (input.size());
    for (size_t n = 0; n < input.size(); ++n)
        for (size_t k = n < response.size() ? 0 : n - response.size() + 1; k <= n && k < burstLength; ++k)
            expected[n] += (double) input[k] * response[n - k];

    const Case cases[] = {
        {"1", 1, {1}},          {"7", 7, {7}},
        {"32", 32, {32}},       {"64", 64, {64}},
        {"4096", 4096, {4096}}, {"changing (max 512)", 512, {512, 1, 100, 37, 512, 255, 3, 128}}};
    for (const auto& c : cases)
    {
        ImpulseResponseBank bank;
        bank.prepare ({48000.0, (juce::uint32) c.maximumBlock, 2});
        juce::AudioBuffer<float> buffer (2, c.maximumBlock);
        double error = 0.0, peak = 0.0;
        size_t start = 0;
        for (size_t k = 0; start < input.size(); ++k)
        {
            // The last call is cut to what remains, so it can be shorter than any listed size.
            const auto n = (int) std::min ((size_t) c.blocks[k % c.blocks.size()], input.size() - start);
            // Wraps the first n samples of buffer's channels without allocating. Every listed size
            // is at most maximumBlock, so n fits.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, n);
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (input.data() + start, n, block.getWritePointer (ch));
            bank.process (block, basilica);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    error =
                        std::max (error, std::abs (block.getSample (ch, i) - expected[start + (size_t) i]));
                    peak = std::max (peak, std::abs (expected[start + (size_t) i]));
                }
            start += (size_t) n;
        }
        // Both the error and the peak are taken over both channels, which carry the same input and
        // share one reference.
        results.push_back ({c.name, error / peak});
    }
}

void printSummary()
{
    std::printf (
        "\nBasilica (the longest room) at 48 kHz against a direct double-precision convolution: largest error"
        " over the output's peak\n");
    for (const auto& r : results)
        std::printf ("  blocks of %-20s %.2e\n", r.name.c_str(), r.errorOverPeak);
}
} // namespace AccuracyBenchmark

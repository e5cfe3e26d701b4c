#include <gtest/gtest.h>

#include "DirectConvolution.h"
#include "NoiseSignal.h"
#include "PartitionedConvolver.h"

#include <cmath>
#include <random>

namespace
{
// A decaying noise response, long enough that every plan below reaches
// segments of long partitions behind its head.
std::vector<float> decayingNoise (int length, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> normal (0.0f, 0.05f);
    std::vector<float> h ((size_t) length);
    for (int i = 0; i < length; ++i)
        h[(size_t) i] = normal (rng) * std::exp (-5.0f * (float) i / (float) length);
    return h;
}

struct Engine
{
    Engine (const std::vector<float>& response, int headSize)
        : spectra (response.data(), (int) response.size(), headSize)
    {
        PartitionedConvolver::Capacity capacity;
        capacity.include (spectra);
        convolver.prepare (capacity);
        convolver.setResponse (&spectra);
    }

    // Runs the channels through in blocks of the given sizes, cycled.
    std::vector<std::vector<float>> run (std::vector<std::vector<float>> channels,
                                         const std::vector<int>& blocks)
    {
        const auto length = channels[0].size();
        size_t start = 0;
        for (size_t k = 0; start < length; ++k)
        {
            const auto n = std::min ((size_t) blocks[k % blocks.size()], length - start);
            float* pointers[2] = {};
            for (size_t c = 0; c < channels.size(); ++c)
                pointers[c] = channels[c].data() + start;
            convolver.process (pointers, (int) channels.size(), (int) n);
            start += n;
        }
        return channels;
    }

    ResponseSpectra spectra;
    PartitionedConvolver convolver;
};

struct BlockCase
{
    const char* name;
    int headSize;
    std::vector<int> blocks;
    int numChannels;
    int responseLength = 12000;
};

void PrintTo (const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

const BlockCase blockCases[] = {
    {"SingleSamples", 32, {1}, 2},
    {"SevenSamples", 32, {7}, 2},
    {"ThirtyTwo", 32, {32}, 2},
    {"SixtyFour", 64, {64}, 2},
    {"SixtyFourMono", 64, {64}, 1},
    {"LongBlocksOfAShorterHead", 1024, {4096}, 2, 60000},
    {"ChangingSizes", 256, {256, 1, 100, 37, 256, 255, 3, 128}, 2},
};

class ConvolverBlocks : public ::testing::TestWithParam<BlockCase>
{
};

std::string caseName (const ::testing::TestParamInfo<BlockCase>& info)
{
    return info.param.name;
}
} // namespace

// Whatever the blocks, the output is the convolution of the input with the
// response, sample for sample, within single-precision rounding.
TEST_P (ConvolverBlocks, MatchesADirectConvolution)
{
    const auto& c = GetParam();
    const auto response = decayingNoise (c.responseLength, 1);
    Engine engine (response, c.headSize);
    ASSERT_GE (engine.spectra.plan().segments().size(), 2u);

    std::vector<std::vector<float>> input;
    for (int ch = 0; ch < c.numChannels; ++ch)
        input.push_back (noiseSamples (20000, 10 + (unsigned) ch, 1.0f));
    const auto output = engine.run (input, c.blocks);

    for (int ch = 0; ch < c.numChannels; ++ch)
        EXPECT_LT (errorOverPeak (output[(size_t) ch], directConvolution (input[(size_t) ch], response)),
                   1e-6)
            << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P (Blocks, ConvolverBlocks, ::testing::ValuesIn (blockCases), caseName);

// After a reset, or a switch to another response, the output is the new
// response's convolution of what came after, with nothing of what came before.
TEST (PartitionedConvolver, StartsAfreshAfterResetAndSwitch)
{
    const auto first = decayingNoise (9000, 2);
    const auto second = decayingNoise (5000, 3);
    ResponseSpectra firstSpectra (first.data(), (int) first.size(), 64);
    ResponseSpectra secondSpectra (second.data(), (int) second.size(), 64);
    PartitionedConvolver::Capacity capacity;
    capacity.include (firstSpectra);
    capacity.include (secondSpectra);

    PartitionedConvolver convolver;
    convolver.prepare (capacity);
    const auto runOn = [&convolver] (std::vector<float> x)
    {
        for (size_t start = 0; start < x.size(); start += 64)
        {
            float* pointer = x.data() + start;
            convolver.process (&pointer, 1, (int) std::min<size_t> (64, x.size() - start));
        }
        return x;
    };

    const auto before = noiseSamples (12000, 4, 1.0f);
    const auto after = noiseSamples (12000, 5, 1.0f);
    for (auto* spectra : {&firstSpectra, &secondSpectra})
    {
        convolver.setResponse (&firstSpectra);
        runOn (before);
        if (spectra == &firstSpectra)
            convolver.reset();
        else
            convolver.setResponse (&secondSpectra);
        const auto& response = spectra == &firstSpectra ? first : second;
        EXPECT_LT (errorOverPeak (runOn (after), directConvolution (after, response)), 1e-6);
    }
}

// A convolver handed one channel, or none, treats the missing ones as silence.
TEST (PartitionedConvolver, MissingChannelsHearSilence)
{
    const auto response = decayingNoise (3000, 6);
    Engine stereo (response, 64);
    const auto input = noiseSamples (6000, 7, 1.0f);
    const auto output = stereo.run ({input}, {64});
    EXPECT_LT (errorOverPeak (output[0], directConvolution (input, response)), 1e-6);
}

// Once its input has been silent for its quiet span, skipping silence moves a
// convolver on exactly as convolving the silence would: what it plays of the
// input that follows is the same to the bit, whatever the length skipped and
// wherever it falls against the partitions.
TEST (PartitionedConvolver, SkippingSilenceSoundsLikeConvolvingIt)
{
    const auto response = decayingNoise (40000, 5);
    const auto sound = [] (unsigned seed)
    {
        return std::vector<std::vector<float>>{noiseSamples (6000, seed, 0.5f),
                                               noiseSamples (6000, seed + 1, 0.5f)};
    };
    for (const int headSize : {32, 64, 256})
        for (const int skipped : {1, 63, 64 + 17, 5000, 123457})
        {
            SCOPED_TRACE (std::to_string (headSize) + " head, " + std::to_string (skipped) + " skipped");
            Engine convolving (response, headSize), skipping (response, headSize);
            const std::vector<int> blocks{37, 64, 5};
            const auto quiet = (size_t) convolving.convolver.quietSpan();
            ASSERT_GT (quiet, response.size());
            for (auto* engine : {&convolving, &skipping})
            {
                engine->run (sound (1), blocks);
                engine->run ({std::vector<float> (quiet), std::vector<float> (quiet)}, blocks);
            }

            convolving.run ({std::vector<float> ((size_t) skipped), std::vector<float> ((size_t) skipped)},
                            blocks);
            skipping.convolver.skipSilence (skipped);

            const auto expected = convolving.run (sound (3), blocks);
            const auto actual = skipping.run (sound (3), blocks);
            for (size_t c = 0; c < 2; ++c)
                for (size_t i = 0; i < expected[c].size(); ++i)
                    ASSERT_EQ (actual[c][i], expected[c][i]) << "channel " << c << ", sample " << i;
        }
}

#include <gtest/gtest.h>

#include <BinaryData.h>

#include "PluginProcessor.h"

namespace
{
struct Picture
{
    const char* name;
    const void* data;
    int size;
};

const Picture pictures[] = {
    {"background", BinaryData::background_png, BinaryData::background_pngSize},
    {"knobLarge", BinaryData::knobLarge_png, BinaryData::knobLarge_pngSize},
    {"knobSmallA", BinaryData::knobSmallA_png, BinaryData::knobSmallA_pngSize},
    {"knobSmallB", BinaryData::knobSmallB_png, BinaryData::knobSmallB_pngSize},
};
} // namespace

// Hosts open and close the window many times in a session. Each window takes the cached
// pictures and must hand every reference back; its knobs must never paint with a style
// that has gone (run under AddressSanitizer to see that part).
TEST (EditorLifecycle, OpeningAndClosingAHundredTimesLeavesNothingBehind)
{
    TessalumenAudioProcessor processor;

    // We hold one reference to each cached picture, the cache another.
    std::vector<juce::Image> held;
    std::vector<int> baseline;
    for (const auto& p : pictures)
    {
        held.push_back (juce::ImageCache::getFromMemory (p.data, p.size));
        baseline.push_back (held.back().getReferenceCount());
    }

    for (int round = 0; round < 100; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        ASSERT_EQ (processor.getActiveEditor(), editor.get());

        // An open window draws from the cached pictures rather than decoding copies.
        if (round == 0)
        {
            for (size_t i = 0; i < held.size(); ++i)
                EXPECT_GT (held[i].getReferenceCount(), baseline[i]) << pictures[i].name;
        }

        const auto shown =
            editor->createComponentSnapshot (editor->getLocalBounds(), true, round % 2 == 0 ? 1.0f : 2.0f);
        EXPECT_EQ (shown.getWidth(), round % 2 == 0 ? 650 : 1300);

        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ (held[i].getReferenceCount(), baseline[i]) << pictures[i].name;
}

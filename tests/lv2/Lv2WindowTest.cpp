#include "Lv2Editor.h"
#include "Lv2Plugin.h"
#include "Lv2TestSupport.h"

#include <AudioBuffer.h>
#include <EditorWindow.h>
#include <ParameterChanges.h>
#include <PluginView.h>
#include <X11Window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

// The LV2 build's window, embedded the way LV2 hosts on Linux embed it,
// against the VST3 build's editor in our VST3 host.

using namespace lv2test;
using namespace std::chrono_literals;

namespace
{
constexpr int blockSize = 512;

// The controls take new values from a timer of their own: pump until the
// picture has stopped changing.
template <typename Window> vst3host::Screenshot settledPicture (Window& window)
{
    vst3host::Screenshot previous;
    for (int tries = 0; tries < 60; ++tries)
    {
        window.pump (100ms);
        auto picture = window.screenshot();
        if (! picture.isUniform() && picture.width == previous.width && picture.height == previous.height &&
            picture.rgb == previous.rgb)
            return picture;
        previous = std::move (picture);
    }
    return previous;
}

vst3host::Screenshot vst3Picture()
{
    auto vst3 = newVst3 (blockSize);
    vst3host::ParameterChanges changes;
    for (const auto& s : settings)
        changes.add (parameterNumber (s.id), 0, s.normalised);
    vst3host::AudioBuffer in (2, blockSize), out (2, blockSize);
    EXPECT_EQ (vst3->process (in, out, blockSize, &changes), Steinberg::kResultOk);

    auto view = vst3->createView();
    vst3host::EditorWindow window (*view);
    return settledPicture (window);
}

// Pixels whose colour differs by more than a step of rounding in any channel;
// every pixel when the pictures differ in size.
int differingPixels (const vst3host::Screenshot& a, const vst3host::Screenshot& b)
{
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return std::max (a.width * a.height, b.width * b.height);
    int count = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs ((int) a.rgb[i + c] - (int) b.rgb[i + c]) > 1)
            {
                ++count;
                break;
            }
    return count;
}
} // namespace

TEST (Lv2Window, ShowsWhatTheVst3EditorShowsForTheSameSettings)
{
    if (! vst3host::X11Window::displayAvailable())
        GTEST_SKIP() << "No X display can be opened";

    const auto fromVst3 = vst3Picture();
    ASSERT_EQ (fromVst3.width, 650);
    ASSERT_EQ (fromVst3.height, 300);

    // Parameters reach an LV2 plug-in with the audio; its window shows the plug-in's values.
    Lv2Plugin lv2 (lv2Folder, uri, rate, blockSize);
    for (const auto& s : settings)
        lv2.setParameter (s.id, s.plain);
    std::vector<float> left (blockSize), right (blockSize);
    lv2.process (left.data(), right.data(), blockSize);

    vst3host::Screenshot fromLv2;
    {
        Lv2Editor editor (lv2);
        fromLv2 = settledPicture (editor);
        EXPECT_EQ (editor.width(), 650) << "the window was not sized by the plug-in's request";
        EXPECT_EQ (editor.height(), 300);
    }
    ASSERT_EQ (fromLv2.width, fromVst3.width);
    ASSERT_EQ (fromLv2.height, fromVst3.height);
    EXPECT_EQ (differingPixels (fromLv2, fromVst3), 0);

    // The settings show: the same window at the defaults looks different.
    Lv2Plugin untouched (lv2Folder, uri, rate, blockSize);
    untouched.process (left.data(), right.data(), blockSize);
    Lv2Editor editor (untouched);
    const auto atDefaults = settledPicture (editor);
    ASSERT_EQ (atDefaults.width, fromVst3.width);
    ASSERT_EQ (atDefaults.height, fromVst3.height);
    EXPECT_GT (differingPixels (atDefaults, fromVst3), 1000);
}

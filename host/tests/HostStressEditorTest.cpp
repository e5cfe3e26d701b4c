/*
 * Runs randomly sized, randomly automated audio blocks on a second thread through a RandomHost,
 * while the test thread repeatedly creates the plug-in's view, embeds it in an X11 editor window,
 * sets parameter values and pumps the window's events. Each round checks that the view is attached
 * while its window exists and detached once the window is destroyed. At the end the audio thread
 * must have reported no fault.
 */
#include "HostTestSupport.h"
#include "StressSupport.h"

#include <EditorWindow.h>
#include <PluginInstance.h>
#include <PluginView.h>
#include <X11Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Steinberg;

// A user opens and closes the plug-in's window while the track plays and
// automation moves the parameters; the audio thread must not notice.
TEST (HostStressEditor, OpensAndClosesWhileAudioRunsAndParametersMove)
{
    if (! vst3host::X11Window::displayAvailable())
        GTEST_SKIP() << "No X display can be opened";

    vst3host::PluginInstance plugin{hosttest::bundle()};
    std::mt19937 audioRandom (stresstest::seed());
    // The two threads use separate generators so they never share one mt19937, and the offset of
    // one gives the UI its own sequence.
    std::mt19937 uiRandom (stresstest::seed() + 1);
    stresstest::RandomHost host{plugin, audioRandom, 2};
    host.start (48000.0, 256);

    std::atomic<bool> stop{false};
    std::string audioFault;
    std::thread audio (
        [&]
        {
            // The loop stops at the first fault, so that fault's message is the one kept.
            while (! stop && audioFault.empty())
                audioFault = host.runBlocks (4);
        });

    const auto parameters = stresstest::hostParameters();
    const auto rounds = 5 * stresstest::scale();
    for (int round = 0; round < rounds; ++round)
    {
        auto view = plugin.createView();
        ASSERT_NE (view, nullptr);
        {
            vst3host::EditorWindow window (*view);
            for (int step = 0; step < 6; ++step)
            {
                // What a host does when it shows automation: it tells the controller.
                const auto id = parameters[std::uniform_int_distribution<std::size_t> (0, 5) (uiRandom)];
                plugin.setNormalisedValue (id, std::uniform_real_distribution<double> (0.0, 1.0) (uiRandom));
                window.pump (
                    std::chrono::milliseconds (std::uniform_int_distribution<int> (10, 60) (uiRandom)));
            }
            EXPECT_TRUE (view->isAttached()) << "round " << round;
        }
        EXPECT_FALSE (view->isAttached()) << "round " << round;
    }

    stop = true;
    audio.join();
    EXPECT_TRUE (audioFault.empty()) << audioFault;
}

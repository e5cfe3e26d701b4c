/*
 * Checks the plug-in's view in two ways. Without a window, it must accept only X11 embedding, keep
 * a fixed 650 by 300 size and refuse resizing. With an X display, it must attach to an
 * EditorWindow, paint, register with and then leave the frame's run loop, open again after
 * closing, and produce a PNG screenshot of the window's size. HostEditorWindow skips before any
 * view is created when no display opens.
 */
#include "HostTestSupport.h"

#include <EditorWindow.h>
#include <HostError.h>
#include <PluginInstance.h>
#include <PluginView.h>
#include <X11Window.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
constexpr int editorWidth = 650;
constexpr int editorHeight = 300;

// Each test gets its own plug-in instance and view, and SetUp fails the test if no view is
// created.
class HostView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = plugin.createView();
        ASSERT_NE (view, nullptr);
    }

    vst3host::PluginInstance plugin{hosttest::bundle()};
    std::unique_ptr<vst3host::PluginView> view;
};

class HostEditorWindow : public HostView
{
protected:
    void SetUp() override
    {
        // This is checked before the base SetUp, so no view is created on a machine without a
        // display.
        if (! vst3host::X11Window::displayAvailable())
            GTEST_SKIP() << "No X display can be opened";

        HostView::SetUp();
    }
};

// Reads four bytes starting at offset as one big-endian word; callers must first make sure offset
// + 4 lies within bytes.
std::uint32_t readBigEndian (const std::vector<unsigned char>& bytes, std::size_t offset)
{
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}
} // namespace

TEST_F (HostView, EmbedsIntoX11WindowsOnly)
{
    EXPECT_TRUE (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID));
    EXPECT_FALSE (view->isPlatformTypeSupported (kPlatformTypeHWND));
    EXPECT_FALSE (view->isPlatformTypeSupported (kPlatformTypeNSView));
}

TEST_F (HostView, IsAFixed650By300Window)
{
    const auto size = view->size();
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (size->getWidth(), editorWidth);
    EXPECT_EQ (size->getHeight(), editorHeight);
    EXPECT_FALSE (view->canResize());
}

TEST_F (HostView, KeepsItsSizeWhenTheHostProposesAnother)
{
    ViewRect proposed{0, 0, 900, 700};
    // checkSizeConstraint rewrites the proposed rect in place, so 900 by 700 comes back as 650 by
    // 300.
    view->checkSizeConstraint (proposed);
    EXPECT_EQ (proposed.getWidth(), editorWidth);
    EXPECT_EQ (proposed.getHeight(), editorHeight);
}

TEST_F (HostEditorWindow, AttachesDrawsAndDetachesAgain)
{
    std::size_t handlersWhileOpen = 0;
    {
        vst3host::EditorWindow window (*view);

        // The plug-in paints from its own timer; give a busy machine time.
        bool drawn = false;
        // Makes up to 100 tries of 50 ms each, about five seconds, and stops as soon as the
        // screenshot is not all one colour.
        for (int tries = 0; tries < 100 && ! drawn; ++tries)
        {
            window.pump (50ms);
            drawn = ! window.screenshot().isUniform();
        }

        // The count is taken before remove() below, which must bring it to zero.
        handlersWhileOpen = window.runLoop().eventHandlerCount();
        const auto size = view->size();
        ASSERT_TRUE (size.has_value());
        EXPECT_EQ (window.width(), size->getWidth());
        EXPECT_EQ (window.height(), size->getHeight());
        EXPECT_TRUE (drawn) << "the window stayed one plain colour";
        EXPECT_TRUE (view->isAttached());

        // The plug-in leaves the run loop when its view is removed.
        view->remove();
        EXPECT_EQ (window.runLoop().eventHandlerCount(), 0u);
        EXPECT_EQ (window.runLoop().timerCount(), 0u);
    }

    EXPECT_GT (handlersWhileOpen, 0u) << "the plug-in did not use the frame's run loop";
}

TEST_F (HostEditorWindow, OpensASecondTimeAfterClosing)
{
    for (int round = 0; round < 2; ++round)
    {
        // Destroying each window at the end of its iteration detaches the view, so round 1
        // attaches the same view again.
        vst3host::EditorWindow window (*view);
        window.pump (200ms);
        EXPECT_TRUE (view->isAttached()) << "round " << round;
    }

    EXPECT_FALSE (view->isAttached());
}

TEST_F (HostEditorWindow, SavesTheScreenshotAsAPngOfTheWindowSize)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessalumen-host-view-" + std::to_string (::getpid()) + ".png");

    int width = 0;
    int height = 0;
    {
        vst3host::EditorWindow window (*view);
        window.pump (300ms);
        width = window.width();
        height = window.height();
        window.saveScreenshot (path.string());
    }

    std::ifstream file (path, std::ios::binary);
    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)),
                                            std::istreambuf_iterator<char>());
    // The file is removed before the checks, so a failing assertion leaves nothing behind.
    std::filesystem::remove (path);

    // The PNG signature, then the IHDR chunk with width and height as big-endian words.
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The eight signature bytes, a four-byte chunk length, "IHDR" at 12, and width and height at
    // 16 and 20 together need more than 24 bytes.
    ASSERT_GT (bytes.size(), 24u);
    EXPECT_TRUE (std::equal (signature.begin(), signature.end(), bytes.begin()));
    EXPECT_EQ (std::string (bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ (readBigEndian (bytes, 16), static_cast<std::uint32_t> (width));
    EXPECT_EQ (readBigEndian (bytes, 20), static_cast<std::uint32_t> (height));
}

#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t markerSize = 15; // "JUCEPrivateData"
constexpr std::size_t sizeField = 8;
constexpr std::size_t gap = 8; // zero bytes between the processor's block and the private tree

// The saved state with its private tree and recorded size replaced, laid out
// as the framework's trailer is: block, 8 zero bytes, tree, size, marker.
Bytes withTrailer (const Bytes& saved, const std::string& tree, std::uint64_t recordedSize)
{
    std::uint64_t oldTreeSize = 0;
    for (std::size_t i = 0; i < sizeField; ++i)
        oldTreeSize |= std::uint64_t{saved[saved.size() - markerSize - sizeField + i]} << (8 * i);
    Bytes state (saved.begin(),
                 saved.end() - static_cast<std::ptrdiff_t> (markerSize + sizeField + oldTreeSize));
    state.insert (state.end(), tree.begin(), tree.end());
    for (int i = 0; i < 8; ++i)
        state.push_back (static_cast<std::uint8_t> ((recordedSize >> (8 * i)) & 0xff));
    const std::string marker = "JUCEPrivateData";
    state.insert (state.end(), marker.begin(), marker.end());
    return state;
}

std::string tree (const std::string& afterType)
{
    return std::string ("JUCEPrivateData") + '\0' + afterType;
}

struct DamagedTrailer
{
    const char* what;
    std::string privateTree;
    std::int64_t sizeCorrection; // added to the tree's true size in the recorded size field
};
} // namespace

// A host restores a state whose trailer was damaged: the plug-in must neither
// crash nor hang nor read outside the data, and neither the bypass (on here)
// nor a parameter may change. These damages once did each of those things
// inside the framework's VST3 wrapper and value-tree reader.
TEST (HostDamagedState, ADamagedTrailerChangesNothing)
{
    vst3host::PluginInstance plugin{hosttest::bundle()};
    plugin.startProcessing (48000.0, 64);
    vst3host::ParameterChanges changes;
    changes.add (hosttest::bypassNumber, 0, 1.0);
    changes.add (hosttest::parameterNumber ("wetDry"), 0, 0.8);
    vst3host::AudioBuffer audio (2, 64);
    ASSERT_EQ (plugin.process (audio, audio, 64, &changes), kResultOk);
    plugin.stopProcessing();

    const auto saved = plugin.componentState();
    const auto wholeStateSize = static_cast<std::int64_t> (saved.size());

    const std::string bypassOff =
        std::string ("\x01\x01", 2) + "Bypass" + '\0' + std::string ("\x01\x01\x03\x00", 4);
    const DamagedTrailer cases[] = {
        {"size reaching before the start", tree (bypassOff), wholeStateSize},
        {"size near 2^64", tree (bypassOff), -1 - static_cast<std::int64_t> (tree (bypassOff).size())},
        {"tree of another type", std::string ("SomethingElse") + '\0' + bypassOff, 0},
        {"property name cut by a bad byte",
         tree (std::string ("\x01\x01", 2) + "Bypass\x80" + '\0' + std::string ("\x01\x01\x03\x00", 4)), 0},
        {"two billion properties", tree (std::string ("\x04\xff\xff\xff\x7f", 5) + "Bypass" + '\0'), 0},
        {"two billion children", tree (std::string ("\x00\x04\xff\xff\xff\x7f", 6)), 0},
        {"two billion array elements",
         tree (std::string ("\x01\x01", 2) + "Bypass" + '\0' +
               std::string ("\x01\x05\x07\x04\xff\xff\xff\x7f", 8)),
         0},
        {"binary value of two gigabytes",
         tree (std::string ("\x01\x01", 2) + "Bypass" + '\0' + std::string ("\x04\xff\xff\xff\x7f\x08", 6)),
         0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto size =
            static_cast<std::uint64_t> (static_cast<std::int64_t> (c.privateTree.size()) + c.sizeCorrection);
        plugin.setComponentState (withTrailer (saved, c.privateTree, size));
        EXPECT_EQ (plugin.componentState(), saved);
    }
}

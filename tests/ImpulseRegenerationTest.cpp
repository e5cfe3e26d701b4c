#include <gtest/gtest.h>

#include "EmbeddedItems.h"

#include <cstring>

// The committed impulse responses are generated, not recorded: running the
// generator again must give the very same bytes, or the files in the
// repository no longer come from the code beside them.
TEST (ImpulseGenerator, RegeneratesTheCommittedWavsByteForByte)
{
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("tessalumen-irgen-test", "");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray{TESSALUMEN_IRGEN_PATH, folder.getFullPathName()},
                                  juce::ChildProcess::wantStdErr));
    const juce::String errors = generator.readAllProcessOutput();
    ASSERT_TRUE (generator.waitForProcessToFinish (120000));
    EXPECT_EQ (generator.getExitCode(), 0u) << errors;

    for (const auto& wav : embedded::wavItems)
    {
        SCOPED_TRACE (wav.file);
        juce::MemoryBlock regenerated;
        ASSERT_TRUE (folder.getChildFile (wav.file).loadFileAsData (regenerated));
        ASSERT_EQ (regenerated.getSize(), static_cast<size_t> (wav.size));
        EXPECT_EQ (0, std::memcmp (regenerated.getData(), wav.data, regenerated.getSize()));
    }
    folder.deleteRecursively();
}

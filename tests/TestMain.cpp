#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE objects that use the message thread (parameter-state timers, editors)
// need the framework initialised; the test thread acts as the message thread.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

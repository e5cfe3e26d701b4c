/*
 * Tests that the editor's controls and the processor's parameters stay in step. Choosing a reverb
 * type, typing into a knob or double-clicking one must set the parameter within a complete host
 * gesture. Values the host sets, from its own thread or before the editor opens, must show in the
 * controls. HostLog records what the processor reports to its listeners, EditorHarness opens the
 * editor and finds controls by how they behave, and pumpMessagesUntil runs the message loop so
 * that asynchronous updates land before each check.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EditorHarness.h"

namespace
{
// What the host hears from the processor: value changes and the gestures around them.
struct HostLog : juce::AudioProcessorListener
{
    // Entries are "set N", "begin N" or "end N", where N is the parameter index, kept in the order
    // they arrive.
    std::vector<juce::String> events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        events.push_back ("set " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + juce::String (index));
    }
    // Changes that are not about parameters are ignored and not logged.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int count (const juce::String& event) const
    {
        return (int) std::count (events.begin(), events.end(), event);
    }
};

// Builds a left-button event at the centre of target, with target as both the event and the
// originating component, the same time for the event and the mouse-down, and the given click
// count.
juce::MouseEvent mouseEventOn (juce::Component& target, int clicks)
{
    const auto centre = target.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            centre,
            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &target,
            &target,
            now,
            centre,
            now,
            clicks,
            false};
}

// Press, release, press again and release, as the window system reports a double-click.
void doubleClick (juce::Component& target)
{
    target.mouseDown (mouseEventOn (target, 1));
    target.mouseUp (mouseEventOn (target, 1));
    // The second press already carries a click count of 2, as it does in a real double-click.
    target.mouseDown (mouseEventOn (target, 2));
    target.mouseDoubleClick (mouseEventOn (target, 2));
    target.mouseUp (mouseEventOn (target, 2));
}

// Opens the knob's value box for typing as a click on it does, types over its text and
// presses Return. (The click itself cannot be replayed offscreen: with no window, JUCE
// treats every point as outside the box.)
void typeInto (juce::Slider& knob, const juce::String& text)
{
    auto* valueBox = EditorHarness::valueBoxOf (knob);
    ASSERT_NE (valueBox, nullptr);
    ASSERT_TRUE (valueBox->isEditable());
    valueBox->showEditor();

    auto* field = valueBox->getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    // Selecting everything first makes the typed text replace the old value rather than join it.
    field->selectAll();
    field->insertTextAtCaret (text);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The box closes its text field once Return is handled, so waiting for that means the typed
    // value has been applied before the caller checks it.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return valueBox->getCurrentTextEditor() == nullptr; }));
}

float plainValue (juce::AudioProcessorParameter& p)
{
    // getValue is normalised to 0..1, and the ranged parameter maps it back to its own units.
    return dynamic_cast<juce::RangedAudioParameter&> (p).convertFrom0to1 (p.getValue());
}

void setPlainValue (juce::AudioProcessorParameter& p, float plain)
{
    auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (p);
    // setValueNotifyingHost takes a normalised value, so the plain value is mapped into 0..1
    // first.
    p.setValueNotifyingHost (ranged.convertTo0to1 (plain));
}

int choiceOf (juce::AudioProcessorParameter& p)
{
    return dynamic_cast<juce::AudioParameterChoice&> (p).getIndex();
}

class EditorBinding : public ::testing::Test
{
protected:
    // The constructor body runs after every member is built, so the log is added once the editor
    // is open. The destructor body runs before the members are destroyed, so the log is removed
    // before the editor and the log go away.
    EditorBinding() { processor.addListener (&hostLog); }
    ~EditorBinding() override { processor.removeListener (&hostLog); }

    TessalumenAudioProcessor processor;
    HostLog hostLog;
    EditorHarness harness{processor};
};

// The five parameters shown as knobs; reverbType is on the selector instead.
const char* const knobParameters[] = {"preDelay", "lowCut", "filterFreq", "filterGain", "wetDry"};
} // namespace

TEST_F (EditorBinding, ChoosingAnItemSetsTheChoiceBelowItsId)
{
    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);
    auto& reverbType = harness.parameter ("reverbType");
    const int reverbTypeIndex = reverbType.getParameterIndex();

    // Item ids run one above the choice index, so id 7 is choice 6. Consecutive entries differ, so
    // each step is a real change.
    const std::pair<int, int> itemToChoice[] = {{7, 6}, {1, 0}, {3, 2}, {5, 4}};
    for (const auto& [itemId, choice] : itemToChoice)
    {
        SCOPED_TRACE (itemId);
        hostLog.events.clear();
        box->setSelectedId (itemId); // as a click in the pop-up menu does: the box reports it asynchronously
        ASSERT_TRUE (pumpMessagesUntil ([&] { return choiceOf (reverbType) == choice; }));
        // Extra pumping gives late messages time to arrive, so duplicate or trailing events would
        // show up in the log.
        pumpMessages (20);

        // One complete gesture, so the host records one automation step.
        const juce::String i (reverbTypeIndex);
        EXPECT_EQ (hostLog.events, (std::vector<juce::String>{"begin " + i, "set " + i, "end " + i}));
    }
}

TEST_F (EditorBinding, ShowsTheChoiceTheHostSets)
{
    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);
    auto& reverbType = harness.parameter ("reverbType");

    // Normalised 2/6 is choice 2 of 0..6, shown as item id 3.
    reverbType.setValueNotifyingHost (2.0f / 6.0f);
    EXPECT_EQ (box->getSelectedId(), 3);
    EXPECT_EQ (box->getText(), "Catedral");

    // Automation arrives on the host's own threads and reaches the box through the message loop.
    std::thread host ([&] { reverbType.setValueNotifyingHost (1.0f); });
    host.join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return box->getSelectedId() == 7; }));
    EXPECT_EQ (box->getText(), "Santo Domingo");
}

TEST_F (EditorBinding, KnobsFollowValuesTheHostSetsFromItsOwnThread)
{
    const std::pair<const char*, float> changes[] = {{"preDelay", 42.5f},
                                                     {"lowCut", 150.0f},
                                                     {"filterFreq", 12000.0f},
                                                     {"filterGain", -6.5f},
                                                     {"wetDry", 75.0f}};
    for (const auto& [id, plain] : changes)
    {
        SCOPED_TRACE (id);
        auto* knob = harness.knobFor (id);
        ASSERT_NE (knob, nullptr);
        auto& param = harness.parameter (id);

        std::thread host ([&] { setPlainValue (param, plain); });
        host.join();
        ASSERT_TRUE (
            pumpMessagesUntil ([&] { return std::abs (knob->getValue() - (double) plain) < 1.0e-3; }));
        // The value box must show the parameter's own text for its value.
        EXPECT_EQ (EditorHarness::valueBoxOf (*knob)->getText(), param.getCurrentValueAsText());
    }
}

TEST (EditorOpening, ShowsTheCurrentValuesAtOnce)
{
    TessalumenAudioProcessor processor;
    auto& state = processor.getParameterState();
    const std::pair<const char*, float> values[] = {{"preDelay", 55.0f},
                                                    {"lowCut", 120.5f},
                                                    {"filterFreq", 8000.0f},
                                                    {"filterGain", 3.25f},
                                                    {"wetDry", 90.0f}};
    for (const auto& [id, plain] : values)
        setPlainValue (*state.getParameter (id), plain);
    // Normalised 4/6 is choice 4, item id 5.
    state.getParameter ("reverbType")->setValueNotifyingHost (4.0f / 6.0f);

    // The editor opens only after all values are set, so it must read them while it is built,
    // without any message pumping.
    EditorHarness harness (processor);
    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getSelectedId(), 5);
    EXPECT_EQ (box->getText(), "Guapulo");

    // Each knob is the one that follows its parameter, so the values are in the right places.
    for (const auto& [id, plain] : values)
    {
        SCOPED_TRACE (id);
        auto* knob = harness.knobFor (id);
        ASSERT_NE (knob, nullptr);
        EXPECT_NEAR (knob->getValue(), plain, 1.0e-3);
        EXPECT_EQ (EditorHarness::valueBoxOf (*knob)->getText(),
                   state.getParameter (id)->getCurrentValueAsText());
    }
}

TEST_F (EditorBinding, KnobsTakeTheParametersRangesAndTexts)
{
    struct Row
    {
        const char* id;
        double minimum, maximum, interval;
        const char* defaultText;
    };
    // The default texts show each parameter's decimal places: one for the half-millisecond
    // preDelay step, two for the 0.01 steps and none for the whole-number wetDry.
    const Row table[] = {
        {"preDelay", 0.0, 100.0, 0.5, "10.0"},
        {"lowCut", 20.0, 300.0, 0.01, "80.00"},
        {"filterFreq", 1000.0, 20000.0, 0.01, "5000.00"},
        {"filterGain", -12.0, 12.0, 0.01, "0.00"},
        {"wetDry", 0.0, 100.0, 1.0, "33"},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE (row.id);
        auto* knob = harness.knobFor (row.id);
        ASSERT_NE (knob, nullptr);
        EXPECT_DOUBLE_EQ (knob->getMinimum(), row.minimum);
        EXPECT_DOUBLE_EQ (knob->getMaximum(), row.maximum);
        EXPECT_NEAR (knob->getInterval(), row.interval, 1.0e-6);
        EXPECT_EQ (EditorHarness::valueBoxOf (*knob)->getText(), row.defaultText);
    }
}

TEST_F (EditorBinding, DoubleClickingAKnobReturnsItsParameterToTheDefault)
{
    for (const auto* id : knobParameters)
    {
        SCOPED_TRACE (id);
        auto* knob = harness.knobFor (id);
        ASSERT_NE (knob, nullptr);
        auto& param = harness.parameter (id);
        // Moves the parameter well away from its default first; the assertion guards against a
        // default that is already 0.9.
        param.setValueNotifyingHost (0.9f);
        ASSERT_NE (param.getValue(), param.getDefaultValue());

        hostLog.events.clear();
        doubleClick (*knob);
        pumpMessages (20);

        EXPECT_FLOAT_EQ (param.getValue(), param.getDefaultValue());
        EXPECT_EQ (EditorHarness::valueBoxOf (*knob)->getText(), param.getCurrentValueAsText());
        const juce::String i (param.getParameterIndex());
        // Exactly one value change, and every gesture begun is also ended, though there may be
        // more than one.
        EXPECT_EQ (hostLog.count ("set " + i), 1);
        EXPECT_GE (hostLog.count ("begin " + i), 1);
        EXPECT_EQ (hostLog.count ("begin " + i), hostLog.count ("end " + i));
    }
}

TEST_F (EditorBinding, TypingANumberIntoAKnobsBoxSetsTheParameter)
{
    struct Row
    {
        const char* id;
        const char* typed;
        float expected;
        const char* shown;
    };
    const Row table[] = {
        {"preDelay", "42", 42.0f, "42.0"},
        {"preDelay", "42.3", 42.5f, "42.5"}, // snapped to the half-millisecond step
        {"lowCut", "150.5", 150.5f, "150.50"},
        {"lowCut", "5", 20.0f, "20.00"}, // clamped to the range
        {"filterFreq", "12000", 12000.0f, "12000.00"},
        {"filterGain", "-6.5", -6.5f, "-6.50"},
        {"wetDry", "75", 75.0f, "75"},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE (juce::String (row.id) + " <- " + row.typed);
        auto* knob = harness.knobFor (row.id);
        ASSERT_NE (knob, nullptr);
        auto& param = harness.parameter (row.id);

        typeInto (*knob, row.typed);

        // The typed text goes through the parameter's range, which snaps it to the step and clamps
        // it to the bounds, and both the parameter and the box then show the parameter's formatted
        // text.
        EXPECT_NEAR (plainValue (param), row.expected, 1.0e-3);
        EXPECT_EQ (param.getCurrentValueAsText(), row.shown);
        EXPECT_EQ (EditorHarness::valueBoxOf (*knob)->getText(), row.shown);
    }
}

TEST (EditorReopening, LosesNothingSetInTheWindow)
{
    TessalumenAudioProcessor processor;
    {
        // The first window opens and closes inside its own scope, so the second harness builds a
        // new editor from the processor's state alone.
        EditorHarness first (processor);
        auto* preDelay = first.knobFor ("preDelay");
        auto* filterGain = first.knobFor ("filterGain");
        ASSERT_TRUE (preDelay != nullptr && filterGain != nullptr && first.selector() != nullptr);
        typeInto (*preDelay, "64.5");
        typeInto (*filterGain, "-3");
        // Id 6 is choice 5, which the check below waits for.
        first.selector()->setSelectedId (6);
        ASSERT_TRUE (pumpMessagesUntil (
            [&] { return choiceOf (*processor.getParameterState().getParameter ("reverbType")) == 5; }));
    }

    EditorHarness second (processor);
    ASSERT_TRUE (second.knobFor ("preDelay") != nullptr && second.knobFor ("filterGain") != nullptr &&
                 second.knobFor ("wetDry") != nullptr && second.selector() != nullptr);
    EXPECT_EQ (second.selector()->getSelectedId(), 6);
    EXPECT_EQ (second.selector()->getText(), "Sagrario");
    EXPECT_NEAR (second.knobFor ("preDelay")->getValue(), 64.5, 1.0e-6);
    EXPECT_NEAR (second.knobFor ("filterGain")->getValue(), -3.0, 1.0e-6);
    // wetDry was never touched, so its default of 33 must come back as well.
    EXPECT_NEAR (second.knobFor ("wetDry")->getValue(), 33.0, 1.0e-6);
}

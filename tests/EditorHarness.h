#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

#include "PluginProcessor.h"

// Opens the plug-in window the way a host's wrapper does and finds its controls the way a
// user would: a knob by the parameter it moves, a caption by its text.
class EditorHarness
{
public:
    explicit EditorHarness (TessalumenAudioProcessor& p)
        : processor (p)
        , editor (p.createEditorIfNeeded())
    {
    }

    ~EditorHarness() { close(); }

    void close() { editor.reset(); }

    juce::AudioProcessorEditor& window() const { return *editor; }

    template <typename ComponentType> std::vector<ComponentType*> children() const
    {
        std::vector<ComponentType*> found;
        for (auto* child : editor->getChildren())
            if (auto* c = dynamic_cast<ComponentType*> (child))
                found.push_back (c);
        return found;
    }

    juce::AudioProcessorParameter& parameter (const juce::String& id) const
    {
        return *processor.getParameterState().getParameter (id);
    }

    // The one knob that follows the parameter when the host moves it; null when none or
    // several do.
    juce::Slider* knobFor (const juce::String& id) const
    {
        auto& param = parameter (id);
        const auto before = param.getValue();
        std::vector<double> valuesBefore;
        for (auto* knob : children<juce::Slider>())
            valuesBefore.push_back (knob->getValue());

        param.setValueNotifyingHost (before > 0.5f ? 0.1f : 0.9f);

        juce::Slider* follower = nullptr;
        int followers = 0;
        auto knobs = children<juce::Slider>();
        for (size_t i = 0; i < knobs.size(); ++i)
            if (! juce::exactlyEqual (knobs[i]->getValue(), valuesBefore[i]))
            {
                follower = knobs[i];
                ++followers;
            }

        param.setValueNotifyingHost (before);
        return followers == 1 ? follower : nullptr;
    }

    juce::Label* caption (const juce::String& text) const
    {
        for (auto* label : children<juce::Label>())
            if (label->getText() == text)
                return label;
        return nullptr;
    }

    juce::ComboBox* selector() const
    {
        auto boxes = children<juce::ComboBox>();
        return boxes.size() == 1 ? boxes.front() : nullptr;
    }

    static juce::Label* valueBoxOf (juce::Slider& knob)
    {
        for (auto* child : knob.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }

private:
    TessalumenAudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Runs the message loop until the condition holds or the time is up. Host-side parameter
// changes from other threads reach the controls only through the loop.
template <typename Condition> bool pumpMessagesUntil (Condition condition, int timeoutMs = 2000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

inline void pumpMessages (int ms = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

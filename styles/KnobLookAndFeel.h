#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the large wet/dry knob.
class KnobLookAndFeel : public FilmstripKnobLookAndFeel
{
public:
    KnobLookAndFeel();
    explicit KnobLookAndFeel (juce::Image filmstrip);
    ~KnobLookAndFeel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel)
};

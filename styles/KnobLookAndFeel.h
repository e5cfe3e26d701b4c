#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the large wet/dry knob.
class KnobLookAndFeel : public FilmstripKnobLookAndFeel
{
public:
    // Draws from the embedded strip.
    KnobLookAndFeel();
    // Draws from the strip given instead, so any strip (a synthetic or a damaged one) can be
    // drawn in this look.
    explicit KnobLookAndFeel (juce::Image filmstrip);
    ~KnobLookAndFeel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel)
};

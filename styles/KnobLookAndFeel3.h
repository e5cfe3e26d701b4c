#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the tone knobs.
class KnobLookAndFeel3 : public FilmstripKnobLookAndFeel
{
public:
    // Draws from the embedded strip.
    KnobLookAndFeel3();
    // Draws from the strip given instead, so any strip (a synthetic or a damaged one) can be
    // drawn in this look.
    explicit KnobLookAndFeel3 (juce::Image filmstrip);
    ~KnobLookAndFeel3() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel3)
};

#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the pre-delay and low-cut knobs.
class KnobLookAndFeel2 : public FilmstripKnobLookAndFeel
{
public:
    // Draws from the embedded strip.
    KnobLookAndFeel2();
    // Draws from the strip given instead, so any strip (a synthetic or a damaged one) can be
    // drawn in this look.
    explicit KnobLookAndFeel2 (juce::Image filmstrip);
    ~KnobLookAndFeel2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel2)
};

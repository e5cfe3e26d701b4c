#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the pre-delay and low-cut knobs.
class KnobLookAndFeel2 : public FilmstripKnobLookAndFeel
{
public:
    KnobLookAndFeel2();
    explicit KnobLookAndFeel2 (juce::Image filmstrip);
    ~KnobLookAndFeel2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel2)
};

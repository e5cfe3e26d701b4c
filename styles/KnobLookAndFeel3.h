#pragma once

#include "FilmstripKnobLookAndFeel.h"

// The filmstrip look of the tone knobs.
class KnobLookAndFeel3 : public FilmstripKnobLookAndFeel
{
public:
    KnobLookAndFeel3();
    explicit KnobLookAndFeel3 (juce::Image filmstrip);
    ~KnobLookAndFeel3() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel3)
};

#include "KnobLookAndFeel.h"

#include <BinaryData.h>

// Taken through the image cache so that reopening the window reuses the decoded strip.
KnobLookAndFeel::KnobLookAndFeel()
    : KnobLookAndFeel (
          juce::ImageCache::getFromMemory (BinaryData::knobLarge_png, BinaryData::knobLarge_pngSize))
{
}

KnobLookAndFeel::KnobLookAndFeel (juce::Image filmstrip)
    : FilmstripKnobLookAndFeel (std::move (filmstrip))
{
}

KnobLookAndFeel::~KnobLookAndFeel() = default;

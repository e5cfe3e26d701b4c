#include "KnobLookAndFeel3.h"

#include <BinaryData.h>

// Taken through the image cache so that reopening the window reuses the decoded strip.
KnobLookAndFeel3::KnobLookAndFeel3()
    : KnobLookAndFeel3 (
          juce::ImageCache::getFromMemory (BinaryData::knobSmallB_png, BinaryData::knobSmallB_pngSize))
{
}

KnobLookAndFeel3::KnobLookAndFeel3 (juce::Image filmstrip)
    : FilmstripKnobLookAndFeel (std::move (filmstrip))
{
}

KnobLookAndFeel3::~KnobLookAndFeel3() = default;

#include "KnobLookAndFeel2.h"

#include <BinaryData.h>

// Taken through the image cache so that reopening the window reuses the decoded strip.
KnobLookAndFeel2::KnobLookAndFeel2()
    : KnobLookAndFeel2 (
          juce::ImageCache::getFromMemory (BinaryData::knobSmallA_png, BinaryData::knobSmallA_pngSize))
{
}

KnobLookAndFeel2::KnobLookAndFeel2 (juce::Image filmstrip)
    : FilmstripKnobLookAndFeel (std::move (filmstrip))
{
}

KnobLookAndFeel2::~KnobLookAndFeel2() = default;

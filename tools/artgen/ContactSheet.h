#pragma once

#include <juce_graphics/juce_graphics.h>

/** Preview of filmstrips: chosen frames of each strip side by side on the panel grey, at the
    strip's own size and at the size the editor draws it. */
class ContactSheet
{
public:
    struct Strip
    {
        juce::String name;
        juce::Image image;
        int displaySize; // the side of the square the editor scales a frame into
    };

    static juce::Image render (const std::vector<Strip>& strips, const std::vector<int>& frames);
};

#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's background picture, drawn in window coordinates at twice the window size. */
class BackgroundPainter
{
public:
    static constexpr int windowWidth = 650;
    static constexpr int windowHeight = 300;
    static constexpr int scale = 2;

    static juce::Image render();
};

#pragma once

#include <juce_graphics/juce_graphics.h>

/** OrvantaAudio's mark: a twelve-petal rose window lit from behind, with the wordmark under it. */
class RoseWindowLogo
{
public:
    static constexpr juce::Point<float> centre{92.0f, 68.0f};
    static constexpr float radius = 40.0f;

    /** `g` is the device canvas; `scale` is device pixels per window pixel. */
    static void paint (juce::Graphics& g, float scale);

    /** The window alone, centred on the origin with the given outer radius, for reuse at any size. */
    static void paintWindow (juce::Graphics& g, float outerRadius);
};

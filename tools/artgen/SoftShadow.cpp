/*
 * Scales the path to device pixels and shadows it there, with the radius and offset scaled and
 * rounded and the radius kept at least 1.
 */
#include "SoftShadow.h"

void SoftShadow::drawForPath (juce::Graphics& deviceContext, const juce::Path& windowPath, float scale) const
{
    auto devicePath = windowPath;
    devicePath.applyTransform (juce::AffineTransform::scale (scale));

    juce::DropShadow (colour, juce::jmax (1, juce::roundToInt (radius * scale)),
                      (offset * scale).roundToInt())
        .drawForPath (deviceContext, devicePath);
}

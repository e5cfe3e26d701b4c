#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Looks at rendered pixels: where something was drawn, and in which colour. Tests use it to
// check what a style or component actually paints rather than how it computes it.
namespace PixelProbe
{
// Paints a component and its children over an opaque background, as a host window would.
inline juce::Image render (juce::Component& component, juce::Colour background)
{
    juce::Image image (juce::Image::RGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

inline juce::Image filled (int width, int height, juce::Colour background)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics (image).fillAll (background);
    return image;
}

// The largest difference between the two colours in any one of red, green and blue.
inline int difference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return difference (a, b) <= tolerance;
}

// The smallest rectangle holding every pixel of the region that passes the test; empty when none does.
inline juce::Rectangle<int> boundsWhere (const juce::Image& image,
                                         const std::function<bool (juce::Colour)>& test,
                                         juce::Rectangle<int> region = {})
{
    if (region.isEmpty())
        region = image.getBounds();

    int left = region.getRight(), top = region.getBottom(), right = region.getX(), bottom = region.getY();
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                top = juce::jmin (top, y);
                right = juce::jmax (right, x + 1);
                bottom = juce::jmax (bottom, y + 1);
            }

    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

inline int countWhere (const juce::Image& image, const std::function<bool (juce::Colour)>& test,
                       juce::Rectangle<int> region = {})
{
    if (region.isEmpty())
        region = image.getBounds();

    int count = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

// Where text or anything else was drawn over a flat background.
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background,
                                       juce::Rectangle<int> region = {}, int threshold = 24)
{
    return boundsWhere (
        image, [&] (juce::Colour c) { return difference (c, background) > threshold; }, region);
}

// The drawn pixel that stands furthest from the background: the fully covered core of a glyph.
inline juce::Colour strongestInk (const juce::Image& image, juce::Colour background,
                                  juce::Rectangle<int> region = {})
{
    if (region.isEmpty())
        region = image.getBounds();

    juce::Colour strongest = background;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (difference (image.getPixelAt (x, y), background) > difference (strongest, background))
                strongest = image.getPixelAt (x, y);
    return strongest;
}

inline bool identical (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region = {})
{
    if (a.getBounds() != b.getBounds())
        return false;
    if (region.isEmpty())
        region = a.getBounds();
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace PixelProbe

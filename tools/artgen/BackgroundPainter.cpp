/*
 * Builds the window background at device resolution in layers. The backdrop is painted first and
 * grain is added straight to its pixels. A second Graphics then draws the logo, the seal, the
 * banner and the panels on top, so those layers stay grain-free.
 */
#include "BackgroundPainter.h"

#include "BackdropPainter.h"
#include "ControlPanels.h"
#include "OrvantaSeal.h"
#include "RoseWindowLogo.h"
#include "TitleBanner.h"

juce::Image BackgroundPainter::render()
{
    // A 650 × 300 window at scale 2 gives a transparent 1300 × 600 ARGB image.
    juce::Image image (juce::Image::ARGB, windowWidth * scale, windowHeight * scale, true,
                       juce::SoftwareImageType());
    const auto window = juce::Rectangle<float> (0.0f, 0.0f, (float) windowWidth, (float) windowHeight);
    const auto s = (float) scale;

    {
        // The block ends this context before addGrain works on the image's pixels.
        juce::Graphics g (image);
        BackdropPainter::paint (g, window, s);
    }

    // Grain goes onto the ground only: the panels drawn later keep their exact grey.
    BackdropPainter::addGrain (image);

    juce::Graphics g (image);
    RoseWindowLogo::paint (g, s);
    OrvantaSeal::paint (g, s);
    TitleBanner::paint (g, s);
    ControlPanels::paint (g, s);
    return image;
}

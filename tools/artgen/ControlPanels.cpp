/*
 * Draws each panel area as a card. Two soft shadows go under the outline in device pixels. Then,
 * in window coordinates, a hairline is drawn just outside the edge and the area is filled flat
 * with panel grey.
 */
#include "ControlPanels.h"

#include "ArtworkPalette.h"
#include "SoftShadow.h"

void ControlPanels::paint (juce::Graphics& g, float scale)
{
    for (const auto& area : areas)
    {
        juce::Path panel;
        panel.addRoundedRectangle (area, cornerRadius);

        // SoftShadow gets the path in window units together with the scale.
        SoftShadow{juce::Colours::black.withAlpha (0.20f), 9.0f, {0.0f, 3.0f}}.drawForPath (g, panel, scale);
        SoftShadow{juce::Colours::black.withAlpha (0.22f), 2.0f, {0.0f, 1.0f}}.drawForPath (g, panel, scale);

        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale (scale));

        // A hairline just outside the edge: the panel reads as a card without a bevel inside it.
        juce::Path edge;
        edge.addRoundedRectangle (area.expanded (0.5f), cornerRadius + 0.5f);
        g.setColour (juce::Colour (0xffb9b4ac));
        g.strokePath (edge, juce::PathStrokeType (1.0f));

        // The 1-unit stroke sits on a path 0.5 out, so it spans from the panel edge to one unit
        // beyond it. The fill leaves it visible.
        g.setColour (ArtworkPalette::panelGrey);
        g.fillPath (panel);
    }
}

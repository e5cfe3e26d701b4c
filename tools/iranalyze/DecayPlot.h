#pragma once

#include "DecayAnalysis.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One picture of several impulse responses: a panel of octave-band energy
// decay curves per response and a panel comparing their T30 per band.
class DecayPlot
{
public:
    struct Entry
    {
        juce::String item; // file name without extension
        juce::String name; // reverb type, may be empty
        iranalysis::ImpulseAnalysis analysis;
    };

    static juce::Image render (const std::vector<Entry>& entries);
    static bool writePng (const std::vector<Entry>& entries, const juce::File& file);

private:
    static void drawHeader (juce::Graphics& g, juce::Rectangle<int> area);
    static void drawDecayPanel (juce::Graphics& g, juce::Rectangle<int> area, const Entry& entry,
                                double maxSeconds);
    static void drawComparisonPanel (juce::Graphics& g, juce::Rectangle<int> area,
                                     const std::vector<Entry>& entries);
};

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace demo
{

// One picture of a dry signal and its renders through several reverbs: a row
// per signal, each with its level envelope over time (dB, with the dry one
// drawn over every wet one) above its spectrogram, on one shared time axis.
class DryWetPicture
{
public:
    struct Signal
    {
        juce::String name;
        std::vector<float> mono; // left and right averaged
        double sampleRate = 48000.0;
    };

    // dry first, then the renders; caption is a line under the title.
    static juce::Image render (const Signal& dry, const std::vector<Signal>& wet,
                               const juce::String& caption);
};

} // namespace demo

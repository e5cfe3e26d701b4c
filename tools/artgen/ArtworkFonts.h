#pragma once

#include <juce_graphics/juce_graphics.h>

/** The serif faces of the artwork, loaded from the font files themselves.

    Loading by file rather than by family name keeps the rendering independent of the
    machine's font configuration, so the same build draws the same pixels everywhere.
*/
class ArtworkFonts
{
public:
    /** Throws std::runtime_error naming the missing file when a face cannot be loaded. */
    static juce::Font serif (float height);
    static juce::Font serifItalic (float height);

    /** Outline of text laid out on one line, its baseline starting at the origin. */
    static juce::Path textOutline (const juce::Font& font, const juce::String& text);

private:
    static juce::Typeface::Ptr load (const char* fileName);
};

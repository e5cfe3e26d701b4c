/*
 * Loads the serif faces straight from font files in one fixed folder and turns text into outline
 * paths. Each face is read once, on the first call of its font function, and kept in a
 * function-local static.
 */
#include "ArtworkFonts.h"

#include <stdexcept>

namespace
{
// EB Garamond comes from Debian's fonts-ebgaramond package (scripts/setup.sh installs it).
constexpr const char* fontFolder = "/usr/share/fonts/opentype/ebgaramond/";
} // namespace

juce::Typeface::Ptr ArtworkFonts::load (const char* fileName)
{
    const juce::File file (juce::String (fontFolder) + fileName);
    juce::MemoryBlock data;
    // A missing or unreadable file throws, naming the full path and the package that provides it.
    if (! file.loadFileAsData (data))
        throw std::runtime_error ("cannot read font " + file.getFullPathName().toStdString() +
                                  " (install fonts-ebgaramond)");

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    if (typeface == nullptr)
        throw std::runtime_error ("cannot load font " + file.getFullPathName().toStdString());
    return typeface;
}

juce::Font ArtworkFonts::serif (float height)
{
    // If load throws during this static's initialisation, the static stays unset and the next call
    // tries the file again.
    static const auto typeface = load ("EBGaramond12-Regular.otf");
    return juce::Font (juce::FontOptions (typeface).withHeight (height));
}

juce::Font ArtworkFonts::serifItalic (float height)
{
    static const auto typeface = load ("EBGaramond12-Italic.otf");
    return juce::Font (juce::FontOptions (typeface).withHeight (height));
}

juce::Path ArtworkFonts::textOutline (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}

/*
 * Lays out a preview sheet. Each strip gets two rows of the chosen frames: first at the strip's
 * own side, then scaled to its display size. Every row has a caption above it and frame numbers
 * under each cell. A first pass sizes the sheet from every strip, and a second pass draws it with
 * the same row advances.
 */
#include "ContactSheet.h"

#include "ArtworkPalette.h"

namespace
{
constexpr int margin = 16;
constexpr int captionHeight = 20;
constexpr int frameNumberHeight = 14;
} // namespace

juce::Image ContactSheet::render (const std::vector<Strip>& strips, const std::vector<int>& frames)
{
    const auto columns = (int) frames.size();
    int width = 0;
    int height = margin;
    for (const auto& strip : strips)
    {
        // Each cell is as wide as the strip's frame side, and the widest strip decides. Six frames
        // of side 100 give 16 + 6 × 116 = 712 px.
        width = juce::jmax (width, margin + columns * (strip.image.getWidth() + margin));
        // This mirrors the two row advances of the drawing loop. Side 100 with display 60 adds 40
        // + 100 + 60 + 28 = 228.
        height += 2 * captionHeight + strip.image.getWidth() + strip.displaySize + 2 * frameNumberHeight;
    }

    // The sheet is RGB with no alpha, so the panel-grey fill below is the only ground.
    juce::Image sheet (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (ArtworkPalette::panelGrey);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setFont (juce::FontOptions (13.0f));

    int y = margin;
    for (const auto& strip : strips)
    {
        const int side = strip.image.getWidth();
        for (const int size : {side, strip.displaySize})
        {
            g.setColour (juce::Colour (0xff5a5c62));
            g.drawText (strip.name +
                            (size == side ? ": frames at their own size, " : ": as the editor draws them, ") +
                            juce::String (size) + " px",
                        margin, y, width - 2 * margin, captionHeight - 4, juce::Justification::centredLeft);
            y += captionHeight;

            for (int column = 0; column < columns; ++column)
            {
                const int cellX = margin + column * (side + margin);
                // A smaller display size is centred in its cell: side 100 at size 60 gives an
                // inset of 20.
                const int x = cellX + (side - size) / 2;
                // Frames are stacked vertically in the strip, so frame n is read from source y = n
                // × side.
                g.drawImage (strip.image, x, y, size, size, 0, frames[(size_t) column] * side, side, side);
                g.setColour (juce::Colour (0xff8a8c92));
                g.drawText (juce::String (frames[(size_t) column]), cellX, y + size, side, frameNumberHeight,
                            juce::Justification::centredTop);
            }
            y += size + frameNumberHeight;
        }
    }

    return sheet;
}

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** Writes 8-bit straight-alpha RGBA PNG files with a chunk layout chosen by the caller.

    JUCE's own PNG writer decides its chunk layout itself; the plug-in's artwork needs the
    colour-space chunks on the background only and a fixed IDAT split, so we encode here.
    The output depends only on the pixels and the options, never on time or environment.
*/
class PngEncoder
{
public:
    struct Options
    {
        /** Adds sRGB (perceptual), gAMA (1/2.2) and pHYs (144 dpi) after IHDR. */
        bool withColourSpaceChunks = false;

        /** When above zero, the compressed stream is cut into exactly this many IDAT chunks. */
        int idatChunkCount = 0;

        /** Otherwise every IDAT chunk but the last carries exactly this many bytes. */
        size_t maxIdatBytes = 32768;
    };

    static std::vector<uint8_t> encode (const juce::Image& image, const Options& options);

    /** Straight (unpremultiplied) RGBA bytes of one row of an ARGB image, as PNG stores them. */
    static void readStraightRgbaRow (const juce::Image::BitmapData& pixels, int row, uint8_t* rgbaOut);
};

/*
 * Encodes a juce::Image as PNG bytes. encode converts the image to ARGB and writes the signature
 * and IHDR, then the optional sRGB, gAMA and pHYs chunks, then the pixel data, then IEND. Pixel
 * data passes from readStraightRgbaRow, which unpremultiplies each row, through filterAllRows,
 * which picks a filter per row, into one deflate call. appendImageDataChunks then splits the
 * compressed stream into IDAT chunks. Every chunk goes through appendChunk, which frames it with a
 * big-endian length and a zlib CRC into one output vector passed down by reference.
 */
#include "PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace
{
constexpr std::array<uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// RGBA at 8 bits per channel. This is also the step back to the same channel of the pixel on the
// left, used by the Sub, Average and Paeth filters.
constexpr int bytesPerPixel = 4;

void appendBigEndian (std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<uint8_t> (value >> shift));
}

void appendChunk (std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size)
{
    appendBigEndian (out, static_cast<uint32_t> (size));
    const auto typeStart = out.size();
    out.insert (out.end(), type, type + 4);
    if (size > 0)
        out.insert (out.end(), data, data + size);

    // The CRC covers the type and the data, not the length.
    const auto crc = crc32 (0L, out.data() + typeStart, static_cast<uInt> (size + 4));
    appendBigEndian (out, static_cast<uint32_t> (crc));
}

void appendChunk (std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    appendChunk (out, type, data.data(), data.size());
}

// Returns whichever neighbour lies nearest to left + up - upLeft, with ties going to left and then
// to up. Example: left 10, up 20 and upLeft 15 give an estimate of 15 and distances 5, 5 and 0, so
// upLeft is chosen.
uint8_t paethPredictor (int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int distLeft = std::abs (estimate - left);
    const int distUp = std::abs (estimate - up);
    const int distUpLeft = std::abs (estimate - upLeft);

    if (distLeft <= distUp && distLeft <= distUpLeft)
        return static_cast<uint8_t> (left);
    if (distUp <= distUpLeft)
        return static_cast<uint8_t> (up);
    return static_cast<uint8_t> (upLeft);
}

// Filters one row with filter type 0..4 (None, Sub, Up, Average, Paeth) into out.
void filterRow (int type, const uint8_t* row, const uint8_t* previous, size_t length, uint8_t* out)
{
    for (size_t i = 0; i < length; ++i)
    {
        // Neighbours outside the image count as zero: the first pixel of a row has nothing to its
        // left, and for the first row previous is all zeros.
        const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        const int up = previous[i];
        const int upLeft = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
        int predicted = 0;

        switch (type)
        {
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                predicted = (left + up) / 2;
                break;
            case 4:
                predicted = paethPredictor (left, up, upLeft);
                break;
            default:
                break;
        }

        // The subtraction wraps modulo 256, which is how PNG defines the filtered byte; a decoder
        // adds the same prediction back.
        out[i] = static_cast<uint8_t> (row[i] - predicted);
    }
}

// The usual adaptive choice: the filter whose output, read as signed bytes, sums to the least.
long filteredCost (const uint8_t* filtered, size_t length)
{
    long cost = 0;
    for (size_t i = 0; i < length; ++i)
        cost += std::abs (static_cast<int> (static_cast<int8_t> (filtered[i])));
    return cost;
}

std::vector<uint8_t> filterAllRows (const juce::Image& image)
{
    const auto width = static_cast<size_t> (image.getWidth());
    const auto rowBytes = width * bytesPerPixel;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    std::vector<uint8_t> filtered;
    filtered.reserve ((rowBytes + 1) * static_cast<size_t> (image.getHeight()));

    // Four row buffers are reused for every row. Swapping instead of copying keeps the chosen
    // output in best while candidate is overwritten by the next filter.
    std::vector<uint8_t> row (rowBytes), previous (rowBytes, 0), candidate (rowBytes), best (rowBytes);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        PngEncoder::readStraightRgbaRow (pixels, y, row.data());

        int bestType = 0;
        // A cost of -1 marks that no filter has been tried yet. Type 0 is therefore always taken
        // first, and a later type replaces it only when strictly cheaper.
        long bestCost = -1;
        for (int type = 0; type <= 4; ++type)
        {
            filterRow (type, row.data(), previous.data(), rowBytes, candidate.data());
            const auto cost = filteredCost (candidate.data(), rowBytes);
            if (bestCost < 0 || cost < bestCost)
            {
                bestCost = cost;
                bestType = type;
                best.swap (candidate);
            }
        }

        filtered.push_back (static_cast<uint8_t> (bestType));
        filtered.insert (filtered.end(), best.begin(), best.end());
        previous.swap (row);
    }

    return filtered;
}

std::vector<uint8_t> deflate (const std::vector<uint8_t>& input)
{
    z_stream stream{};
    if (deflateInit2 (&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error ("deflateInit2 failed");

    // deflateBound gives the largest possible output for this input, so a single Z_FINISH call can
    // complete the stream without running out of space.
    std::vector<uint8_t> output (deflateBound (&stream, static_cast<uLong> (input.size())));
    stream.next_in = const_cast<Bytef*> (input.data());
    stream.avail_in = static_cast<uInt> (input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt> (output.size());

    const auto result = ::deflate (&stream, Z_FINISH);
    const auto produced = stream.total_out;
    deflateEnd (&stream);

    if (result != Z_STREAM_END)
        throw std::runtime_error ("deflate did not finish");

    output.resize (produced);
    return output;
}

std::vector<uint8_t> headerChunkData (const juce::Image& image)
{
    std::vector<uint8_t> ihdr;
    appendBigEndian (ihdr, static_cast<uint32_t> (image.getWidth()));
    appendBigEndian (ihdr, static_cast<uint32_t> (image.getHeight()));
    ihdr.push_back (8); // bit depth
    ihdr.push_back (6); // colour type: RGBA
    ihdr.push_back (0); // deflate
    ihdr.push_back (0); // adaptive filtering
    ihdr.push_back (0); // not interlaced
    return ihdr;
}

void appendColourSpaceChunks (std::vector<uint8_t>& out)
{
    const std::vector<uint8_t> perceptualIntent{0};
    appendChunk (out, "sRGB", perceptualIntent);

    std::vector<uint8_t> gamma;
    appendBigEndian (gamma, 45455); // 1 / 2.2 in units of 1/100000
    appendChunk (out, "gAMA", gamma);

    // 144 dots per inch divided by 0.0254 metres per inch is about 5669 pixels per metre, written
    // for both axes.
    std::vector<uint8_t> physical;
    appendBigEndian (physical, 5669); // 144 dpi, the 2x picture of a 72 dpi window
    appendBigEndian (physical, 5669);
    physical.push_back (1); // unit: metre
    appendChunk (out, "pHYs", physical);
}

void appendImageDataChunks (std::vector<uint8_t>& out, const std::vector<uint8_t>& compressed,
                            const PngEncoder::Options& options)
{
    // Example: 10 compressed bytes split into 3 chunks give chunk sizes of 4, 3 and 3.
    if (options.idatChunkCount > 0)
    {
        const auto count = static_cast<size_t> (options.idatChunkCount);
        size_t start = 0;
        for (size_t i = 0; i < count; ++i)
        {
            // Even shares, the remainder spread over the first chunks.
            const auto size = compressed.size() / count + (i < compressed.size() % count ? 1 : 0);
            appendChunk (out, "IDAT", compressed.data() + start, size);
            start += size;
        }
        return;
    }

    // Example: 70000 bytes with the default 32768 give chunks of 32768, 32768 and 4464. An empty
    // stream writes no IDAT at all.
    for (size_t start = 0; start < compressed.size(); start += options.maxIdatBytes)
        appendChunk (out, "IDAT", compressed.data() + start,
                     std::min (options.maxIdatBytes, compressed.size() - start));
}
} // namespace

void PngEncoder::readStraightRgbaRow (const juce::Image::BitmapData& pixels, int row, uint8_t* rgbaOut)
{
    for (int x = 0; x < pixels.width; ++x)
    {
        // Read the stored premultiplied pixel: BitmapData::getPixelColour would unpremultiply
        // with truncation, which darkens every anti-aliased edge by up to one level.
        const auto& stored = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, row));
        const auto alpha = static_cast<unsigned> (stored.getAlpha());

        // Divide with rounding: the straight level nearest to what was drawn.
        const auto straight = [alpha] (juce::uint8 premultiplied) -> uint8_t
        {
            if (alpha == 0)
                return 0;
            if (alpha == 255)
                return premultiplied;
            // Example: alpha 128 with a premultiplied value of 64 gives (16320 + 64) / 128 = 128,
            // where plain division would give 127. The min caps stored values above alpha at 255.
            return static_cast<uint8_t> (std::min (255u, (premultiplied * 255u + alpha / 2) / alpha));
        };

        rgbaOut[0] = straight (stored.getRed());
        rgbaOut[1] = straight (stored.getGreen());
        rgbaOut[2] = straight (stored.getBlue());
        rgbaOut[3] = static_cast<uint8_t> (alpha);
        rgbaOut += bytesPerPixel;
    }
}

std::vector<uint8_t> PngEncoder::encode (const juce::Image& image, const Options& options)
{
    // The conversion provides the ARGB layout that readStraightRgbaRow relies on, whatever format
    // the caller's image has.
    const auto argb = image.convertedToFormat (juce::Image::ARGB);

    std::vector<uint8_t> out (pngSignature.begin(), pngSignature.end());
    appendChunk (out, "IHDR", headerChunkData (argb));
    if (options.withColourSpaceChunks)
        appendColourSpaceChunks (out);
    // All rows are filtered and compressed as one stream before any IDAT is written, so the chunk
    // split does not depend on row boundaries.
    appendImageDataChunks (out, deflate (filterAllRows (argb)), options);
    appendChunk (out, "IEND", nullptr, 0);
    return out;
}

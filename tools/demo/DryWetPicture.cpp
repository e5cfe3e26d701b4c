/*
 * Draws a dry signal and its renders as one image: a row per signal, each a filled peak envelope
 * above a spectrogram. render takes the length of the longest signal as framesShown for every row,
 * so all rows share one time scale and a shorter signal shows silence at its end. It builds the
 * spectrograms of all signals before drawing anything, so their common loudest level sets one
 * colour scale, and it computes the dry envelope once to stroke it over every row. Each file-local
 * helper draws one element into an area that render lays out from the fixed dimensions below.
 */
#include "DryWetPicture.h"

#include "DemoSignal.h"
#include "Spectrogram.h"

namespace demo
{

namespace
{
constexpr int imageWidth = 1600;
constexpr int margin = 28;
constexpr int labelWidth = 180;
constexpr int headerHeight = 96;
constexpr int captionsHeight = 26;
constexpr int envelopeHeight = 44;
constexpr int spectrogramHeight = 86;
constexpr int rowGap = 14;
constexpr int axisHeight = 40;
constexpr double lowHz = 50.0;
constexpr double highHz = 16000.0;
// Envelope rows span from this floor up to 0 dB; lower levels, including the -200 used for
// silence, sit on the row's bottom edge.
constexpr float envelopeFloorDb = -72.0f;
// Spectrogram colours cover this many dB below the loudest cell of all rows, and anything quieter
// takes the coldest colour.
constexpr float spectrogramRangeDb = 90.0f;

const juce::Colour background (0xfffbfbfc);
const juce::Colour ink (0xff20242a);
const juce::Colour mutedInk (0xff5f6670);
const juce::Colour gridLine (0xffe1e4e8);
const juce::Colour dryColour (0xff3a3f47);

// Wet rows take these in turn, wrapping after the eighth; the dry row uses dryColour instead.
const juce::Colour rowColours[] = {juce::Colour (0xff4e79a7), juce::Colour (0xfff28e2b),
                                   juce::Colour (0xffe15759), juce::Colour (0xff76b7b2),
                                   juce::Colour (0xff59a14f), juce::Colour (0xffc9a227),
                                   juce::Colour (0xffb07aa1), juce::Colour (0xff9c755f)};

juce::Font font (float height, bool bold = false)
{
    return juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain);
}

// From silence through violet and red to pale yellow: loudness reads as heat.
juce::Colour heat (float position)
{
    // Built once, on the first call, and then shared by every pixel lookup.
    static const juce::ColourGradient gradient = []
    {
        juce::ColourGradient g (juce::Colour (0xff000004), 0.0f, 0.0f, juce::Colour (0xfffcffa4), 1.0f, 0.0f,
                                false);
        g.addColour (0.25, juce::Colour (0xff420a68));
        g.addColour (0.50, juce::Colour (0xff932667));
        g.addColour (0.75, juce::Colour (0xffdd513a));
        g.addColour (0.90, juce::Colour (0xfffca50a));
        return g;
    }();
    return gradient.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) position));
}

// The loudest sample of each column's stretch, in dB.
std::vector<float> envelopeDb (const std::vector<float>& mono, long long framesShown, int columns)
{
    // Columns start at -200 dB, the value also written for an empty stretch or pure silence, so
    // log10 is never applied to zero.
    std::vector<float> envelope ((std::size_t) columns, -200.0f);
    for (int c = 0; c < columns; ++c)
    {
        // Column c covers frames from c * framesShown / columns up to (c + 1) * framesShown /
        // columns; 204000 frames over 1300 columns gives about 157 frames each. The end is clipped
        // to this signal's own length, so past its end a shorter signal's columns are empty and
        // stay at -200.
        const auto begin = (long long) ((double) c * (double) framesShown / columns);
        const auto end = std::min ((long long) ((double) (c + 1) * (double) framesShown / columns),
                                   (long long) mono.size());
        float peak = 0.0f;
        for (auto i = begin; i < end; ++i)
            peak = std::max (peak, std::abs (mono[(std::size_t) i]));
        envelope[(std::size_t) c] = peak > 0.0f ? 20.0f * std::log10 (peak) : -200.0f;
    }
    return envelope;
}

juce::Path envelopePath (const std::vector<float>& envelope, juce::Rectangle<float> area, bool closed)
{
    juce::Path path;
    // Maps dB linearly to height: -72 dB gives 0, 0 dB the full height and -36 dB half, with
    // values outside that range clamped.
    const auto heightOf = [&] (float db)
    { return area.getHeight() * juce::jlimit (0.0f, 1.0f, (db - envelopeFloorDb) / -envelopeFloorDb); };

    // A closed path starts on the bottom-left corner, so filling it shades the area under the
    // curve; an open one starts at the first column's level, so stroking it draws only the line.
    path.startNewSubPath (area.getX(), area.getBottom() - (closed ? 0.0f : heightOf (envelope.front())));
    for (std::size_t c = 0; c < envelope.size(); ++c)
        path.lineTo (area.getX() + (float) c + 0.5f, area.getBottom() - heightOf (envelope[c]));
    if (closed)
    {
        // Drops to the bottom-right corner so the fill closes along the baseline.
        path.lineTo (area.getRight(), area.getBottom());
        path.closeSubPath();
    }
    return path;
}

juce::Image spectrogramImage (const Spectrogram& spectrogram, float loudestDb, int height)
{
    juce::Image image (juce::Image::RGB, spectrogram.columns(), height, false);
    // y is flipped against the band index: with height equal to rows at 86, y = 0 gives (85 / 86)
    // * 86 = row 85 and y = 85 gives row 0; other heights repeat or skip rows.
    for (int y = 0; y < height; ++y)
    {
        // Row 0 of the picture is the top, the highest band.
        const auto row = juce::jlimit (0, spectrogram.rows() - 1,
                                       (int) ((double) (height - 1 - y) / height * spectrogram.rows()));
        // The colour position is the cell's distance below loudestDb, shifted by the range: the
        // loudest cell gives 1, a cell 45 dB down gives 0.5, and one 90 dB or more down gives 0
        // once heat clamps it.
        for (int x = 0; x < spectrogram.columns(); ++x)
            image.setPixelAt (
                x, y,
                heat ((spectrogram.levelDb (x, row) - loudestDb + spectrogramRangeDb) / spectrogramRangeDb));
    }
    return image;
}

void drawFrequencyTicks (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setFont (font (11.0f));
    // Ticks use the same logarithmic scale as the spectrogram rows, so 1 kHz sits log(20) /
    // log(320), about 52% of the height, above the bottom.
    for (const auto hz : {100.0, 1000.0, 10000.0})
    {
        const auto y = area.getBottom() -
                       (float) (std::log (hz / lowHz) / std::log (highHz / lowHz)) * (float) area.getHeight();
        g.setColour (mutedInk);
        g.drawHorizontalLine ((int) y, (float) area.getRight(), (float) area.getRight() + 4.0f);
        // Only 100 Hz is below 1000, so the other two are labelled in whole kHz, as 1 kHz and 10
        // kHz.
        g.drawText (hz < 1000.0 ? "100 Hz" : juce::String ((int) (hz / 1000.0)) + " kHz",
                    juce::Rectangle<float> ((float) area.getRight() + 6.0f, y - 7.0f, 60.0f, 14.0f),
                    juce::Justification::centredLeft);
    }
}

void drawTimeAxis (juce::Graphics& g, juce::Rectangle<int> plot, double secondsShown)
{
    g.setFont (font (12.0f));
    // One line per whole second up to the length shown, so a 4.25 s picture gets lines at 0 to 4 s
    // and the last part-second gets none.
    for (int second = 0; second <= (int) secondsShown; ++second)
    {
        const auto x = (float) plot.getX() + (float) (second / secondsShown) * (float) plot.getWidth();
        g.setColour (gridLine);
        g.drawVerticalLine ((int) x, (float) plot.getY(), (float) plot.getBottom());
        g.setColour (mutedInk);
        g.drawText (juce::String (second) + " s",
                    juce::Rectangle<float> (x - 30.0f, (float) plot.getBottom() + 6.0f, 60.0f, 16.0f),
                    juce::Justification::centred);
    }
    // Sits below the second labels, which take the 16 px starting 6 px under the plot.
    g.drawText ("time", plot.withTop (plot.getBottom() + 22).withHeight (16), juce::Justification::centred);
}

void drawPartCaptions (juce::Graphics& g, juce::Rectangle<int> area, double secondsShown)
{
    // These start times come from the demo signal's fixed layout, so the captions are placed the
    // same way whatever signals are passed in.
    const std::pair<double, const char*> parts[] = {
        {clapsStart, "hand claps"}, {pluckStart, "plucked notes"}, {voiceStart, "spoken-like phrase"}};
    g.setFont (font (13.0f, true));
    g.setColour (mutedInk);
    const auto xOf = [&] (double seconds)
    { return area.getX() + (int) (seconds / secondsShown * area.getWidth()); };
    for (size_t i = 0; i < std::size (parts); ++i)
    {
        // Each caption keeps to its part of the time axis, however long the renders make it.
        const auto x = xOf (parts[i].first);
        // Each caption ends 8 px before the next part begins and the last gets 300 px;
        // drawFittedText may squeeze the text to 80% of its width to fit.
        const auto end = i + 1 < std::size (parts) ? xOf (parts[i + 1].first) - 8 : x + 300;
        g.drawFittedText (parts[i].second, juce::Rectangle<int> (x, area.getY(), end - x, area.getHeight()),
                          juce::Justification::centredLeft, 1, 0.8f);
    }
}
} // namespace

juce::Image DryWetPicture::render (const Signal& dry, const std::vector<Signal>& wet,
                                   const juce::String& caption)
{
    // Leaves the margins, the label column on the left and 64 px on the right for the frequency
    // tick labels: 1600 - 56 - 180 - 64 = 1300 columns.
    const auto plotWidth = imageWidth - 2 * margin - labelWidth - 64;
    const auto rowHeight = envelopeHeight + spectrogramHeight + rowGap;
    const auto numRows = (int) wet.size() + 1;
    // The height grows with the number of rows: seven renders give 8 rows of 144 px and 96 + 26 +
    // 1152 + 40 + 28 = 1342 px.
    const auto imageHeight = headerHeight + captionsHeight + numRows * rowHeight + axisHeight + margin;

    std::vector<const Signal*> signals{&dry};
    // framesShown becomes the longest of all signals, so the time axis stretches to hold the
    // longest tail.
    long long framesShown = (long long) dry.mono.size();
    for (const auto& signal : wet)
    {
        signals.push_back (&signal);
        framesShown = std::max (framesShown, (long long) signal.mono.size());
    }

    // Every spectrogram is built before drawing starts, so loudestDb is the maximum over all rows
    // and every row shares one colour scale.
    std::vector<Spectrogram> spectrograms;
    float loudestDb = -200.0f;
    for (const auto* signal : signals)
    {
        spectrograms.emplace_back (signal->mono, signal->sampleRate, framesShown, plotWidth,
                                   spectrogramHeight, lowHz, highHz);
        loudestDb = std::max (loudestDb, spectrograms.back().loudestDb());
    }
    // Computed once, because it is stroked over every row.
    const auto dryEnvelope = envelopeDb (dry.mono, framesShown, plotWidth);

    juce::Image image (juce::Image::RGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);
    g.fillAll (background);

    g.setColour (ink);
    g.setFont (font (26.0f, true));
    g.drawText ("Tessalumen: the dry demo signal against the seven reverb types",
                juce::Rectangle<int> (margin, margin - 6, imageWidth - 2 * margin, 34),
                juce::Justification::centredLeft);
    g.setFont (font (15.0f));
    g.setColour (mutedInk);
    g.drawText (caption, juce::Rectangle<int> (margin, margin + 30, imageWidth - 2 * margin, 22),
                juce::Justification::centredLeft);
    g.drawText ("Each row: peak level over time (top, 0 to -72 dBFS; the dry signal's as a dark line over "
                "every render) "
                "and spectrogram (bottom, 50 Hz to 16 kHz, 90 dB range)",
                juce::Rectangle<int> (margin, margin + 50, imageWidth - 2 * margin, 22),
                juce::Justification::centredLeft);

    const auto plotX = margin + labelWidth;
    const auto plotTop = headerHeight + captionsHeight;
    const auto plotArea = juce::Rectangle<int> (plotX, plotTop, plotWidth, numRows * rowHeight - rowGap);
    // Frames are converted to seconds with the dry signal's sample rate, and this one value scales
    // the captions and the time axis.
    const auto secondsShown = (double) framesShown / dry.sampleRate;

    // Captions go in the strip between the header text and the first row.
    drawPartCaptions (g, {plotX, headerHeight, plotWidth, captionsHeight}, secondsShown);
    drawTimeAxis (g, plotArea, secondsShown);

    for (int r = 0; r < numRows; ++r)
    {
        const auto top = plotTop + r * rowHeight;
        // Row 0 is always the dry signal because signals was filled with dry first.
        const auto colour = r == 0 ? dryColour : rowColours[(std::size_t) (r - 1) % std::size (rowColours)];
        const auto envelopeArea =
            juce::Rectangle<float> ((float) plotX, (float) top, (float) plotWidth, (float) envelopeHeight);
        const auto spectrogramArea =
            juce::Rectangle<int> (plotX, top + envelopeHeight, plotWidth, spectrogramHeight);

        g.setColour (colour);
        // The colour bar spans the row's envelope and spectrogram, minus 4 px at the top and
        // bottom.
        g.fillRoundedRectangle (juce::Rectangle<float> ((float) margin, (float) top + 4.0f, 6.0f,
                                                        (float) (rowHeight - rowGap - 8)),
                                3.0f);
        g.setColour (ink);
        g.setFont (font (17.0f, true));
        g.drawText (signals[(std::size_t) r]->name,
                    juce::Rectangle<int> (margin + 14, top, labelWidth - 20, envelopeHeight + 10),
                    juce::Justification::centredLeft);
        g.setFont (font (12.0f));
        g.setColour (mutedInk);
        g.drawText (r == 0 ? "input" : "rendered",
                    juce::Rectangle<int> (margin + 14, top + envelopeHeight, labelWidth - 20, 18),
                    juce::Justification::centredLeft);

        const auto envelope = envelopeDb (signals[(std::size_t) r]->mono, framesShown, plotWidth);
        // The dry row's fill is lighter, so the dry line stroked over it stays visible.
        g.setColour (colour.withAlpha (r == 0 ? 0.55f : 0.85f));
        g.fillPath (envelopePath (envelope, envelopeArea, true));
        g.setColour (dryColour);
        // Stroked on every row, the dry row included, so each render can be compared against the
        // input.
        g.strokePath (envelopePath (dryEnvelope, envelopeArea, false), juce::PathStrokeType (1.0f));

        g.drawImageAt (spectrogramImage (spectrograms[(std::size_t) r], loudestDb, spectrogramHeight),
                       spectrogramArea.getX(), spectrogramArea.getY());
        // Ticks are drawn to the right of every spectrogram, in the space kept free when the plot
        // width was set.
        drawFrequencyTicks (g, spectrogramArea);
    }

    return image;
}

} // namespace demo

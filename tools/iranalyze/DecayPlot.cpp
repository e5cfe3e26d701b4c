/*
 * Renders several impulse-response analyses into one fixed 1800 by 1060 image and can write it as
 * a PNG. render draws a header, then fills a four-column grid in row-major order: one decay panel
 * per entry with its octave-band Schroeder curves, then one extra cell with a panel comparing T30
 * per band across all entries. Every decay panel shares one time axis, sized from the longest
 * file, so curves of different responses line up. The helpers in the anonymous namespace map data
 * to pixels through Axes and draw frames, grids and labels. Colours come from fixed palettes
 * indexed by band or entry position.
 */
#include "DecayPlot.h"

#include <cmath>

namespace
{
constexpr int imageWidth = 1800;
constexpr int imageHeight = 1060;
constexpr int columns = 4;
// Bottom of the level axis of the decay panels; curves are drawn to 5 dB below it and then stop,
// and the clip hides that last stretch.
constexpr double floorDb = -100.0;

const juce::Colour ink (0xff20242a);
const juce::Colour mutedInk (0xff5f6670);
const juce::Colour gridLine (0xffe4e6ea);
const juce::Colour panelFill (0xfffbfbfc);
const juce::Colour panelEdge (0xffd5d8de);

// Warm for the bass, cool for the treble: the order of the bands reads at a glance.
const std::array<juce::Colour, 7> bandColours{juce::Colour (0xff8c2d04), juce::Colour (0xffd94801),
                                              juce::Colour (0xffe0a100), juce::Colour (0xff4d9221),
                                              juce::Colour (0xff1b9e9e), juce::Colour (0xff2166ac),
                                              juce::Colour (0xff6a3d9a)};

// One colour per entry in the comparison panel, indexed by entry position modulo 8, so a ninth
// entry reuses the first colour.
const std::array<juce::Colour, 8> roomColours{juce::Colour (0xff4e79a7), juce::Colour (0xfff28e2b),
                                              juce::Colour (0xffe15759), juce::Colour (0xff76b7b2),
                                              juce::Colour (0xff59a14f), juce::Colour (0xffc9a227),
                                              juce::Colour (0xffb07aa1), juce::Colour (0xff9c755f)};

// Below 1000 Hz the centre is shown in whole hertz, from 1000 Hz on in rounded kilohertz: 125
// gives "125 Hz", 2000 gives "2 kHz".
juce::String bandName (double centreHz)
{
    return centreHz < 1000.0 ? juce::String (juce::roundToInt (centreHz)) + " Hz"
                             : juce::String (juce::roundToInt (centreHz / 1000.0)) + " kHz";
}

// The item alone when the name is empty, otherwise the item and the name joined by a separator.
juce::String titleOf (const DecayPlot::Entry& entry)
{
    return entry.name.isEmpty() ? entry.item
                                : entry.item + juce::String::fromUTF8 (" \xc2\xb7 ") + entry.name;
}

juce::Font font (float height, bool bold = false)
{
    return juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain);
}

// Centres are compared within 1 Hz because they are doubles. Returns null when the entry has no
// such band, and drawDecayPanel then leaves out its summary line.
const iranalysis::BandDecay* bandAt (const DecayPlot::Entry& entry, double centreHz)
{
    for (const auto& band : entry.analysis.bands)
        if (std::abs (band.centreHz - centreHz) < 1.0)
            return &band;
    return nullptr;
}

void drawPanelFrame (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (panelFill);
    g.fillRoundedRectangle (area.toFloat(), 8.0f);
    g.setColour (panelEdge);
    // The outline is inset by half a pixel so the 1-pixel stroke falls on pixel centres inside the
    // filled area.
    g.drawRoundedRectangle (area.toFloat().reduced (0.5f), 8.0f, 1.0f);
}

// Maps data values into a plot rectangle.
struct Axes
{
    juce::Rectangle<float> plot;
    // xMax must differ from xMin and yMax from yMin, or x and y divide by zero.
    double xMin, xMax, yMin, yMax;

    float x (double value) const
    {
        return plot.getX() + static_cast<float> ((value - xMin) / (xMax - xMin)) * plot.getWidth();
    }
    float y (double value) const
    {
        // Screen y grows downwards, so yMin maps to the bottom edge and yMax to the top.
        return plot.getBottom() - static_cast<float> ((value - yMin) / (yMax - yMin)) * plot.getHeight();
    }
};

// Draws a line every `step` from yMin to yMax and labels only those lying a whole number of
// `labelStep` above yMin. In a decay panel (step 10, labelStep 20, from -100) the labels read
// -100, -80, ... 0 while -90, -70 ... stay unlabelled.
void drawHorizontalGrid (juce::Graphics& g, const Axes& axes, double step, double labelStep, int decimals)
{
    g.setFont (font (12.0f));
    // The 1e-9 slack keeps the line at yMax when repeated addition of the step lands just above
    // it.
    for (double value = axes.yMin; value <= axes.yMax + 1e-9; value += step)
    {
        const float y = axes.y (value);
        g.setColour (gridLine);
        g.drawHorizontalLine (juce::roundToInt (y), axes.plot.getX(), axes.plot.getRight());
        const double labelIndex = (value - axes.yMin) / labelStep;
        // A tolerance rather than an exact test, since accumulated steps are rarely exact
        // multiples.
        if (std::abs (labelIndex - std::round (labelIndex)) < 1e-6)
        {
            g.setColour (mutedInk);
            g.drawText (juce::String (value, decimals),
                        juce::Rectangle<float> (axes.plot.getX() - 46.0f, y - 8.0f, 40.0f, 16.0f),
                        juce::Justification::centredRight);
        }
    }
}

// Puts the unit above the plot's top-left corner, starting at the left edge of the tick labels.
void drawUnitLabel (juce::Graphics& g, const Axes& axes, const juce::String& unit)
{
    g.setColour (mutedInk);
    g.setFont (font (12.0f));
    g.drawText (unit,
                juce::Rectangle<float> (axes.plot.getX() - 46.0f, axes.plot.getY() - 26.0f, 160.0f, 16.0f),
                juce::Justification::centredLeft);
}

// Called last in each panel so the axes lie over the curves and grid.
void drawAxisLines (juce::Graphics& g, const Axes& axes)
{
    g.setColour (mutedInk);
    g.drawLine (axes.plot.getX(), axes.plot.getY(), axes.plot.getX(), axes.plot.getBottom(), 1.0f);
    g.drawLine (axes.plot.getX(), axes.plot.getBottom(), axes.plot.getRight(), axes.plot.getBottom(), 1.0f);
}
} // namespace

juce::Image DecayPlot::render (const std::vector<Entry>& entries)
{
    juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);
    // The image is created cleared to transparent and then filled white, so the PNG is opaque.
    g.fillAll (juce::Colours::white);

    auto area = image.getBounds().reduced (24, 16);
    drawHeader (g, area.removeFromTop (92));

    // The shared time axis covers at least 0.5 s, then is rounded up to a half second: a longest
    // file of 1.23 s gives ceil (2.46) / 2 = 1.5 s. It uses each file's whole length, including
    // the part before the onset.
    double maxSeconds = 0.5;
    for (const auto& entry : entries)
        maxSeconds =
            std::max (maxSeconds, static_cast<double> (entry.analysis.length) / entry.analysis.sampleRate);
    maxSeconds = std::ceil (maxSeconds * 2.0) / 2.0;

    // Counts the entries plus the comparison panel, divided by columns and rounded up: six entries
    // make seven cells and two rows; no entries make one row holding only the comparison panel.
    const int rows = static_cast<int> ((entries.size() + 1 + columns - 1) / columns);
    const int cellWidth = area.getWidth() / columns;
    const int cellHeight = area.getHeight() / std::max (1, rows);
    // Runs one index past the last entry; that extra index is the comparison panel, placed in the
    // next free cell.
    for (std::size_t i = 0; i <= entries.size(); ++i)
    {
        const int column = static_cast<int> (i) % columns;
        const int row = static_cast<int> (i) / columns;
        const auto cell = juce::Rectangle<int> (area.getX() + column * cellWidth,
                                                area.getY() + row * cellHeight, cellWidth, cellHeight)
                              .reduced (8);
        if (i < entries.size())
            drawDecayPanel (g, cell, entries[i], maxSeconds);
        else
            drawComparisonPanel (g, cell, entries);
    }
    return image;
}

bool DecayPlot::writePng (const std::vector<Entry>& entries, const juce::File& file)
{
    const juce::Image image = render (entries);
    // The parent directory is created and an existing file deleted first, because a
    // FileOutputStream on an existing file appends to it. Returns false when the stream does not
    // open or the PNG cannot be written.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

void DecayPlot::drawHeader (juce::Graphics& g, juce::Rectangle<int> area)
{
    // The title text takes half the width plus 120 px; the band legend goes in what is left on the
    // right.
    auto text = area.removeFromLeft (area.getWidth() / 2 + 120);
    g.setColour (ink);
    g.setFont (font (30.0f, true));
    g.drawText ("Tessalumen impulse responses", text.removeFromTop (44), juce::Justification::bottomLeft);
    g.setColour (mutedInk);
    g.setFont (font (16.0f));
    g.drawText (
        juce::String::fromUTF8 ("Energy decay per octave band (Schroeder integral from the direct sound), "
                                "0 to \xe2\x88\x92"
                                "100 dB. Dashed: end of the file."),
        text.removeFromTop (28), juce::Justification::centredLeft);

    // Band legend, right-aligned in two rows.
    auto legend = area.reduced (0, 14);
    const int itemWidth = 112;
    const int perRow = 4;
    for (std::size_t i = 0; i < iranalysis::octaveBandCentresHz.size(); ++i)
    {
        const int column = static_cast<int> (i) % perRow;
        const int row = static_cast<int> (i) / perRow;
        // Column c sits (4 - c) item widths left of the right edge. Seven bands fill the first row
        // and three slots of the second, whose rightmost slot stays empty.
        const auto item = juce::Rectangle<int> (legend.getRight() - (perRow - column) * itemWidth,
                                                legend.getY() + row * 30, itemWidth, 26);
        g.setColour (bandColours[i]);
        // A swatch 26 px wide and 5 px tall, centred vertically in the item.
        g.fillRoundedRectangle (item.withWidth (26).withSizeKeepingCentre (26, 5).toFloat(), 2.5f);
        g.setColour (ink);
        g.setFont (font (15.0f));
        g.drawText (bandName (iranalysis::octaveBandCentresHz[i]), item.withTrimmedLeft (34),
                    juce::Justification::centredLeft);
    }
}

// Draws one response: title, a 1 kHz summary if that band exists, a dB-over-time grid from 0 to
// -100 dB across the shared time axis, a dashed line at the file's end, and one curve per band.
void DecayPlot::drawDecayPanel (juce::Graphics& g, juce::Rectangle<int> area, const Entry& entry,
                                double maxSeconds)
{
    drawPanelFrame (g, area);
    auto inner = area.reduced (14, 10);

    g.setColour (ink);
    g.setFont (font (18.0f, true));
    g.drawText (titleOf (entry), inner.removeFromTop (26), juce::Justification::centredLeft);

    const auto* midBand = bandAt (entry, 1000.0);
    // The whole file's length, including the part before the onset.
    const double duration = static_cast<double> (entry.analysis.length) / entry.analysis.sampleRate;
    if (midBand != nullptr)
    {
        g.setColour (mutedInk);
        g.setFont (font (13.5f));
        g.drawText ("1 kHz: T30 " + juce::String (midBand->t30, 2) + " s, EDT " +
                        juce::String (midBand->edt, 2) + " s, C80 " + juce::String (midBand->c80, 1) +
                        " dB; file " + juce::String (duration, 3) + " s",
                    inner.removeFromTop (20), juce::Justification::centredLeft);
    }

    // Leaves room for the unit label, which drawUnitLabel places above the plot.
    inner.removeFromTop (24);
    // Margins for the level labels on the left and for the time labels and caption below.
    auto plotArea = inner.withTrimmedLeft (48).withTrimmedBottom (34).withTrimmedRight (6);
    const Axes axes{plotArea.toFloat(), 0.0, maxSeconds, floorDb, 0.0};

    drawHorizontalGrid (g, axes, 10.0, 20.0, 0);
    g.setFont (font (12.0f));
    // About eight labelled lines across the panel, whatever the longest response.
    const double timeStep = maxSeconds <= 4.0 ? 0.5 : (maxSeconds <= 8.0 ? 1.0 : 2.0);
    // The 1e-9 slack keeps the last line at maxSeconds despite rounding in repeated addition;
    // labels get one decimal only when the step is below a second.
    for (double t = 0.0; t <= maxSeconds + 1e-9; t += timeStep)
    {
        const float x = axes.x (t);
        g.setColour (gridLine);
        g.drawVerticalLine (juce::roundToInt (x), axes.plot.getY(), axes.plot.getBottom());
        g.setColour (mutedInk);
        g.drawText (juce::String (t, timeStep < 1.0 ? 1 : 0),
                    juce::Rectangle<float> (x - 20.0f, axes.plot.getBottom() + 4.0f, 40.0f, 16.0f),
                    juce::Justification::centred);
    }
    g.setColour (mutedInk);
    g.drawText (
        "time after the direct sound (s)",
        juce::Rectangle<float> (axes.plot.getX(), axes.plot.getBottom() + 18.0f, axes.plot.getWidth(), 16.0f),
        juce::Justification::centred);
    drawUnitLabel (g, axes, "level (dB)");

    // End of the file, measured from the direct sound like the curves.
    const double endSeconds =
        duration - static_cast<double> (entry.analysis.onset) / entry.analysis.sampleRate;
    const float endX = axes.x (endSeconds);
    const float dashes[] = {5.0f, 4.0f};
    g.setColour (mutedInk);
    g.drawDashedLine (juce::Line<float> (endX, axes.plot.getY(), endX, axes.plot.getBottom()), dashes, 2,
                      1.2f);

    // The clip is restored before the axis lines; its 2 px of vertical slack keep the 2 px stroke
    // at 0 dB and at the floor from being cut in half.
    g.saveState();
    g.reduceClipRegion (plotArea.expanded (0, 2));
    for (std::size_t b = 0; b < entry.analysis.bands.size(); ++b)
    {
        // One value per millisecond, so index i lies at i / 1000 s after the onset.
        const auto& curve = entry.analysis.bands[b].decayCurveDb;
        juce::Path path;
        for (std::size_t i = 0; i < curve.size(); ++i)
        {
            // Values are held at 5 dB below the floor and the path stops at the first value beyond
            // that, so arbitrarily low or infinite levels never enter the path.
            const double level = std::max (curve[i], floorDb - 5.0);
            const juce::Point<float> point (axes.x (static_cast<double> (i) / 1000.0), axes.y (level));
            if (i == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
            if (curve[i] < floorDb - 5.0)
                break;
        }
        // Colour goes by band index, so it matches the header legend only while the bands come in
        // the order of octaveBandCentresHz.
        g.setColour (bandColours[b % bandColours.size()]);
        g.strokePath (
            path, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.restoreState();
    drawAxisLines (g, axes);
}

// Plots T30 for every entry against band index; bands sit at whole numbers on an axis from -0.5 to
// 6.5, half a slot of margin at each side.
void DecayPlot::drawComparisonPanel (juce::Graphics& g, juce::Rectangle<int> area,
                                     const std::vector<Entry>& entries)
{
    drawPanelFrame (g, area);
    auto inner = area.reduced (14, 10);

    g.setColour (ink);
    g.setFont (font (18.0f, true));
    g.drawText ("T30 per octave band", inner.removeFromTop (26), juce::Justification::centredLeft);
    // Room legend under the title, three to a row, so that no line hides behind it.
    auto legend = inner.removeFromTop (3 * 18);
    g.setFont (font (13.0f));
    const int legendColumns = 3;
    // Three rows of 18 px hold up to nine entries, three to a row.
    const int legendWidth = legend.getWidth() / legendColumns;
    for (std::size_t e = 0; e < entries.size(); ++e)
    {
        const auto row =
            juce::Rectangle<int> (legend.getX() + static_cast<int> (e % legendColumns) * legendWidth,
                                  legend.getY() + static_cast<int> (e / legendColumns) * 18, legendWidth, 18)
                .toFloat();
        g.setColour (roomColours[e % roomColours.size()]);
        g.fillEllipse (
            juce::Rectangle<float> (8.0f, 8.0f).withCentre ({row.getX() + 5.0f, row.getCentreY()}));
        g.setColour (ink);
        g.drawText (entries[e].name.isEmpty() ? entries[e].item : entries[e].name,
                    row.withTrimmedLeft (14.0f), juce::Justification::centredLeft);
    }
    inner.removeFromTop (24);

    // The T30 axis reaches at least 1 s, skips NaN values, and is rounded up to a half second: a
    // largest T30 of 2.31 s gives 2.5 s.
    double maxT30 = 1.0;
    for (const auto& entry : entries)
        for (const auto& band : entry.analysis.bands)
            if (! std::isnan (band.t30))
                maxT30 = std::max (maxT30, band.t30);
    maxT30 = std::ceil (maxT30 * 2.0) / 2.0;

    auto plotArea = inner.withTrimmedLeft (48).withTrimmedBottom (34).withTrimmedRight (6);
    const auto bandCount = static_cast<double> (iranalysis::octaveBandCentresHz.size());
    const Axes axes{plotArea.toFloat(), -0.5, bandCount - 0.5, 0.0, maxT30};

    // Lines every 0.5 s; above 4 s they are labelled only every whole second and without decimals,
    // e.g. an axis to 6 s shows 0 to 6.
    drawHorizontalGrid (g, axes, 0.5, maxT30 > 4.0 ? 1.0 : 0.5, maxT30 > 4.0 ? 0 : 1);
    g.setFont (font (12.0f));
    for (std::size_t b = 0; b < iranalysis::octaveBandCentresHz.size(); ++b)
    {
        // Labels use octaveBandCentresHz by index, so points line up only if each entry's bands
        // come in that order.
        const float x = axes.x (static_cast<double> (b));
        g.setColour (gridLine);
        g.drawVerticalLine (juce::roundToInt (x), axes.plot.getY(), axes.plot.getBottom());
        g.setColour (mutedInk);
        g.drawText (bandName (iranalysis::octaveBandCentresHz[b]),
                    juce::Rectangle<float> (x - 26.0f, axes.plot.getBottom() + 4.0f, 52.0f, 16.0f),
                    juce::Justification::centred);
    }
    g.setColour (mutedInk);
    g.drawText (
        "octave band",
        juce::Rectangle<float> (axes.plot.getX(), axes.plot.getBottom() + 18.0f, axes.plot.getWidth(), 16.0f),
        juce::Justification::centred);
    drawUnitLabel (g, axes, "T30 (s)");

    // A NaN T30 is skipped, so the line joins the neighbouring valid bands directly; if every
    // value is NaN the path stays empty and nothing is stroked.
    for (std::size_t e = 0; e < entries.size(); ++e)
    {
        const auto colour = roomColours[e % roomColours.size()];
        juce::Path path;
        bool started = false;
        g.setColour (colour);
        for (std::size_t b = 0; b < entries[e].analysis.bands.size(); ++b)
        {
            const double t30 = entries[e].analysis.bands[b].t30;
            if (std::isnan (t30))
                continue;
            const juce::Point<float> point (axes.x (static_cast<double> (b)), axes.y (t30));
            if (! started)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
            started = true;
            // Each dot is filled as its point is reached, before the line is stroked over them.
            g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (point));
        }
        g.strokePath (
            path, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }
    drawAxisLines (g, axes);
}

/*
 * Checks by pixels how `ComboBoxLookAndFeel` paints pop-up menus and the closed selector.
 * `MenuItemDrawing` holds every argument of `drawPopupMenuItem` with defaults. Its `draw` paints
 * one item onto an image pre-filled with the page colour, so that anything the style leaves alone
 * reads back as page. The tests then measure the result with `PixelProbe`: ink bounds, the
 * strongest ink colour, counts and bounds of pixels matching a predicate, and whole-image
 * identity. The text checks compare against reference text that the test draws itself with a
 * 14-pixel font. The four colours at the top are the values the style is expected to produce.
 */
#include <gtest/gtest.h>

#include "ComboBoxLookAndFeel.h"
#include "PixelProbe.h"

namespace
{
const juce::Colour page{0xffd9d9d9};
const juce::Colour highlight{0xffb4b4b4};
const juce::Colour itemText{0xff7a7b80};
const juce::Colour separator{0xff808080};

// One pop-up menu item, drawn onto the menu page where the menu would put it.
struct MenuItemDrawing
{
    // `area` is where the item goes and `canvas` is the whole image. A larger canvas leaves page
    // around the item, so the tests can show that nothing is drawn outside `area`.
    juce::Rectangle<int> area{0, 0, 150, 24};
    juce::String text{"Basilica"};
    bool isSeparator = false;
    bool isActive = true;
    bool isHighlighted = false;
    bool isTicked = false;
    bool hasSubMenu = false;
    juce::String shortcut;
    // A null icon and colour mean the item has none, which matches what `drawPopupMenuItem`
    // receives for a plain item.
    const juce::Drawable* icon = nullptr;
    const juce::Colour* colour = nullptr;
    juce::Rectangle<int> canvas{0, 0, 150, 24};

    juce::Image draw() const
    {
        // A fresh style is made on every draw, so no state carries over between drawings that are
        // compared.
        ComboBoxLookAndFeel style;
        auto image = PixelProbe::filled (canvas.getWidth(), canvas.getHeight(), page);
        juce::Graphics g (image);
        style.drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                 shortcut, icon, colour);
        return image;
    }
};

// Runs of adjacent columns that hold ink: one per glyph, as long as glyphs do not touch.
int inkColumnRuns (const juce::Image& image, juce::Colour background, juce::Rectangle<int> region)
{
    // Counts each switch from a column without ink to a column with ink. For example, columns with
    // ink, ink, none, ink, none, none, ink give 3 runs.
    int runs = 0;
    bool inRun = false;
    for (int x = region.getX(); x < region.getRight(); ++x)
    {
        const bool hasInk =
            ! PixelProbe::inkBounds (image, background, region.withX (x).withWidth (1)).isEmpty();
        runs += (hasInk && ! inRun) ? 1 : 0;
        inRun = hasInk;
    }
    return runs;
}
} // namespace

TEST (SelectorStyle, PaintsTheWholeMenuPageFlatLightGrey)
{
    ComboBoxLookAndFeel style;
    for (auto size : {juce::Point<int> (150, 175), juce::Point<int> (40, 10), juce::Point<int> (300, 600)})
    {
        // The image starts black, so any pixel the background leaves unpainted shows as not page.
        // The sizes include a 40 by 10 page.
        auto image = PixelProbe::filled (size.x, size.y, juce::Colours::black);
        juce::Graphics g (image);
        style.drawPopupMenuBackground (g, size.x, size.y);
        EXPECT_EQ (PixelProbe::countWhere (image, [] (juce::Colour c) { return c != page; }), 0);
    }
}

TEST (SelectorStyle, HighlightsAnItemWithAFlatFillAndGreyText)
{
    MenuItemDrawing item;
    // The item sits in the middle third of a 72-high canvas. Rows 0 to 23 and 48 to 71 must stay
    // page.
    item.area = {0, 24, 150, 24};
    item.canvas = {0, 0, 150, 72};
    item.isHighlighted = true;
    const auto image = item.draw();

    // The fill covers the item exactly; the page above and below is untouched.
    EXPECT_EQ (PixelProbe::boundsWhere (image, [] (juce::Colour c) { return c != page; }), item.area);
    for (auto corner : {juce::Point<int> (0, 24), juce::Point<int> (149, 24), juce::Point<int> (0, 47),
                        juce::Point<int> (149, 47)})
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), highlight);

    const auto ink = PixelProbe::inkBounds (image, highlight, item.area);
    ASSERT_FALSE (ink.isEmpty());
    // The strongest ink against the highlight fill must be the item text colour, within a
    // tolerance of 4.
    EXPECT_TRUE (PixelProbe::near (PixelProbe::strongestInk (image, highlight, ink), itemText, 4));
}

TEST (SelectorStyle, LeavesThePageAroundAnItemThatIsNotHighlighted)
{
    MenuItemDrawing item;
    const auto image = item.draw();
    const auto ink = PixelProbe::inkBounds (image, page);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_TRUE (PixelProbe::near (PixelProbe::strongestInk (image, page, ink), itemText, 4));
    // The 10 leftmost columns hold no ink, because the text starts 10 pixels in.
    EXPECT_EQ (PixelProbe::countWhere (image, [] (juce::Colour c) { return c != page; }, {0, 0, 10, 24}), 0);
}

TEST (SelectorStyle, DrawsEveryItemAlikeWhateverItsFlagsShortcutAndIcon)
{
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 16, 16)));
    icon.setFill (juce::Colours::red);

    for (bool highlighted : {false, true})
    {
        MenuItemDrawing plain;
        plain.isHighlighted = highlighted;
        const auto expected = plain.draw();

        std::vector<std::pair<const char*, MenuItemDrawing>> variants;
        // Each variant is a copy of the plain item with one thing changed. Each must come out
        // pixel for pixel like the plain item, with and without highlight.
        auto inactive = plain;
        inactive.isActive = false;
        variants.emplace_back ("inactive", inactive);
        auto ticked = plain;
        ticked.isTicked = true;
        variants.emplace_back ("ticked (the current choice)", ticked);
        auto subMenu = plain;
        subMenu.hasSubMenu = true;
        variants.emplace_back ("with a sub-menu", subMenu);
        auto withShortcut = plain;
        withShortcut.shortcut = "Ctrl+B";
        variants.emplace_back ("with a shortcut", withShortcut);
        auto withIcon = plain;
        withIcon.icon = &icon;
        variants.emplace_back ("with an icon", withIcon);

        for (const auto& [name, variant] : variants)
        {
            SCOPED_TRACE (juce::String (name) + (highlighted ? ", highlighted" : ""));
            EXPECT_TRUE (PixelProbe::identical (variant.draw(), expected));
        }
    }
}

TEST (SelectorStyle, DrawsASeparatorAsAnInsetGreyLineAndNoText)
{
    for (bool highlighted : {false, true})
    {
        MenuItemDrawing item;
        item.isSeparator = true;
        item.isHighlighted = highlighted;
        item.area = {0, 40, 150, 8};
        item.canvas = {0, 0, 150, 60};
        const auto image = item.draw();

        EXPECT_EQ (PixelProbe::boundsWhere (image, [] (juce::Colour c) { return c != page; }),
                   juce::Rectangle<int> (5, 40, 140, 1));
        EXPECT_EQ (PixelProbe::countWhere (image, [] (juce::Colour c) { return c == separator; }), 140);
    }

    // Too narrow for the insets, or no height at all: nothing to draw.
    for (auto area : {juce::Rectangle<int> (0, 40, 8, 8), juce::Rectangle<int> (0, 40, 150, 0)})
    {
        MenuItemDrawing item;
        item.isSeparator = true;
        item.area = area;
        item.canvas = {0, 0, 150, 60};
        EXPECT_EQ (PixelProbe::countWhere (item.draw(), [] (juce::Colour c) { return c != page; }), 0);
    }
}

TEST (SelectorStyle, StartsAShortText10PixelsInFromTheItemsLeftEdge)
{
    for (int left : {0, 20})
    {
        SCOPED_TRACE (left);
        MenuItemDrawing item;
        item.area = {left, 0, 150, 24};
        item.canvas = {0, 0, 200, 24};
        const auto ink = PixelProbe::inkBounds (item.draw(), page);

        // The same word set 10 pixels in with a 14-high font, left-aligned and centred vertically.
        auto reference = PixelProbe::filled (200, 24, page);
        {
            juce::Graphics g (reference);
            g.setColour (itemText);
            g.setFont (juce::Font (juce::FontOptions (14.0f)));
            g.drawText (item.text, juce::Rectangle<float> (left + 10.0f, 0.0f, 180.0f, 24.0f),
                        juce::Justification::centredLeft);
        }
        const auto expected = PixelProbe::inkBounds (reference, page);

        ASSERT_FALSE (expected.isEmpty());
        EXPECT_EQ (ink, expected);
    }
}

TEST (SelectorStyle, ShortensATooLongTextWithAnEllipsis)
{
    MenuItemDrawing item;
    item.text = "Santo Domingo de Guzman, nave central y coro alto";
    const auto image = item.draw();

    const auto ink = PixelProbe::inkBounds (image, page);
    ASSERT_FALSE (ink.isEmpty());
    // The shortened text must keep the 10-pixel margin on both sides of the 150-wide item, and end
    // no more than 8 pixels short of the right margin.
    EXPECT_GE (ink.getX(), 10);
    EXPECT_LE (ink.getRight(), 150 - 10);
    EXPECT_GE (ink.getRight(), 150 - 10 - 8) << "the shortened text still fills the item";

    // The text ends in three dots sitting on the baseline, not in a cut glyph.
    const juce::Rectangle<int> tail{ink.getRight() - 12, ink.getY(), 12, ink.getHeight()};
    const auto tailInk = PixelProbe::inkBounds (image, page, tail);
    ASSERT_FALSE (tailInk.isEmpty());
    // Dots are at most 3 pixels tall and sit at least 6 pixels below the top of the tallest glyph.
    // Three separate column runs mean three dots.
    EXPECT_LE (tailInk.getHeight(), 3);
    EXPECT_GE (tailInk.getY(), ink.getY() + 6);
    EXPECT_EQ (inkColumnRuns (image, page, tail), 3);
}

TEST (SelectorStyle, DrawsAnItemInItsOwnColourWhenItHasOne)
{
    const juce::Colour own{0xffc03020};
    for (bool highlighted : {false, true})
    {
        MenuItemDrawing item;
        item.colour = &own;
        item.isHighlighted = highlighted;
        // When highlighted, ink is measured against the highlight fill rather than the page.
        const auto background = highlighted ? highlight : page;
        const auto image = item.draw();

        const auto ink = PixelProbe::inkBounds (image, background);
        ASSERT_FALSE (ink.isEmpty());
        EXPECT_TRUE (PixelProbe::near (PixelProbe::strongestInk (image, background, ink), own, 4));
        // No pixel may come near the default item text colour, within 6, so the item's own colour
        // replaces it entirely.
        EXPECT_EQ (PixelProbe::countWhere (image, [&] (juce::Colour c)
                                           { return PixelProbe::near (c, itemText, 6); }),
                   0);
    }
}

// The closed selector's text, measured by its pixels, is the size of a 14-high font
// however tall the selector is.
TEST (SelectorStyle, WritesTheSelectorTextAt14PixelsHighForAnySelectorHeight)
{
    const juce::Colour textColour{0xffff0000};
    // Red text on white keeps red at 255 while green falls with coverage, so edge pixels count
    // too. A half-covered pixel has green near 128, for a difference of about 127. The white
    // background gives 0, and blue arrow pixels give a negative difference.
    const auto isText = [] (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen() > 60; };

    auto reference = PixelProbe::filled (200, 60, juce::Colours::white);
    {
        juce::Graphics g (reference);
        g.setColour (textColour);
        g.setFont (juce::Font (juce::FontOptions (14.0f)));
        g.drawText ("Catedral", reference.getBounds(), juce::Justification::centred);
    }
    const auto expected = PixelProbe::boundsWhere (reference, isText);
    ASSERT_FALSE (expected.isEmpty());

    ComboBoxLookAndFeel style;
    for (int height : {18, 25, 40, 60})
    {
        SCOPED_TRACE (height);
        juce::ComboBox box;
        box.setLookAndFeel (&style);
        box.addItemList ({"San Francisco", "Basilica", "Catedral"}, 1);
        // Item ID 3 selects "Catedral", the word drawn in the reference.
        box.setSelectedId (3, juce::dontSendNotification);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
        box.setColour (juce::ComboBox::textColourId, textColour);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::blue);
        box.setBounds (0, 0, 150, height);

        // The font height must be 14 whatever the box height, from 18 to 60. The rendered text ink
        // must also match the reference's width and height.
        EXPECT_FLOAT_EQ (style.getComboBoxFont (box).getHeight(), 14.0f);
        const auto ink = PixelProbe::boundsWhere (PixelProbe::render (box, juce::Colours::white), isText);
        EXPECT_EQ (ink.getWidth(), expected.getWidth());
        EXPECT_EQ (ink.getHeight(), expected.getHeight());

        // The style is detached before the box goes out of scope at the end of each pass.
        box.setLookAndFeel (nullptr);
    }
}

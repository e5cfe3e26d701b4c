#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours that the artwork shares, so banner, logo and seal speak one language. */
namespace ArtworkPalette
{
// The editor's selector is filled with this grey; the panels must match it exactly.
inline const juce::Colour panelGrey{0xffd9d9d9};

inline const juce::Colour backdropTop{0xffedeae5};
inline const juce::Colour backdropBottom{0xffdfdad3};
inline const juce::Colour backdropLattice{0xff8c7f6e};

inline const juce::Colour tealDeep{0xff163c44};
inline const juce::Colour teal{0xff1f4d57};
inline const juce::Colour tealLight{0xff3d7480};
inline const juce::Colour ivory{0xfff3ecdd};
inline const juce::Colour gold{0xffc6a465};
inline const juce::Colour goldDark{0xff9c7b3f};

inline const juce::Colour glassRuby{0xffa0413f};
inline const juce::Colour glassAmber{0xffd6a144};
inline const juce::Colour glassCobalt{0xff3f5f9c};
inline const juce::Colour glassTeal{0xff2f8089};
inline const juce::Colour leading{0xff22343a};

inline const juce::Colour shadow{0xff1e1a14};
} // namespace ArtworkPalette

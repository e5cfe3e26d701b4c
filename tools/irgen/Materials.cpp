/*
 * Holds the fixed table of materials that surface finishes point at. Each entry pairs a
 * description with eight absorption coefficients, one per octave band from 125 Hz up, and one
 * scattering coefficient. absorptionOf and scatteringOf weight these by each share's fraction, so
 * a finish of half lime plaster and half stone flags scatters 0.5 × 0.10 + 0.5 × 0.05 = 0.075.
 */
#include "Materials.h"

namespace irgen::materials
{
const Material limePlaster{
    "lime plaster on rubble masonry", {0.04, 0.05, 0.06, 0.07, 0.08, 0.08, 0.09, 0.09}, 0.10};
const Material gildedPlaster{"gilded plaster relief", {0.04, 0.05, 0.06, 0.07, 0.07, 0.08, 0.08, 0.08}, 0.50};
const Material ashlar{"dressed stone", {0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.09, 0.09}, 0.15};
const Material stoneVault{"ribbed stone vault", {0.05, 0.05, 0.06, 0.07, 0.08, 0.09, 0.09, 0.09}, 0.30};
const Material piers{"clustered piers and columns", {0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.09, 0.09}, 0.60};
const Material stoneFloor{"stone flags", {0.01, 0.02, 0.02, 0.03, 0.03, 0.03, 0.04, 0.04}, 0.05};
const Material woodFloor{"timber floor on joists", {0.15, 0.11, 0.10, 0.07, 0.06, 0.07, 0.07, 0.07}, 0.05};
const Material glazing{"leaded glazing", {0.35, 0.25, 0.18, 0.12, 0.07, 0.04, 0.04, 0.04}, 0.10};
const Material gildedRetablo{
    "gilded carved altarpieces", {0.14, 0.12, 0.10, 0.09, 0.09, 0.09, 0.10, 0.10}, 0.80};
const Material gildedPanelling{
    "gilded carved wood on masonry", {0.05, 0.06, 0.07, 0.07, 0.07, 0.08, 0.08, 0.08}, 0.60};
const Material cofferedCeiling{
    "heavy coffered wooden ceiling", {0.12, 0.10, 0.08, 0.06, 0.06, 0.05, 0.05, 0.05}, 0.50};
// A scattering of 0.95 leaves only a twentieth of the reflected energy specular; as an opening's
// back wall it would give that reflection a specularShare of 0.05.
const Material emptyPews{
    "empty wooden pews and kneelers", {0.16, 0.22, 0.28, 0.32, 0.34, 0.34, 0.34, 0.34}, 0.95};
const Material choirStalls{"carved choir stalls", {0.18, 0.14, 0.12, 0.10, 0.10, 0.10, 0.10, 0.10}, 0.70};
const Material paintings{"paintings on canvas", {0.20, 0.15, 0.10, 0.08, 0.06, 0.06, 0.06, 0.06}, 0.05};
const Material doors{"solid wooden doors", {0.14, 0.10, 0.06, 0.08, 0.10, 0.10, 0.10, 0.10}, 0.20};
const Material furniture{
    "confessionals, side altars and benches", {0.20, 0.16, 0.13, 0.11, 0.10, 0.10, 0.10, 0.10}, 0.50};
// Carpet and hangings absorb far more above 1 kHz than below, the reverse of glazing and
// paintings, which lose most in the low octaves.
const Material carpet{"carpet on the altar steps", {0.02, 0.06, 0.14, 0.37, 0.60, 0.65, 0.65, 0.65}, 0.10};
const Material hangings{
    "velvet hangings and altar cloths", {0.07, 0.31, 0.49, 0.75, 0.70, 0.60, 0.60, 0.60}, 0.30};
} // namespace irgen::materials

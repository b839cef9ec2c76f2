#pragma once
// The managers' sprites: the seated figure of each grade (and its portrait
// for the panel), the empty seat's silhouette, the boost icon's backgrounds,
// one icon per effect family, the boost glow, the stand and the cards.

#include <cairo.h>

namespace slime::art {

// grade: 0 Junior, 1 Senior, 2 Executive, 3 Super; -1 the empty-seat silhouette.
void DrawManager(cairo_t* cr, double w, double h, int grade);
void DrawManagerPortrait(cairo_t* cr, double w, double h, int grade);
void DrawManagerCard(cairo_t* cr, double w, double h, int grade);
void DrawManagerStand(cairo_t* cr, double w, double h);
void DrawBoostIconBack(cairo_t* cr, double w, double h, bool active);
void DrawBoostGlow(cairo_t* cr, double w, double h);

enum class EffectIcon { Price, Cargo, Loading, Walk, Mining, Move };
void DrawEffectIcon(cairo_t* cr, double w, double h, EffectIcon icon);

}  // namespace slime::art

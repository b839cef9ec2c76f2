#pragma once
// More of the house style, for the game's own sprites: the nine slime
// colours, a few shared shapes (blobs, eyes, rivets, planks, rock specks) and
// a seeded scatter so that textured art (rock strata, wood grain) comes out
// the same on every start and at every density.

#include <cstdint>

#include "render/art/style.h"

namespace slime::art {

// The slime colour of farm kind `kind` (0..8): green, blue, pink, orange,
// purple, teal, red, yellow, white-frost.
Rgb SlimeColour(int kind);

// A slime's body path: a round-bottomed drop in the box (x, y, w, h).
void BlobPath(cairo_t* cr, double x, double y, double w, double h);
// Two eyes centred at (cx, cy), each of radius r, `gap` apart; `look` shifts the pupils.
void Eyes(cairo_t* cr, double cx, double cy, double r, double gap, double look = 0.2);
// A smile arc under (cx, cy).
void Smile(cairo_t* cr, double cx, double cy, double r, double width = 3);
// A little round rivet.
void Rivet(cairo_t* cr, double x, double y, double r);
// A vertical linear gradient from `top` to `bottom` over y0..y1, as the source.
void VerticalGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1);
// Strokes the current path with ink at `width` (the path is consumed).
void Ink(cairo_t* cr, double width = kInkWidth);
// A wooden plank: filled, grain lines, inked.
void Plank(cairo_t* cr, double x, double y, double w, double h, Rgb wood, uint32_t seed);
// A round-cornered sign board with a gloss, for level signs.
void SignBoard(cairo_t* cr, double w, double h, Rgb base);
// A glossy pill button with a darker lip below.
void PillButton(cairo_t* cr, double w, double h, Rgb base);

// A small deterministic random source for scattered details.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double Next();  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

}  // namespace slime::art

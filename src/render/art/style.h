#pragma once
// The house style of the drawn art: soft rounded shapes, a thick dark-plum
// outline, a top-lit gradient and a glossy highlight. Every sprite function
// (one per file here) draws with these helpers so new art matches the old.

#include <cairo.h>

namespace slime::art {

struct Rgb {
    double r, g, b;
};

// The outline colour and width (native pixels) shared by every sprite.
inline constexpr Rgb kInk{0.20, 0.13, 0.27};
inline constexpr double kInkWidth = 4;

inline void SetRgb(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
inline Rgb Lighter(Rgb c, double t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t}; }
inline Rgb Darker(Rgb c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)}; }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path with a vertical gradient from `base` lightened at the
// top to `base` darkened at the bottom (y0..y1), then strokes it with ink. The
// path is consumed.
void FillAndInk(cairo_t* cr, Rgb base, double y0, double y1);
// A soft white gloss: an ellipse at (cx, cy) with radii rx, ry.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

}  // namespace slime::art

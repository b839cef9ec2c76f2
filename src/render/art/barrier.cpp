/*
 * Draws a barrier wall, its padlock and two pill-shaped buttons with cairo. Most measures are
 * fractions of the width or height, so the shapes follow the size they are asked for, and later
 * fills and strokes cover earlier ones.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// The barrier across the shaft: a riveted steel girder with hazard stripes.
void DrawBarrierWall(cairo_t* cr, double w, double h) {
    // Keeps the outline, which straddles the path, inside the sprite's edges.
    const double m = kInkWidth / 2 + 1;
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, h * 0.2);
    VerticalGradient(cr, {0.62, 0.64, 0.70}, {0.36, 0.38, 0.44}, 0, h);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Stripes in the middle band.
    const double band0 = h * 0.28, band1 = h * 0.72, step = h * 0.9;
    for (double x = -h; x < w + h; x += step) {
        cairo_move_to(cr, x, band1);
        cairo_line_to(cr, x + step / 2, band1);
        cairo_line_to(cr, x + step / 2 + (band1 - band0), band0);
        cairo_line_to(cr, x + (band1 - band0), band0);
        cairo_close_path(cr);
    }
    SetRgb(cr, {1.0, 0.80, 0.15});
    cairo_fill(cr);
    // These stripes start half a step later than the first set and are half a step wide, so they
    // fall in its gaps. Each leans sideways by the band's height, which gives a slant of 45
    // degrees.
    for (double x = -h + step / 2; x < w + h; x += step) {
        cairo_move_to(cr, x, band1);
        cairo_line_to(cr, x + step / 2, band1);
        cairo_line_to(cr, x + step / 2 + (band1 - band0), band0);
        cairo_line_to(cr, x + (band1 - band0), band0);
        cairo_close_path(cr);
    }
    SetRgb(cr, {0.22, 0.18, 0.25});
    cairo_fill(cr);
    // Stroked while the clip is active: the rectangle's short sides lie outside the inset girder
    // and are cut off, leaving just the two lines along the band.
    cairo_rectangle(cr, 0, band0, w, band1 - band0);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    Ink(cr);
    // At 819 by 64 the rivets start at 25.6 and repeat every 68.25, giving twelve pairs.
    for (double x = h * 0.4; x < w - h * 0.2; x += w / 12) {
        Rivet(cr, x, h * 0.15, h * 0.06);
        Rivet(cr, x, h * 0.85, h * 0.06);
    }
}

// The barrier's padlock: a golden body with a keyhole under a steel shackle.
void DrawLock(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    const double cx = w / 2;
    cairo_arc(cr, cx, h * 0.42, w * 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.24, h * 0.5);
    // Starts a separate subpath for the left leg, so no line is drawn across the shackle's
    // opening.
    cairo_move_to(cr, cx - w * 0.24, h * 0.5);
    cairo_line_to(cr, cx - w * 0.24, h * 0.42);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, w * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, narrower stroke. Widths of 0.14 and 0.08 of w leave an ink
    // edge of 0.03 w on each side.
    cairo_stroke_preserve(cr);
    SetRgb(cr, {0.78, 0.80, 0.86});
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    // Drawn after the shackle so that the body hides the ends of its legs, which reach down to 0.5
    // h.
    RoundedRectPath(cr, w * 0.14, h * 0.44, w * 0.72, h * 0.50, w * 0.12);
    FillAndInk(cr, {1.0, 0.76, 0.20}, h * 0.44, h * 0.94);
    Gloss(cr, w * 0.32, h * 0.55, w * 0.08, h * 0.05, 0.6);
    cairo_arc(cr, cx, h * 0.64, w * 0.07, 0, 2 * M_PI);
    cairo_move_to(cr, cx - w * 0.035, h * 0.66);
    cairo_line_to(cr, cx - w * 0.05, h * 0.80);
    cairo_line_to(cr, cx + w * 0.05, h * 0.80);
    cairo_line_to(cr, cx + w * 0.035, h * 0.66);
    SetRgb(cr, kInk);
    cairo_fill(cr);
}

void DrawButtonUnlock(cairo_t* cr, double w, double h) { PillButton(cr, w, h, {0.38, 0.82, 0.34}); }

void DrawButtonLocked(cairo_t* cr, double w, double h) {
    PillButton(cr, w, h, {0.58, 0.56, 0.62});
    // Diagonal hatching says "not yet".
    cairo_save(cr);
    RoundedRectPath(cr, 6, 6, w - 12, h * 0.8 - 6, h * 0.38);
    cairo_clip(cr);
    // The lines run down to the left by h, so x must go on to w + h for them to reach the bottom
    // right corner.
    for (double x = 0; x < w + h; x += h * 0.35) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - h, h);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_set_line_width(cr, h * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace slime::art

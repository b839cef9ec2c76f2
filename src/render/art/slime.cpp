/*
 * Draws the mascot in one pass, body first and then the gloss, eyes and smile on top, with sizes
 * taken from w and h.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/sprites.h"
#include "render/art/style.h"

namespace slime::art {

// The mascot: a round-bottomed green blob with a pointy top, two big eyes and a smile.
void DrawSlime(cairo_t* cr, double w, double h) {
    const double m = kInkWidth;
    cairo_move_to(cr, w / 2, m);
    // The four curves mirror each other about w / 2, so a change to one side needs the same change
    // on the other. The inset m leaves room for the outline.
    cairo_curve_to(cr, w * 0.62, h * 0.22, w - m, h * 0.42, w - m, h * 0.72);
    cairo_curve_to(cr, w - m, h - m, w * 0.70, h - m, w / 2, h - m);
    cairo_curve_to(cr, w * 0.30, h - m, m, h - m, m, h * 0.72);
    cairo_curve_to(cr, m, h * 0.42, w * 0.38, h * 0.22, w / 2, m);
    cairo_close_path(cr);
    FillAndInk(cr, {0.45, 0.86, 0.36}, 0, h);
    Gloss(cr, w * 0.32, h * 0.50, w * 0.08, h * 0.12, 0.5);

    // The eyes average to 0.51 w, the same centre as the smile. Pupil and glint are shifted to the
    // right, giving a sideways glance.
    for (double ex : {w * 0.40, w * 0.62}) {
        cairo_arc(cr, ex, h * 0.64, w * 0.075, 0, 2 * M_PI);
        SetRgb(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, ex + w * 0.015, h * 0.655, w * 0.038, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, ex + w * 0.028, h * 0.635, w * 0.012, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    // With y pointing down, these angles trace the lower part of the circle, which makes a smile.
    cairo_arc(cr, w * 0.51, h * 0.77, w * 0.07, 0.15 * M_PI, 0.85 * M_PI);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace slime::art

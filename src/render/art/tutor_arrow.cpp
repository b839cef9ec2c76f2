/*
 * Draws a downward-pointing arrow as one closed seven-point outline, filled with a
 * yellow-to-orange gradient, inked, then given a pale stripe.
 */
#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

void DrawTutorArrow(cairo_t* cr, double w, double h) {
    const double m = kInkWidth + 2;
    // This is half the stem's width: at w = 100 it is 22, so the stem runs from x = 28 to 72.
    const double shaft = w * 0.22, headTop = h * 0.48;
    cairo_move_to(cr, w / 2 - shaft, m);
    cairo_line_to(cr, w / 2 + shaft, m);
    cairo_line_to(cr, w / 2 + shaft, headTop);
    cairo_line_to(cr, w - m, headTop);
    cairo_line_to(cr, w / 2, h - m);
    cairo_line_to(cr, m, headTop);
    cairo_line_to(cr, w / 2 - shaft, headTop);
    cairo_close_path(cr);
    VerticalGradient(cr, {1.00, 0.90, 0.35}, {0.98, 0.62, 0.12}, 0, h);
    cairo_fill_preserve(cr);
    Ink(cr);
    // A gloss down the shaft's left side.
    cairo_rectangle(cr, w / 2 - shaft * 0.6, m + 4, shaft * 0.35, headTop - m - 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

}  // namespace slime::art

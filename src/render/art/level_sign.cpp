#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// A level sign (farm, elevator, storage): a golden board with a shine; the
// level's number is written over it.
void DrawLevelSign(cairo_t* cr, double w, double h) {
    SignBoard(cr, w, h, {1.00, 0.78, 0.25});
    const double m = kInkWidth + 2;
    // An arrow-up badge in the corner says "upgrade".
    double r = h * 0.16, bx = w - m - r * 0.4, by = m + r * 0.4;
    cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
    SetRgb(cr, {0.40, 0.85, 0.35});
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);
    cairo_move_to(cr, bx, by - r * 0.55);
    cairo_line_to(cr, bx + r * 0.5, by + r * 0.05);
    cairo_line_to(cr, bx + r * 0.2, by + r * 0.05);
    cairo_line_to(cr, bx + r * 0.2, by + r * 0.55);
    cairo_line_to(cr, bx - r * 0.2, by + r * 0.55);
    cairo_line_to(cr, bx - r * 0.2, by + r * 0.05);
    cairo_line_to(cr, bx - r * 0.5, by + r * 0.05);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace slime::art

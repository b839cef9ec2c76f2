#include <cmath>

#include "render/art/sprites.h"

namespace slime::art {

// A white disc: particles, dots, and (nine-sliced) the corners of plain rounded rectangles.
void DrawCircle(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace slime::art

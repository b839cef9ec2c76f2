#include "render/art/sprites.h"

namespace slime::art {

// Plain white, for tinting into any flat colour.
void DrawWhite(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace slime::art

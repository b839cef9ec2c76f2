#include "render/art/sprites.h"
#include "render/art/style.h"

namespace slime::art {

// A cream card with a rounded ink outline and a faint inner rim.
void DrawPanel(cairo_t* cr, double w, double h) {
    const double inset = kInkWidth / 2 + 1;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 24);
    FillAndInk(cr, {0.98, 0.93, 0.80}, 0, h);
    RoundedRectPath(cr, inset + 6, inset + 6, w - 2 * inset - 12, h - 2 * inset - 12, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace slime::art

#include "render/art/sprites.h"
#include "render/art/style.h"

namespace slime::art {

// The trough of a progress bar.
void DrawBar(cairo_t* cr, double w, double h) {
    const double inset = kInkWidth / 2 + 1;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, h / 2);
    FillAndInk(cr, {0.30, 0.22, 0.38}, 0, h);
}

// What fills the trough: a glossy lime pill.
void DrawBarFill(cairo_t* cr, double w, double h) {
    const double inset = kInkWidth / 2 + 1;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, h / 2);
    FillAndInk(cr, {0.55, 0.90, 0.35}, 0, h);
    RoundedRectPath(cr, inset + 8, inset + 4, w - 2 * inset - 16, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

}  // namespace slime::art

#include "render/art/sprites.h"
#include "render/art/style.h"

namespace slime::art {

// A fresh-green pill of a button with a darker lip below, so it looks pressable.
void DrawButton(cairo_t* cr, double w, double h) {
    const double inset = kInkWidth / 2 + 1;
    const Rgb green{0.36, 0.80, 0.30};
    RoundedRectPath(cr, inset, inset + 6, w - 2 * inset, h - 2 * inset - 6, 24);
    SetRgb(cr, Darker(green, 0.45));
    cairo_fill(cr);
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset - 8, 24);
    FillAndInk(cr, green, 0, h - 8);
    RoundedRectPath(cr, inset, inset + 6, w - 2 * inset, h - 2 * inset - 6, 24);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    Gloss(cr, w / 2, inset + 14, w / 2 - 20, 7, 0.35);
}

}  // namespace slime::art

#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// The paddock beside the shaft: a hay-bedded pen behind a low wooden fence,
// where the workers drop their haul and the slimes hop about.
void DrawPaddock(cairo_t* cr, double w, double h) {
    const double m = kInkWidth;
    // Floor of straw.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.72);
    cairo_scale(cr, w / 2 - m, h * 0.24);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    VerticalGradient(cr, {0.98, 0.86, 0.45}, {0.85, 0.66, 0.28}, h * 0.5, h);
    cairo_fill_preserve(cr);
    Ink(cr, 3);
    Scatter s(3);
    for (int i = 0; i < 26; ++i) {
        double x = s.Range(w * 0.12, w * 0.88), y = s.Range(h * 0.58, h * 0.88), a = s.Range(-0.6, 0.6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * 9, y + std::sin(a) * 4);
    }
    SetRgb(cr, {0.70, 0.52, 0.18}, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);

    // The fence: posts and two rails, front half only so the slimes show.
    const Rgb wood{0.72, 0.47, 0.26};
    Plank(cr, m, h * 0.42, w - 2 * m, h * 0.11, wood, 11);
    Plank(cr, m, h * 0.64, w - 2 * m, h * 0.11, wood, 12);
    for (int i = 0; i < 4; ++i) {
        double x = m + (w - 2 * m - w * 0.09) * i / 3.0;
        Plank(cr, x, h * 0.30, w * 0.09, h * 0.62, Darker(wood, 0.08), 20 + uint32_t(i));
        cairo_arc(cr, x + w * 0.045, h * 0.30, w * 0.045, M_PI, 2 * M_PI);
        SetRgb(cr, Lighter(wood, 0.15));
        cairo_fill_preserve(cr);
        Ink(cr, 2.5);
    }
}

}  // namespace slime::art

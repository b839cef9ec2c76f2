/*
 * Paints the portal from back to front: glow, swirl, arch stones, base stones, moss. The kind
 * chooses the colour and also seeds the Scatter, whose single sequence is shared by the stones and
 * then the moss, so an extra draw anywhere changes all the details after it.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// A farm's portal: a swirl in the kind's colour inside an arch of mossy
// stones, glowing at its heart, where the slimes come from.
void DrawPortal(cairo_t* cr, double w, double h, int kind) {
    const Rgb c = SlimeColour(kind);
    const double cx = w / 2, cy = h * 0.52;
    const double rx = w * 0.40, ry = h * 0.42;

    // Glow behind.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    // The swirl.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient is set up after the scale is undone, so its rings are true circles of radius ry
    // and not stretched to the ellipse.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, ry);
    Rgb core = Lighter(c, 0.8), rim = Darker(c, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, g);
    // The path is kept because the clip below needs the same ellipse.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    // The arms are computed as if the portal were a circle of radius ry; this stretch fits them to
    // its real width.
    cairo_scale(cr, rx / ry, 1);
    for (int arm = 0; arm < 3; ++arm) {
        double a0 = arm * 2 * M_PI / 3;
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            double t = i / 30.0;
            // Each arm makes 1.3 turns while its radius grows from 0.08 to 1.03 ry. The clip trims
            // the last bit, so the arms run right to the rim.
            double a = a0 + t * 2.6 * M_PI, r = ry * (0.08 + 0.95 * t);
            double x = std::cos(a) * r, y = std::sin(a) * r;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, ry * 0.09);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The arch of stones around it.
    const int stones = 11;
    Scatter s(uint32_t(kind) + 7);
    for (int i = 0; i < stones; ++i) {
        // With y pointing down, pi to 2 pi is the upper half: stone 0 is at the left, stone 5 at
        // the top (1.5 pi) and stone 10 at the right.
        double a = M_PI * (1.0 + double(i) / (stones - 1));  // left, over the top, to the right
        double sx = cx + std::cos(a) * (rx + 3), sy = cy + std::sin(a) * (ry + 3) * 0.98;
        double sw = w * 0.16, sh = h * 0.12;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, a + M_PI / 2 + s.Range(-0.15, 0.15));
        // The rotation applies just while the path is built. It is undone before painting, so the
        // shading limits sy - sh and sy + sh are in plain sprite coordinates.
        RoundedRectPath(cr, -sw / 2, -sh / 2, sw, sh, sh * 0.4);
        cairo_restore(cr);
        Rgb stone = Lighter({0.52, 0.50, 0.56}, s.Range(0, 0.2));
        FillAndInk(cr, stone, sy - sh, sy + sh);
    }
    // Two base stones and a little moss.
    for (double side : {-1.0, 1.0}) {
        double bx = cx + side * (rx + 2);
        RoundedRectPath(cr, bx - w * 0.11, cy, w * 0.22, h * 0.44 - kInkWidth, 6);
        FillAndInk(cr, {0.50, 0.48, 0.54}, cy, h);
        Gloss(cr, bx - w * 0.03, cy + h * 0.08, w * 0.04, h * 0.05, 0.3);
    }
    for (int i = 0; i < 5; ++i) {
        // Angles from 1.1 pi to 1.9 pi keep the moss on the upper arch, away from the base stones.
        double a = M_PI * (1.1 + 0.8 * s.Next());
        cairo_arc(cr, cx + std::cos(a) * (rx + 6), cy + std::sin(a) * (ry + 6) - 4, w * 0.035, 0, 2 * M_PI);
        SetRgb(cr, {0.42, 0.75, 0.30});
        cairo_fill(cr);
    }
}

}  // namespace slime::art

#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// A farm's slime: a glossy drop in the kind's colour with big eyes, blush and
// a smile; a few kinds wear a little extra (a leaf, horns, a crown...) so the
// nine read apart even where colours are hard to tell.
void DrawFarmSlime(cairo_t* cr, double w, double h, int kind) {
    // The frost portal is nearly white: its slimes are ice blue, so they stand out against it.
    const Rgb c = kind == 8 ? Rgb{0.50, 0.78, 0.96} : SlimeColour(kind);
    const double m = kInkWidth;
    const double top = h * 0.12;
    // Shadow under the body.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - m - 2);
    cairo_scale(cr, w * 0.4, h * 0.06);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);

    BlobPath(cr, m, top, w - 2 * m, h - top - m - 3);
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.38, h * 0.38, w * 0.05, w * 0.5, h * 0.6, w * 0.6);
    Rgb hi = Lighter(c, 0.45), lo = Darker(c, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr);
    Gloss(cr, w * 0.30, h * 0.40, w * 0.08, h * 0.11, 0.6);
    Gloss(cr, w * 0.40, h * 0.28, w * 0.035, h * 0.04, 0.7);

    Eyes(cr, w * 0.52, h * 0.58, w * 0.085, w * 0.26, 0.15);
    for (double side : {-1.0, 1.0}) {  // blush
        cairo_save(cr);
        cairo_translate(cr, w * 0.52 + side * w * 0.25, h * 0.72);
        cairo_scale(cr, w * 0.06, h * 0.03);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.35, 0.45, 0.45);
        cairo_fill(cr);
    }
    Smile(cr, w * 0.53, h * 0.70, w * 0.07, 2.5);

    // Hats and tufts: on the top of the drop.
    const double tx = w * 0.5, ty = top + 2;
    switch (kind) {
        case 0:  // a leaf
            cairo_move_to(cr, tx, ty + 4);
            cairo_curve_to(cr, tx + 4, ty - 10, tx + 18, ty - 12, tx + 22, ty - 6);
            cairo_curve_to(cr, tx + 16, ty + 2, tx + 6, ty + 4, tx, ty + 4);
            SetRgb(cr, {0.30, 0.70, 0.25});
            cairo_fill_preserve(cr);
            Ink(cr, 2.5);
            break;
        case 3:  // a curl
            cairo_arc(cr, tx + 2, ty - 3, 5, M_PI, 2.6 * M_PI);
            Ink(cr, 3);
            break;
        case 4:  // little horns
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, tx + side * 10, ty + 6);
                cairo_line_to(cr, tx + side * 15, ty - 8);
                cairo_line_to(cr, tx + side * 19, ty + 9);
                cairo_close_path(cr);
                SetRgb(cr, {1, 0.95, 0.85});
                cairo_fill_preserve(cr);
                Ink(cr, 2.5);
            }
            break;
        case 6:  // a bow
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, tx, ty);
                cairo_line_to(cr, tx + side * 12, ty - 7);
                cairo_line_to(cr, tx + side * 12, ty + 7);
                cairo_close_path(cr);
                SetRgb(cr, {1, 0.85, 0.3});
                cairo_fill_preserve(cr);
                Ink(cr, 2.5);
            }
            break;
        case 7:  // a crown
            cairo_move_to(cr, tx - 12, ty + 6);
            cairo_line_to(cr, tx - 12, ty - 8);
            cairo_line_to(cr, tx - 6, ty - 2);
            cairo_line_to(cr, tx, ty - 10);
            cairo_line_to(cr, tx + 6, ty - 2);
            cairo_line_to(cr, tx + 12, ty - 8);
            cairo_line_to(cr, tx + 12, ty + 6);
            cairo_close_path(cr);
            SetRgb(cr, {1, 0.75, 0.15});
            cairo_fill_preserve(cr);
            Ink(cr, 2.5);
            break;
        case 8:  // a sparkle
            cairo_move_to(cr, tx, ty - 12);
            cairo_line_to(cr, tx + 3, ty - 3);
            cairo_line_to(cr, tx + 12, ty);
            cairo_line_to(cr, tx + 3, ty + 3);
            cairo_line_to(cr, tx, ty + 12);
            cairo_line_to(cr, tx - 3, ty + 3);
            cairo_line_to(cr, tx - 12, ty);
            cairo_line_to(cr, tx - 3, ty - 3);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            Ink(cr, 2);
            break;
        default:
            break;
    }
}

}  // namespace slime::art

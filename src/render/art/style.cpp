/*
 * Lays rounded-rectangle paths and paints shapes; the path builder leaves its path for the caller,
 * while both painters use up whatever path is current on the context.
 */
#include "render/art/style.h"

#include <algorithm>
#include <cmath>

namespace slime::art {

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 40 by 10 box
    // asked for radius 8 gets 5.
    double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void FillAndInk(cairo_t* cr, Rgb base, double y0, double y1) {
    Rgb top = Lighter(base, 0.25), bottom = Darker(base, 0.18);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Cairo paths are not part of the saved state, so the ellipse survives and only the scaling is
    // undone.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

}  // namespace slime::art

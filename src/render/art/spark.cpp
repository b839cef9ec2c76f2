/*
 * Lays a fading round glow first and a solid star over it, both pure white.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// A four-pointed spark with a soft core, white so the emitter's colour tints it.
void DrawSpark(cairo_t* cr, double w, double h) {
    // The shorter side sets the reach, less one unit as a margin.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit at the same spot near the centre and pull each side inwards. Halfway
    // along, the curve is only about 0.215 r from the centre on each axis, hence the thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace slime::art

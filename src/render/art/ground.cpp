#include <cmath>
#include <initializer_list>
#include <tuple>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

namespace {

// Wavy bands of rock from y0 to y1, darker with depth, with pebbles.
void Strata(cairo_t* cr, double x0, double x1, double y0, double y1, Rgb rock, uint32_t seed) {
    Scatter s(seed);
    const int bands = 4;
    for (int b = 0; b < bands; ++b) {
        double top = y0 + (y1 - y0) * b / bands;
        Rgb c = b % 2 ? Darker(rock, 0.10 + 0.04 * b) : Lighter(rock, 0.06 - 0.02 * b);
        // Each band reaches down to the region's foot (the next band paints over
        // it), so a wave of the next band's top never leaves a gap of bare art.
        cairo_move_to(cr, x0, y1 + 1);
        cairo_line_to(cr, x0, top);
        const int steps = 8;
        double phase = s.Range(0, 6.28);
        for (int i = 1; i <= steps; ++i) {
            double x = x0 + (x1 - x0) * i / steps;
            cairo_line_to(cr, x, top + std::sin(phase + i * 1.3) * (y1 - y0) * 0.03 * (b > 0));
        }
        cairo_line_to(cr, x1, y1 + 1);
        cairo_close_path(cr);
        SetRgb(cr, c);
        cairo_fill(cr);
    }
    int pebbles = int((x1 - x0) * (y1 - y0) / 900);
    for (int i = 0; i < pebbles; ++i) {
        double x = s.Range(x0, x1), y = s.Range(y0, y1), r = s.Range(2, 5.5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.4, 1);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        SetRgb(cr, Lighter(rock, s.Range(0.08, 0.25)));
        cairo_fill_preserve(cr);
        SetRgb(cr, Darker(rock, 0.35), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void Beam(cairo_t* cr, double x, double top, double bottom, double width) {
    Plank(cr, x - width / 2, top, width, bottom - top, {0.60, 0.40, 0.22}, uint32_t(x));
}

}  // namespace

// One farm's slice of ground: a tunnel carved into the rock, with wooden
// props, a lantern and a packed floor; solid rock strata at the left, behind
// the shaft, and a band of strata above that divides it from the farm above.
void DrawGroundTile(cairo_t* cr, double w, double h) {
    const Rgb rock{0.52, 0.37, 0.26};
    const double ceiling = h * 0.09, floor = h * 0.88, tunnelLeft = w * 0.26;
    Strata(cr, 0, w, 0, h, rock, 5);

    // Tunnel: warm, darker back wall with speckles.
    RoundedRectPath(cr, tunnelLeft, ceiling, w - tunnelLeft - w * 0.015, floor - ceiling + h * 0.2, h * 0.12);
    VerticalGradient(cr, {0.30, 0.20, 0.16}, {0.44, 0.30, 0.22}, ceiling, floor);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Scatter s(9);
    for (int i = 0; i < 60; ++i) {
        double x = s.Range(tunnelLeft, w), y = s.Range(ceiling, floor), r = s.Range(1.5, 4);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
    }
    // Soft light around the lantern.
    const double lampX = w * 0.56, lampY = ceiling + h * 0.16;
    cairo_pattern_t* light = cairo_pattern_create_radial(lampX, lampY, 2, lampX, lampY, h * 0.8);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.85, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 0.85, 0.45, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);

    // Props: two posts and a cap beam.
    for (double x : {tunnelLeft + w * 0.015, w * 0.70}) Beam(cr, x, ceiling, floor, w * 0.02);
    Plank(cr, tunnelLeft, ceiling - 2, w * 0.72 - tunnelLeft, h * 0.09, {0.62, 0.42, 0.24}, 77);

    // The lantern on its wire.
    cairo_move_to(cr, lampX, ceiling + h * 0.06);
    cairo_line_to(cr, lampX, lampY - 6);
    Ink(cr, 2);
    RoundedRectPath(cr, lampX - 6, lampY - 7, 12, 15, 3);
    SetRgb(cr, {1.0, 0.88, 0.45});
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);

    // Floor: packed earth with a lighter top edge.
    cairo_rectangle(cr, tunnelLeft, floor, w - tunnelLeft - w * 0.015, h - floor);
    VerticalGradient(cr, {0.66, 0.50, 0.34}, {0.50, 0.36, 0.25}, floor, h);
    cairo_fill(cr);
    cairo_move_to(cr, tunnelLeft, floor);
    cairo_line_to(cr, w - w * 0.015, floor);
    SetRgb(cr, {0.80, 0.64, 0.44});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The surface above the first farm: sky, a hill line of grass, and soil.
void DrawGroundTop(cairo_t* cr, double w, double h) {
    const double grass = h * 0.62;
    cairo_rectangle(cr, 0, 0, w, grass + 4);
    // The top matches the renderer's sky colour, so the sky runs on above the tile.
    VerticalGradient(cr, {110 / 255.0, 196 / 255.0, 248 / 255.0}, {0.80, 0.93, 1.0}, 0, grass);
    cairo_fill(cr);
    // Clouds and far hills.
    auto cloud = [cr](double x, double y, double s) {
        for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.2, 0.8}, {-0.9, 0.25, 0.7}, {0.3, -0.45, 0.75}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dx * s, y + dy * s, r * s, 0, 2 * M_PI);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    };
    cloud(w * 0.18, h * 0.18, h * 0.07);
    cloud(w * 0.80, h * 0.12, h * 0.06);
    cairo_move_to(cr, 0, grass);
    for (int i = 0; i <= 12; ++i) cairo_line_to(cr, w * i / 12.0, grass - h * (0.10 + 0.06 * std::sin(i * 0.9)));
    cairo_line_to(cr, w, grass);
    cairo_close_path(cr);
    SetRgb(cr, {0.55, 0.80, 0.50});
    cairo_fill(cr);

    // Soil below the grass.
    Strata(cr, 0, w, grass + h * 0.08, h, {0.55, 0.40, 0.28}, 21);
    // Grass with a wavy edge.
    cairo_move_to(cr, 0, grass - 3);
    for (int i = 0; i <= 36; ++i) cairo_line_to(cr, w * i / 36.0, grass - 3 + (i % 2 ? -5 : 2));
    cairo_line_to(cr, w, grass + h * 0.12);
    for (int i = 36; i >= 0; --i) cairo_line_to(cr, w * i / 36.0, grass + h * 0.10 + (i % 3 ? 0 : 5));
    cairo_close_path(cr);
    VerticalGradient(cr, {0.50, 0.86, 0.34}, {0.30, 0.62, 0.22}, grass - 8, grass + h * 0.14);
    cairo_fill_preserve(cr);
    Ink(cr, 3);
}

// Deep rock below the lowest farm: strata that darken further down.
void DrawGroundBottom(cairo_t* cr, double w, double h) {
    Strata(cr, 0, w, 0, h, {0.40, 0.29, 0.22}, 33);
    cairo_rectangle(cr, 0, 0, w, h);
    VerticalGradient(cr, {0, 0, 0}, {0, 0, 0}, 0, h, 0.12);
    cairo_fill(cr);
}

}  // namespace slime::art

namespace slime::art {

// Rock beside the column: the same strata as a farm's slice, without the
// tunnel, with a few buried finds so a wide screen's sides are not bare.
void DrawGroundSide(cairo_t* cr, double w, double h) {
    const Rgb rock{0.52, 0.37, 0.26};
    Strata(cr, 0, w, 0, h, rock, 5);
    Scatter s(41);
    // Slime crystals.
    for (int i = 0; i < 3; ++i) {
        double x = s.Range(w * 0.1, w * 0.9), y = s.Range(h * 0.3, h * 0.8), r = s.Range(h * 0.06, h * 0.1);
        for (int k = 0; k < 3; ++k) {
            double a = -M_PI / 2 + (k - 1) * 0.5;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a - 0.2) * r, y + std::sin(a - 0.2) * r);
            cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
            cairo_line_to(cr, x + std::cos(a + 0.2) * r, y + std::sin(a + 0.2) * r);
            cairo_close_path(cr);
        }
        SetRgb(cr, i % 2 ? Rgb{0.55, 0.85, 0.45} : Rgb{0.55, 0.75, 0.95});
        cairo_fill_preserve(cr);
        Ink(cr, 2);
    }
    // A buried bone.
    double bx = s.Range(w * 0.2, w * 0.8), by = h * 0.55;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, bx - h * 0.12, by);
    cairo_line_to(cr, bx + h * 0.12, by);
    cairo_set_line_width(cr, h * 0.05);
    SetRgb(cr, {0.90, 0.86, 0.76});
    cairo_stroke(cr);
    for (double end : {-1.0, 1.0})
        for (double side : {-1.0, 1.0}) {
            cairo_arc(cr, bx + end * h * 0.13, by + side * h * 0.025, h * 0.03, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The surface beside the column: the same sky, hills and grass, with trees.
void DrawGroundSideTop(cairo_t* cr, double w, double h) {
    DrawGroundTop(cr, w, h);
    const double grass = h * 0.62;
    for (double x : {w * 0.22, w * 0.68}) {
        cairo_rectangle(cr, x - h * 0.025, grass - h * 0.22, h * 0.05, h * 0.22);
        SetRgb(cr, {0.50, 0.34, 0.20});
        cairo_fill_preserve(cr);
        Ink(cr, 2);
        for (auto [dx, dy, r] : {std::tuple{0.0, -0.32, 0.14}, {-0.09, -0.24, 0.1}, {0.09, -0.24, 0.1}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dx * h, grass + dy * h, r * h, 0, 2 * M_PI);
        }
        SetRgb(cr, {0.36, 0.70, 0.30});
        cairo_fill_preserve(cr);
        Ink(cr, 2.5);
    }
}

}  // namespace slime::art

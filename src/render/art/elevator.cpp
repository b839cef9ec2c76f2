#include <cmath>
#include <initializer_list>
#include <utility>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

namespace {
constexpr Rgb kSteel{0.60, 0.63, 0.70};
constexpr Rgb kWood{0.66, 0.44, 0.25};

void Rail(cairo_t* cr, double x, double y0, double y1, double width) {
    cairo_rectangle(cr, x - width / 2, y0, width, y1 - y0);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    Rgb a = Lighter(kSteel, 0.3), b = Darker(kSteel, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr, 2);
}
}  // namespace

// One farm's stretch of the elevator shaft: a dark well between two steel
// rails, held by a wooden cross beam, with the hoist cable down the middle.
// Compartments stack seamlessly one under another.
void DrawShaftCompartment(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.07, 0.10);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.20, 0.15, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.07, 0.10);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Cable.
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, h);
    SetRgb(cr, {0.35, 0.33, 0.36});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Cross beams at the top and bottom edges (half each, so stacked ones join).
    Plank(cr, -4, -h * 0.04, w + 8, h * 0.09, kWood, 3);
    Plank(cr, -4, h - h * 0.05, w + 8, h * 0.09, kWood, 4);
    // A diagonal brace on the back wall.
    cairo_move_to(cr, w * 0.12, h * 0.1);
    cairo_line_to(cr, w * 0.88, h * 0.9);
    cairo_set_source_rgba(cr, 0.45, 0.30, 0.18, 0.5);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    Rail(cr, w * 0.07, 0, h, w * 0.10);
    Rail(cr, w * 0.93, 0, h, w * 0.10);
    for (double y : {h * 0.25, h * 0.5, h * 0.75}) {
        Rivet(cr, w * 0.07, y, 2.2);
        Rivet(cr, w * 0.93, y, 2.2);
    }
}

// The pit at the foot of the shaft: a stone sill with a buffer spring.
void DrawShaftEnd(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 2, h * 0.35, w - 4, h * 0.6, 5);
    FillAndInk(cr, {0.50, 0.48, 0.54}, h * 0.35, h);
    for (double x : {w * 0.3, w * 0.7}) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x - 6, h * (0.34 - i * 0.1));
            cairo_line_to(cr, x + 6, h * (0.29 - i * 0.1));
        }
        Ink(cr, 2.5);
    }
}

// The elevator car: a steel cage with a roof, a hook to the cable, a floor
// plate and a warning stripe; the cargo pile and the operator sit inside.
void DrawElevatorCar(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    const double roof = h * 0.14, floor = h * 0.86;
    // Back wall.
    cairo_rectangle(cr, m + 4, roof, w - 2 * m - 8, floor - roof);
    SetRgb(cr, {0.25, 0.22, 0.30});
    cairo_fill(cr);
    // Hook and roof.
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, roof);
    Ink(cr, 4);
    cairo_arc(cr, w / 2, roof * 0.45, roof * 0.3, 0, 2 * M_PI);
    SetRgb(cr, kSteel);
    cairo_fill_preserve(cr);
    Ink(cr, 2);
    RoundedRectPath(cr, m, roof, w - 2 * m, h * 0.1, 4);
    FillAndInk(cr, {0.95, 0.45, 0.30}, roof, roof + h * 0.1);
    // Bars.
    for (int i = 1; i < 4; ++i) {
        double x = m + (w - 2 * m) * i / 4.0;
        cairo_move_to(cr, x, roof + h * 0.1);
        cairo_line_to(cr, x, floor);
    }
    SetRgb(cr, Darker(kSteel, 0.1), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Side posts.
    for (double x : {m + 4, w - m - 4}) {
        RoundedRectPath(cr, x - 5, roof, 10, floor - roof, 3);
        FillAndInk(cr, {0.95, 0.45, 0.30}, roof, floor);
    }
    // Floor with stripes.
    RoundedRectPath(cr, m, floor, w - 2 * m, h - floor - m, 4);
    FillAndInk(cr, kSteel, floor, h);
    cairo_save(cr);
    cairo_rectangle(cr, m + 4, floor + 3, w - 2 * m - 8, h - floor - m - 6);
    cairo_clip(cr);
    for (double x = 0; x < w + 20; x += 14) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 7, h);
        cairo_line_to(cr, x + 15, floor);
        cairo_line_to(cr, x + 8, floor);
        cairo_close_path(cr);
    }
    SetRgb(cr, {1.0, 0.80, 0.15});
    cairo_fill(cr);
    cairo_restore(cr);
}

// A heap of slime goo, drawn light so that its tint gives the colour.
void DrawCargoPile(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    cairo_move_to(cr, m, h - m);
    cairo_curve_to(cr, m, h * 0.5, w * 0.2, h * 0.35, w * 0.32, h * 0.38);
    cairo_curve_to(cr, w * 0.4, m, w * 0.62, m, w * 0.68, h * 0.3);
    cairo_curve_to(cr, w * 0.85, h * 0.3, w - m, h * 0.55, w - m, h - m);
    cairo_close_path(cr);
    VerticalGradient(cr, {1, 1, 1}, {0.72, 0.72, 0.72}, 0, h);
    cairo_fill_preserve(cr);
    Ink(cr, 3);
    Gloss(cr, w * 0.42, h * 0.32, w * 0.08, h * 0.08, 0.8);
    Gloss(cr, w * 0.22, h * 0.58, w * 0.05, h * 0.05, 0.7);
    for (auto [x, y] : {std::pair{0.3, 0.7}, {0.55, 0.55}, {0.78, 0.72}}) {
        cairo_arc(cr, w * x, h * y, h * 0.08, 0, 2 * M_PI);
        SetRgb(cr, {0.82, 0.82, 0.82});
        cairo_fill(cr);
    }
}

// The car's operator: a small figure in a cap, hand on the lever.
void DrawOperator(cairo_t* cr, double w, double h) {
    const double cx = w * 0.45;
    RoundedRectPath(cr, cx - w * 0.3, h * 0.45, w * 0.6, h * 0.5, w * 0.18);
    FillAndInk(cr, {0.30, 0.70, 0.55}, h * 0.45, h);
    cairo_arc(cr, cx, h * 0.32, w * 0.26, 0, 2 * M_PI);
    FillAndInk(cr, {1.0, 0.82, 0.66}, h * 0.2, h * 0.45);
    cairo_arc(cr, cx + w * 0.1, h * 0.33, w * 0.05, 0, 2 * M_PI);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx, h * 0.25, w * 0.27, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillAndInk(cr, {0.95, 0.35, 0.30}, h * 0.1, h * 0.25);
    RoundedRectPath(cr, cx, h * 0.22, w * 0.42, h * 0.05, 2);
    FillAndInk(cr, {0.85, 0.28, 0.25}, h * 0.2, h * 0.27);
    // Lever.
    cairo_move_to(cr, w * 0.78, h * 0.95);
    cairo_line_to(cr, w * 0.9, h * 0.48);
    Ink(cr, 3);
    cairo_arc(cr, w * 0.9, h * 0.46, w * 0.08, 0, 2 * M_PI);
    SetRgb(cr, {0.95, 0.30, 0.30});
    cairo_fill_preserve(cr);
    Ink(cr, 2);
    cairo_move_to(cr, cx + w * 0.15, h * 0.6);
    cairo_line_to(cr, w * 0.86, h * 0.55);
    Ink(cr, 5);
}

// The elevator house at the top of the shaft: a headframe tower with the
// great hoist wheel over a wooden shed with a door and a lit window.
void DrawElevatorHouse(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    // Tower legs and braces.
    const double wheelY = h * 0.16, wheelR = w * 0.22;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + side * w * 0.08, wheelY);
        cairo_line_to(cr, w / 2 + side * w * 0.34, h * 0.45);
    }
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetRgb(cr, {0.55, 0.36, 0.22});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Wheel.
    cairo_arc(cr, w / 2, wheelY, wheelR, 0, 2 * M_PI);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    SetRgb(cr, {0.90, 0.34, 0.30});
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, w / 2, wheelY);
        cairo_line_to(cr, w / 2 + std::cos(a) * wheelR, wheelY + std::sin(a) * wheelR);
    }
    Ink(cr, 4);
    cairo_arc(cr, w / 2, wheelY, wheelR * 0.18, 0, 2 * M_PI);
    SetRgb(cr, kSteel);
    cairo_fill_preserve(cr);
    Ink(cr, 2);

    // The shed.
    const double roofY = h * 0.42, wallY = h * 0.52, baseY = h - m;
    cairo_move_to(cr, m, wallY);
    cairo_line_to(cr, w / 2, roofY - h * 0.04);
    cairo_line_to(cr, w - m, wallY);
    cairo_close_path(cr);
    FillAndInk(cr, {0.85, 0.32, 0.28}, roofY, wallY);
    for (int i = 0; i < 4; ++i) Plank(cr, m + 6, wallY + (baseY - wallY) * i / 4.0, w - 2 * m - 12, (baseY - wallY) / 4.0, {0.80, 0.58, 0.35}, 40 + uint32_t(i));
    // The doorway the car parks in. The car (0.9 x 1.0 of the house's 1.4 x 2.4,
    // parked 0.05 above its foot) covers the opening; the frame shows an even
    // rim around it, and the opening is dark while the car is down the shaft.
    const double carLeft = w * (0.7 - 0.45) / 1.4, carRight = w - carLeft, carTop = h * (2.4 - 1.05) / 2.4;
    const double rim = w * 0.035;
    RoundedRectPath(cr, carLeft - rim, carTop - rim, carRight - carLeft + 2 * rim, baseY - (carTop - rim), 6);
    FillAndInk(cr, {0.55, 0.36, 0.22}, carTop - rim, baseY);
    cairo_rectangle(cr, carLeft + 2, carTop + 2, carRight - carLeft - 4, baseY - carTop - 2);
    SetRgb(cr, {0.16, 0.12, 0.18});
    cairo_fill(cr);
}

}  // namespace slime::art

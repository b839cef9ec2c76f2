#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// A progress bar's trough and fill, light greys with shading and a shine so
// that the tints the game gives them set their colours.
void DrawProgressBack(cairo_t* cr, double w, double h) {
    const double m = 2.5;
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, h / 2);
    VerticalGradient(cr, {0.70, 0.70, 0.70}, {1, 1, 1}, 0, h);
    cairo_fill_preserve(cr);
    SetRgb(cr, {0.05, 0.03, 0.06});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawProgressFill(cairo_t* cr, double w, double h) {
    const double m = 3;
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, h / 2 - m);
    VerticalGradient(cr, {1, 1, 1}, {0.78, 0.78, 0.78}, 0, h);
    cairo_fill(cr);
    RoundedRectPath(cr, m + h * 0.3, m + h * 0.12, w - 2 * m - h * 0.6, h * 0.22, h * 0.11);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// The header behind the wallet: a deep plum band with a golden trim and
// rounded lower corners.
void DrawWalletBack(cairo_t* cr, double w, double h) {
    const double r = 28;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - r);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, r, h);
    cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
    cairo_close_path(cr);
    VerticalGradient(cr, {0.26, 0.16, 0.36}, {0.16, 0.09, 0.24}, 0, h);
    cairo_fill_preserve(cr);
    SetRgb(cr, {1.0, 0.78, 0.30});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A gold coin with a rim, a star and a shine.
void DrawCoin(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - kInkWidth;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillAndInk(cr, {1.0, 0.74, 0.15}, cy - r, cy + r);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    VerticalGradient(cr, {1.0, 0.90, 0.45}, {0.98, 0.70, 0.15}, cy - r, cy + r);
    cairo_fill_preserve(cr);
    SetRgb(cr, {0.75, 0.48, 0.08});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.22 : r * 0.5;
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetRgb(cr, {0.85, 0.55, 0.10});
    cairo_fill(cr);
    Gloss(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12, 0.7);
}

// Super cash: a faceted cyan gem.
void DrawSuperCash(cairo_t* cr, double w, double h) {
    const double m = kInkWidth;
    const double top = h * 0.2, belt = h * 0.38;
    cairo_move_to(cr, w * 0.28, top);
    cairo_line_to(cr, w * 0.72, top);
    cairo_line_to(cr, w - m, belt);
    cairo_line_to(cr, w / 2, h - m);
    cairo_line_to(cr, m, belt);
    cairo_close_path(cr);
    FillAndInk(cr, {0.35, 0.85, 1.0}, top, h);
    cairo_move_to(cr, m, belt);
    cairo_line_to(cr, w - m, belt);
    cairo_move_to(cr, w * 0.36, belt);
    cairo_line_to(cr, w / 2, h - m);
    cairo_line_to(cr, w * 0.64, belt);
    cairo_move_to(cr, w * 0.36, belt);
    cairo_line_to(cr, w * 0.44, top);
    cairo_move_to(cr, w * 0.64, belt);
    cairo_line_to(cr, w * 0.56, top);
    SetRgb(cr, kInk, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.30, top + 3);
    cairo_line_to(cr, w * 0.42, top + 3);
    cairo_line_to(cr, w * 0.32, belt - 2);
    cairo_line_to(cr, m + 6, belt - 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

// The shop button: a green rounded square (the game writes "+" on it).
void DrawButtonShop(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    RoundedRectPath(cr, m, m + h * 0.06, w - 2 * m, h - 2 * m - h * 0.06, w * 0.22);
    SetRgb(cr, {0.18, 0.50, 0.18});
    cairo_fill(cr);
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m - h * 0.08, w * 0.22);
    FillAndInk(cr, {0.40, 0.82, 0.36}, 0, h);
    RoundedRectPath(cr, m + w * 0.15, m + h * 0.08, w - 2 * m - w * 0.3, h * 0.14, h * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

}  // namespace slime::art

namespace slime::art {

// A wooden crate: the count of what waits in the elevator house.
void DrawCrate(cairo_t* cr, double w, double h) {
    const double m = kInkWidth;
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, w * 0.08);
    FillAndInk(cr, {0.80, 0.56, 0.30}, m, h - m);
    // Boards and the cross brace.
    for (double y : {h * 0.36, h * 0.64}) {
        cairo_move_to(cr, m * 2, y);
        cairo_line_to(cr, w - m * 2, y);
    }
    cairo_move_to(cr, w * 0.2, h * 0.2);
    cairo_line_to(cr, w * 0.8, h * 0.8);
    SetRgb(cr, {0.52, 0.33, 0.16});
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    Gloss(cr, w * 0.28, h * 0.22, w * 0.14, h * 0.06, 0.5);
}

// The settings gear: eight teeth round a ring, on a dark round button.
void DrawGear(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - kInkWidth;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillAndInk(cr, {0.36, 0.30, 0.50}, cy - r, cy + r);
    const double outer = r * 0.78, inner = r * 0.58;
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8 - M_PI / 16, a1 = a0 + M_PI / 8;
        double rr = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a0) * rr, cy + std::sin(a0) * rr);
        cairo_line_to(cr, cx + std::cos(a0) * rr, cy + std::sin(a0) * rr);
        cairo_line_to(cr, cx + std::cos(a1) * rr, cy + std::sin(a1) * rr);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.26, 2 * M_PI, 0);
    SetRgb(cr, {0.92, 0.90, 0.98});
    cairo_fill(cr);
}

}  // namespace slime::art

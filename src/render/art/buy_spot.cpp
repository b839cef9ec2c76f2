/*
 * Draws the board that marks a free farm spot and two buttons with a currency symbol, a gold disc
 * or a blue gem, near the left end. Shapes are painted back to front, and fills that keep their
 * path let the outline follow the same shape.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// Where the next farm can be dug: a dark board with a dashed golden frame
// and a shovel at each end.
void DrawBuySpot(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, h * 0.22);
    VerticalGradient(cr, {0.26, 0.18, 0.14}, {0.16, 0.11, 0.09}, 0, h, 0.92);
    cairo_fill_preserve(cr);
    Ink(cr);
    RoundedRectPath(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16, h * 0.16);
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    SetRgb(cr, {1.0, 0.82, 0.35}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash pattern stays set on the context, so it is cleared here to keep the shovels'
    // outlines solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double side : {-1.0, 1.0}) {
        // Mirrors the shovels about the centre. At 691 by 153 they stand at x = 64 and x = 627.
        double x = w / 2 + side * (w / 2 - h * 0.42), y = h / 2;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * 0.5);
        // The handle reaches 0.12 h, past the blade's top at 0.08 h, so the blade drawn next
        // covers the joint.
        RoundedRectPath(cr, -2.5, -h * 0.30, 5, h * 0.42, 2);
        SetRgb(cr, {0.66, 0.44, 0.24});
        cairo_fill_preserve(cr);
        Ink(cr, 2);
        cairo_move_to(cr, -h * 0.11, h * 0.08);
        cairo_line_to(cr, h * 0.11, h * 0.08);
        cairo_line_to(cr, h * 0.08, h * 0.28);
        cairo_line_to(cr, 0, h * 0.33);
        cairo_line_to(cr, -h * 0.08, h * 0.28);
        cairo_close_path(cr);
        SetRgb(cr, {0.80, 0.82, 0.88});
        cairo_fill_preserve(cr);
        Ink(cr, 2);
        cairo_restore(cr);
    }
}

void DrawButtonGold(cairo_t* cr, double w, double h) {
    PillButton(cr, w, h, {1.0, 0.72, 0.18});
    cairo_arc(cr, h * 0.42, h * 0.44, h * 0.22, 0, 2 * M_PI);
    SetRgb(cr, {1.0, 0.88, 0.35});
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);
}

void DrawButtonSuperCash(cairo_t* cr, double w, double h) {
    PillButton(cr, w, h, {0.25, 0.68, 0.92});
    const double x = h * 0.42, y = h * 0.44, r = h * 0.22;
    // The side corners sit 0.2 r above the middle, which makes the lower part of the gem longer
    // than the upper.
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r, y - r * 0.2);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r, y - r * 0.2);
    cairo_close_path(cr);
    SetRgb(cr, {0.70, 0.95, 1.0});
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);
}

}  // namespace slime::art

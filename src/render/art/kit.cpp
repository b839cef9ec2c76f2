/*
 * Shared drawing helpers for the sprites, working through the cairo context's current path and
 * source. BlobPath only lays down a path and VerticalGradient only sets the source, so the caller
 * still has to fill or stroke; the other drawing helpers paint and use up the path. Line width,
 * caps and joins set here mostly stay set afterwards, so a caller's own strokes inherit them
 * unless it sets its own.
 */
#include "render/art/kit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace slime::art {

Rgb SlimeColour(int kind) {
    static constexpr Rgb kColours[9] = {
        {0.45, 0.86, 0.36},  // meadow green
        {0.35, 0.62, 0.98},  // sky blue
        {0.98, 0.52, 0.78},  // bubblegum pink
        {1.00, 0.62, 0.22},  // tangerine
        {0.66, 0.44, 0.96},  // grape
        {0.26, 0.84, 0.78},  // teal
        {0.95, 0.30, 0.32},  // cherry
        {1.00, 0.86, 0.26},  // lemon
        {0.82, 0.93, 1.00},  // frost
    };
    // Out-of-range kinds take the nearest end: -1 gives the first colour, 12 the last.
    return kColours[std::clamp(kind, 0, 8)];
}

void BlobPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w * 0.5, y);
    // Four curves run clockwise from the top middle, widest at 72% of the height. Control points
    // on both sides of each joint lie on one horizontal or vertical line, which keeps the outline
    // free of corners.
    cairo_curve_to(cr, x + w * 0.78, y, x + w, y + h * 0.45, x + w, y + h * 0.72);
    cairo_curve_to(cr, x + w, y + h * 0.95, x + w * 0.8, y + h, x + w * 0.5, y + h);
    cairo_curve_to(cr, x + w * 0.2, y + h, x, y + h * 0.95, x, y + h * 0.72);
    cairo_curve_to(cr, x, y + h * 0.45, x + w * 0.22, y, x + w * 0.5, y);
    cairo_close_path(cr);
}

void Eyes(cairo_t* cr, double cx, double cy, double r, double gap, double look) {
    for (double side : {-1.0, 1.0}) {
        double ex = cx + side * gap / 2;
        cairo_save(cr);
        cairo_translate(cr, ex, cy);
        cairo_scale(cr, 1, 1.15);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // Restoring before the stroke keeps the stretched eye's outline equally thick all round.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, std::max(1.5, r * 0.28));
        cairo_stroke(cr);
        // The pupil shifts sideways by a fraction of the eye's radius: r 10 and look 0.15 move it
        // 1.5 right.
        cairo_arc(cr, ex + r * look, cy + r * 0.12, r * 0.55, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, ex + r * look + r * 0.2, cy - r * 0.12, r * 0.2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

void Smile(cairo_t* cr, double cx, double cy, double r, double width) {
    // With y pointing down, these angles trace the lower part of the circle, so the mouth curves
    // up at its ends.
    cairo_arc(cr, cx, cy, r, 0.18 * M_PI, 0.82 * M_PI);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetRgb(cr, {0.85, 0.85, 0.9});
    cairo_fill_preserve(cr);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void VerticalGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(g);
}

void Ink(cairo_t* cr, double width) {
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Plank(cairo_t* cr, double x, double y, double w, double h, Rgb wood, uint32_t seed) {
    RoundedRectPath(cr, x, y, w, h, std::min(w, h) * 0.18);
    VerticalGradient(cr, Lighter(wood, 0.2), Darker(wood, 0.15), y, y + h);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    Scatter s(seed);
    // Grain follows the longer side; a square counts as horizontal.
    bool horizontal = w >= h;
    for (int i = 0; i < 3; ++i) {
        double t = s.Range(0.25, 0.8);
        if (horizontal) {
            cairo_move_to(cr, x + w * s.Range(0.05, 0.3), y + h * t);
            cairo_line_to(cr, x + w * s.Range(0.6, 0.95), y + h * t);
        } else {
            cairo_move_to(cr, x + w * t, y + h * s.Range(0.05, 0.3));
            cairo_line_to(cr, x + w * t, y + h * s.Range(0.6, 0.95));
        }
    }
    SetRgb(cr, Darker(wood, 0.35), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    Ink(cr, 3);
}

void SignBoard(cairo_t* cr, double w, double h, Rgb base) {
    const double m = kInkWidth / 2 + 1;
    // The darker slab goes down first and reaches 0.08 h below the face, leaving a visible lower
    // edge.
    RoundedRectPath(cr, m, m + h * 0.06, w - 2 * m, h - 2 * m - h * 0.06, h * 0.22);
    SetRgb(cr, Darker(base, 0.45));
    cairo_fill(cr);
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m - h * 0.08, h * 0.22);
    FillAndInk(cr, base, 0, h);
    RoundedRectPath(cr, m + w * 0.08, m + h * 0.08, w - 2 * m - w * 0.16, h * 0.16, h * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

void PillButton(cairo_t* cr, double w, double h, Rgb base) {
    const double m = kInkWidth / 2 + 1;
    RoundedRectPath(cr, m, m + h * 0.1, w - 2 * m, h - 2 * m - h * 0.1, h * 0.42);
    SetRgb(cr, Darker(base, 0.4));
    cairo_fill(cr);
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m - h * 0.12, h * 0.42);
    FillAndInk(cr, base, 0, h * 0.9);
    // The inset depends on height, not width, so the highlight keeps its distance from the rounded
    // ends on wide buttons.
    RoundedRectPath(cr, m + h * 0.25, m + h * 0.1, w - 2 * m - h * 0.5, h * 0.18, h * 0.09);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

double Scatter::Next() {
    // Xorshift: a state of zero would stay zero. Every draw advances the state, so adding or
    // removing one changes all that follow.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1.
    return double(state_ & 0xffffff) / double(0x1000000);
}

}  // namespace slime::art

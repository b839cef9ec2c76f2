/*
 * Draws the storage building, the transporter with its trolley, and the stream of cargo. Each is
 * layered from back to front, so reordering the steps changes what hides what. The building and
 * the transporter have fixed colours, while the stream uses only white and light grey.
 */
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

// The storage: a big blue warehouse with a gable roof, a coin emblem, a
// rolling door and a loading ramp, where the cargo turns into gold.
void DrawStorageBuilding(cairo_t* cr, double w, double h) {
    const double m = kInkWidth / 2 + 1;
    const double eaves = h * 0.30, base = h - m;
    // Walls.
    RoundedRectPath(cr, w * 0.06, eaves, w * 0.88, base - eaves, 6);
    FillAndInk(cr, {0.42, 0.58, 0.86}, eaves, base);
    cairo_save(cr);
    // The wall shape is laid again as a clip to hold in the vertical lines. The loop runs up to w,
    // but the wall ends at 0.94 w, so the last line at 0.97 w is cut away. The restore lifts the
    // clip before the roof.
    RoundedRectPath(cr, w * 0.06, eaves, w * 0.88, base - eaves, 6);
    cairo_clip(cr);
    for (double x = w * 0.06; x < w; x += w * 0.07) {
        cairo_move_to(cr, x, eaves);
        cairo_line_to(cr, x, base);
    }
    cairo_set_source_rgba(cr, 0, 0, 0.2, 0.15);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Roof.
    cairo_move_to(cr, m, eaves + h * 0.03);
    // The roof is painted after the walls and dips 0.03 h below the eaves, hiding the walls' top
    // edge.
    cairo_line_to(cr, w * 0.5, h * 0.08);
    cairo_line_to(cr, w - m, eaves + h * 0.03);
    cairo_close_path(cr);
    FillAndInk(cr, {0.95, 0.42, 0.32}, h * 0.08, eaves);
    // Coin emblem in the gable.
    cairo_arc(cr, w / 2, h * 0.215, w * 0.075, 0, 2 * M_PI);
    FillAndInk(cr, {1.0, 0.80, 0.22}, h * 0.18, h * 0.25);
    // Door with slats.
    const double doorX = w * 0.28, doorW = w * 0.44, doorY = h * 0.55;
    RoundedRectPath(cr, doorX, doorY, doorW, base - doorY, 6);
    FillAndInk(cr, {0.80, 0.84, 0.90}, doorY, base);
    // The slats are a fixed 11 units apart, so a taller door gets more of them, not wider ones.
    for (double y = doorY + 10; y < base - 4; y += 11) {
        cairo_move_to(cr, doorX + 4, y);
        cairo_line_to(cr, doorX + doorW - 4, y);
    }
    SetRgb(cr, {0.55, 0.58, 0.66});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Windows.
    for (double x : {w * 0.12, w * 0.76}) {
        RoundedRectPath(cr, x, h * 0.40, w * 0.12, h * 0.10, 4);
        FillAndInk(cr, {1.0, 0.90, 0.55}, h * 0.40, h * 0.5);
    }
    // A gold heap peeking out.
    for (auto [x, y, r] : {std::tuple{0.40, 0.93, 0.05}, {0.50, 0.91, 0.06}, {0.60, 0.93, 0.05}}) {
        // The neighbours overlap by 0.01 w, which turns three discs into one heap.
        cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
        FillAndInk(cr, {1.0, 0.82, 0.25}, h * (y - r), h * (y + r));
    }
}

// A transporter pushing its trolley to the right: the figure behind, the
// cart with two wheels in front (the cargo heap is drawn on it apart).
void DrawTransporter(cairo_t* cr, double w, double h, bool stride) {
    const double m = kInkWidth / 2 + 1;
    const double ground = h - m;
    // Figure.
    const double fx = w * 0.22;
    // The stride flag changes nothing but the spread of the legs, so switching between the two
    // drawings gives a walk with a steady body and trolley.
    double legA = stride ? w * 0.09 : w * 0.03;
    for (double dx : {-legA, legA}) {
        cairo_move_to(cr, fx, h * 0.62);
        cairo_line_to(cr, fx + dx, ground - 3);
    }
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, w * 0.075 + 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wider ink stroke goes first and keeps the path; the narrower colour stroke on top leaves
    // an ink rim of 2 units on each side.
    cairo_stroke_preserve(cr);
    SetRgb(cr, {0.35, 0.35, 0.55});
    cairo_set_line_width(cr, w * 0.075);
    cairo_stroke(cr);
    RoundedRectPath(cr, fx - w * 0.09, h * 0.32, w * 0.18, h * 0.34, w * 0.06);
    FillAndInk(cr, {0.98, 0.62, 0.22}, h * 0.32, h * 0.66);
    cairo_arc(cr, fx + w * 0.02, h * 0.22, w * 0.09, 0, 2 * M_PI);
    FillAndInk(cr, {1.0, 0.82, 0.66}, h * 0.13, h * 0.31);
    cairo_arc(cr, fx + w * 0.055, h * 0.21, 1.8, 0, 2 * M_PI);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    // The upper half circle, closed by a straight line, makes the cap. It is slightly larger than
    // the head and sits a little higher.
    cairo_arc(cr, fx + w * 0.02, h * 0.19, w * 0.095, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillAndInk(cr, {0.30, 0.65, 0.95}, h * 0.09, h * 0.19);
    // Arms to the handle.
    cairo_move_to(cr, fx + w * 0.04, h * 0.42);
    cairo_line_to(cr, w * 0.40, h * 0.46);
    Ink(cr, 5);
    // Trolley: handle, tub, wheels.
    cairo_move_to(cr, w * 0.40, h * 0.44);
    cairo_line_to(cr, w * 0.48, h * 0.56);
    Ink(cr, 3.5);
    cairo_move_to(cr, w * 0.44, h * 0.52);
    cairo_line_to(cr, w - m, h * 0.52);
    cairo_line_to(cr, w * 0.92, h * 0.80);
    cairo_line_to(cr, w * 0.52, h * 0.80);
    cairo_close_path(cr);
    FillAndInk(cr, {0.62, 0.66, 0.74}, h * 0.52, h * 0.8);
    // At this height the sloping tub spans about 0.46 w to 0.97 w, so the stripe stays inside it.
    cairo_move_to(cr, w * 0.50, h * 0.60);
    cairo_line_to(cr, w * 0.95, h * 0.60);
    SetRgb(cr, {0.95, 0.45, 0.30});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {w * 0.60, w * 0.84}) {
        // Each wheel's centre is one radius above the ground line, so the tyres just touch it.
        cairo_arc(cr, x, ground - h * 0.09, h * 0.09, 0, 2 * M_PI);
        FillAndInk(cr, {0.30, 0.28, 0.32}, ground - h * 0.18, ground);
        cairo_arc(cr, x, ground - h * 0.09, h * 0.03, 0, 2 * M_PI);
        SetRgb(cr, {0.85, 0.85, 0.9});
        cairo_fill(cr);
    }
}

// A stream of goo pouring down, light so that its tint colours it.
void DrawCargoStream(cairo_t* cr, double w, double h) {
    // Both ends span 0.3 w to 0.7 w, so streams placed one above the other meet without a step at
    // the edges.
    cairo_move_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.2, h * 0.4, w * 0.42, h * 0.6, w * 0.3, h);
    cairo_line_to(cr, w * 0.7, h);
    cairo_curve_to(cr, w * 0.58, h * 0.6, w * 0.8, h * 0.4, w * 0.7, 0);
    cairo_close_path(cr);
    VerticalGradient(cr, {1, 1, 1}, {0.8, 0.8, 0.8}, 0, h);
    cairo_fill(cr);
    // A narrow highlight, kept off the top and bottom edges.
    cairo_move_to(cr, w * 0.45, h * 0.1);
    cairo_curve_to(cr, w * 0.4, h * 0.4, w * 0.52, h * 0.6, w * 0.45, h * 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
}

}  // namespace slime::art

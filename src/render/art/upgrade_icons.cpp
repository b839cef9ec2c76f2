#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

// The icons of the upgrade rows, drawn on a 96 x 96 design box (the catalog
// scales them): a round coloured badge with the ink rim, and the figure on it.
namespace slime::art {

namespace {

constexpr double kS = 96;

void Badge(cairo_t* cr, Rgb colour) {
    cairo_new_path(cr);
    cairo_arc(cr, kS / 2, kS / 2, kS / 2 - kInkWidth, 0, 2 * M_PI);
    FillAndInk(cr, colour, 0, kS);
    Gloss(cr, kS * 0.34, kS * 0.24, kS * 0.18, kS * 0.08, 0.35);
}

void Fill(cairo_t* cr, Rgb colour, double y0, double y1) { FillAndInk(cr, colour, y0, y1); }

// A fat arrow pointing up, tip at (cx, top).
void ArrowUp(cairo_t* cr, double cx, double top, double size, Rgb colour) {
    const double w = size * 0.55, stem = size * 0.24;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + w, top + size * 0.5);
    cairo_line_to(cr, cx + stem, top + size * 0.5);
    cairo_line_to(cr, cx + stem, top + size);
    cairo_line_to(cr, cx - stem, top + size);
    cairo_line_to(cr, cx - stem, top + size * 0.5);
    cairo_line_to(cr, cx - w, top + size * 0.5);
    cairo_close_path(cr);
    Fill(cr, colour, top, top + size);
}

// Three motion streaks ending at x, centred on y.
void SpeedLines(cairo_t* cr, double x, double y, double length) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        double l = length * (i == 0 ? 1.0 : 0.7);
        cairo_move_to(cr, x - l, y + i * 11);
        cairo_line_to(cr, x, y + i * 11);
    }
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Crate(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRectPath(cr, x, y, w, h, 5);
    Fill(cr, {0.80, 0.55, 0.28}, y, y + h);
    cairo_move_to(cr, x + 5, y + 5);
    cairo_line_to(cr, x + w - 5, y + h - 5);
    cairo_move_to(cr, x + w - 5, y + 5);
    cairo_line_to(cr, x + 5, y + h - 5);
    SetRgb(cr, Darker({0.80, 0.55, 0.28}, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A stopwatch of radius r at (cx, cy) with its hand at `hours` o'clock.
void Stopwatch(cairo_t* cr, double cx, double cy, double r, Rgb rim, double hours) {
    RoundedRectPath(cr, cx - 6, cy - r - 12, 12, 12, 3);
    Fill(cr, rim, cy - r - 12, cy - r);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Fill(cr, rim, cy - r, cy + r);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.98, 0.92);
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);
    double a = -M_PI / 2 + hours * M_PI / 6;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.4);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A mine cart, its box w wide from x, its top at y, wheels below.
void Cart(cairo_t* cr, double x, double y, double w, bool loaded) {
    const double h = w * 0.45;
    if (loaded) {
        cairo_new_path(cr);
        cairo_arc(cr, x + w * 0.35, y + 2, w * 0.2, M_PI, 2 * M_PI);
        cairo_arc(cr, x + w * 0.62, y + 2, w * 0.24, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Fill(cr, SlimeColour(0), y - w * 0.24, y + 2);
    }
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w * 0.88, y + h);
    cairo_line_to(cr, x + w * 0.12, y + h);
    cairo_close_path(cr);
    Fill(cr, {0.55, 0.58, 0.66}, y, y + h);
    for (double wx : {x + w * 0.27, x + w * 0.73}) {
        cairo_new_path(cr);
        cairo_arc(cr, wx, y + h + 2, w * 0.11, 0, 2 * M_PI);
        Fill(cr, {0.30, 0.30, 0.36}, y + h - 8, y + h + 12);
    }
}

void CoinAt(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, {1.0, 0.76, 0.18}, cy - r * 0.45, cy + r * 0.45);
}

}  // namespace

// Elevator "Total Transportation": the car under a green arrow.
void DrawIconElevatorTotal(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.42, 0.62, 0.92});
    RoundedRectPath(cr, 22, 44, 52, 34, 6);
    Fill(cr, {0.62, 0.66, 0.74}, 44, 78);
    Crate(cr, 34, 50, 28, 24);
    ArrowUp(cr, 48, 12, 30, {0.45, 0.88, 0.38});
}

// Elevator "Load": a tall stack of crates.
void DrawIconElevatorLoad(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.42, 0.62, 0.92});
    Crate(cr, 20, 50, 28, 26);
    Crate(cr, 48, 50, 28, 26);
    Crate(cr, 34, 24, 28, 26);
}

// Elevator "Movement Speed": the car with motion streaks.
void DrawIconElevatorSpeed(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.42, 0.62, 0.92});
    cairo_move_to(cr, 52, 10);
    cairo_line_to(cr, 52, 28);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRectPath(cr, 36, 28, 34, 44, 7);
    Fill(cr, {1.0, 0.80, 0.30}, 28, 72);
    RoundedRectPath(cr, 42, 36, 22, 16, 3);
    cairo_set_source_rgb(cr, 0.75, 0.90, 1.0);
    cairo_fill_preserve(cr);
    Ink(cr, 2.5);
    SpeedLines(cr, 30, 52, 16);
}

// Elevator "Loading Speed": a stopwatch over a crate.
void DrawIconElevatorLoading(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.42, 0.62, 0.92});
    Crate(cr, 18, 52, 30, 26);
    Stopwatch(cr, 58, 46, 22, {0.95, 0.45, 0.35}, 2);
}

// Storage "Loading Speed": a stopwatch by a heap.
void DrawIconStorageLoading(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.95, 0.66, 0.30});
    cairo_new_path(cr);
    cairo_arc(cr, 32, 74, 20, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Fill(cr, SlimeColour(0), 54, 74);
    Stopwatch(cr, 58, 46, 22, {0.35, 0.60, 0.95}, 4);
}

// Storage "Walking Speed": a wheel with motion streaks.
void DrawIconStorageSpeed(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.95, 0.66, 0.30});
    cairo_new_path(cr);
    cairo_arc(cr, 56, 50, 22, 0, 2 * M_PI);
    Fill(cr, {0.36, 0.36, 0.42}, 28, 72);
    cairo_arc(cr, 56, 50, 9, 0, 2 * M_PI);
    Fill(cr, {0.80, 0.82, 0.88}, 41, 59);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, 56 + std::cos(a) * 10, 50 + std::sin(a) * 10);
        cairo_line_to(cr, 56 + std::cos(a) * 20, 50 + std::sin(a) * 20);
        cairo_move_to(cr, 56 - std::cos(a) * 10, 50 - std::sin(a) * 10);
        cairo_line_to(cr, 56 - std::cos(a) * 20, 50 - std::sin(a) * 20);
    }
    SetRgb(cr, {0.80, 0.82, 0.88});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    SpeedLines(cr, 30, 50, 16);
}

// Storage "Load per Transporter": a loaded cart.
void DrawIconStorageCargo(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.95, 0.66, 0.30});
    Cart(cr, 18, 46, 60, true);
}

// Storage "Transporters": two carts, one behind the other.
void DrawIconStorageCount(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.95, 0.66, 0.30});
    Cart(cr, 36, 30, 42, false);
    Cart(cr, 16, 52, 46, false);
}

// Farm "Miners": a miner's helmet with its lamp.
void DrawIconFarmMiners(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.45, 0.80, 0.45});
    cairo_new_path(cr);
    cairo_arc(cr, 48, 60, 26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Fill(cr, {1.0, 0.82, 0.22}, 34, 60);
    RoundedRectPath(cr, 16, 58, 64, 10, 5);
    Fill(cr, {0.95, 0.70, 0.15}, 58, 68);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 44, 8, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 0.75);
    cairo_fill_preserve(cr);
    Ink(cr, 3);
}

// Farm "Worker Capacity": a sack full of slime.
void DrawIconFarmCapacity(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.45, 0.80, 0.45});
    cairo_move_to(cr, 40, 30);
    cairo_curve_to(cr, 14, 46, 16, 80, 48, 80);
    cairo_curve_to(cr, 80, 80, 82, 46, 56, 30);
    cairo_close_path(cr);
    Fill(cr, {0.82, 0.66, 0.45}, 30, 80);
    BlobPath(cr, 36, 14, 24, 20);
    Fill(cr, SlimeColour(0), 14, 34);
    cairo_move_to(cr, 38, 32);
    cairo_line_to(cr, 58, 32);
    SetRgb(cr, {0.55, 0.35, 0.18});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Farm "Mining Speed": a pickaxe.
void DrawIconFarmMining(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.45, 0.80, 0.45});
    cairo_save(cr);
    cairo_translate(cr, 48, 50);
    cairo_rotate(cr, -M_PI / 4);
    RoundedRectPath(cr, -5, -8, 10, 44, 4);
    Fill(cr, {0.75, 0.50, 0.25}, -8, 36);
    cairo_move_to(cr, -30, -8);
    cairo_curve_to(cr, -14, -24, 14, -24, 30, -8);
    cairo_curve_to(cr, 14, -16, -14, -16, -30, -8);
    cairo_close_path(cr);
    Fill(cr, {0.78, 0.80, 0.86}, -24, -8);
    cairo_restore(cr);
}

// Farm "Walking Speed": a boot with motion streaks.
void DrawIconFarmWalking(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.45, 0.80, 0.45});
    cairo_move_to(cr, 44, 24);
    cairo_line_to(cr, 62, 24);
    cairo_line_to(cr, 62, 54);
    cairo_curve_to(cr, 78, 56, 80, 64, 80, 72);
    cairo_line_to(cr, 40, 72);
    cairo_close_path(cr);
    Fill(cr, {0.62, 0.38, 0.22}, 24, 72);
    RoundedRectPath(cr, 38, 70, 44, 8, 3);
    Fill(cr, {0.30, 0.22, 0.18}, 70, 78);
    SpeedLines(cr, 34, 48, 16);
}

// Farm "Total Extraction": a stack of coins under a green arrow.
void DrawIconFarmTotal(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kS, h / kS);
    Badge(cr, {0.45, 0.80, 0.45});
    for (int i = 0; i < 4; ++i) CoinAt(cr, 40, 74 - i * 9, 20);
    CoinAt(cr, 66, 74, 16);
    ArrowUp(cr, 66, 16, 34, {0.30, 0.75, 0.95});
}

// The per-second badge of a row: a little clock.
void DrawIconPerSecond(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 40, h / 40);
    cairo_new_path(cr);
    cairo_arc(cr, 20, 20, 16, 0, 2 * M_PI);
    SetRgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Ink(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 20, 10);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 27, 24);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace slime::art

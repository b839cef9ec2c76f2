/*
 * Draws the worker figure from back to front, each part painted over the ones before it, with
 * positions mostly taken as fractions of w and h. The pose changes only a few inputs: the spread
 * of the feet, a small forward shift of the upper body, and the place and angle of the hand and
 * pick. Legs and arm share one stroking helper, and the pickaxe is drawn in its own rotated space
 * centred on the hand.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/farm_art.h"
#include "render/art/kit.h"

namespace slime::art {

namespace {

constexpr Rgb kSkin{1.00, 0.82, 0.66};
constexpr Rgb kOveralls{0.27, 0.50, 0.90};
constexpr Rgb kShirt{0.95, 0.45, 0.35};
constexpr Rgb kHelmet{1.00, 0.80, 0.15};
constexpr Rgb kBoot{0.38, 0.25, 0.18};
constexpr Rgb kSack{0.82, 0.67, 0.45};

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetRgb(cr, kInk);
    // The same line is stroked twice: first in ink 5 units wider, then in colour on top, which
    // leaves a 2.5 unit outline on both sides and round the caps.
    cairo_set_line_width(cr, width + 2 * 2.5);
    cairo_stroke_preserve(cr);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Moves the origin to the hand at (hx, hy), so the pick is laid out along +x and the angle swings
// it about the grip. The handle starts 0.15 of the length behind the hand. With y growing
// downwards, a negative angle tips the head upwards.
void Pickaxe(cairo_t* cr, double hx, double hy, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, angle);
    // Handle from the hand outwards along +x, head across its end.
    RoundedRectPath(cr, -length * 0.15, -2.2, length * 1.1, 4.4, 2);
    SetRgb(cr, {0.62, 0.40, 0.22});
    cairo_fill_preserve(cr);
    Ink(cr, 2);
    cairo_move_to(cr, length * 0.92, -length * 0.45);
    cairo_curve_to(cr, length * 1.08, -length * 0.2, length * 1.08, length * 0.2, length * 0.92, length * 0.45);
    cairo_curve_to(cr, length * 1.0, length * 0.15, length * 0.98, -length * 0.15, length * 0.92, -length * 0.45);
    SetRgb(cr, {0.78, 0.80, 0.86});
    cairo_fill_preserve(cr);
    Ink(cr, 2);
    cairo_restore(cr);
}

}  // namespace

// A miner facing right: yellow helmet with a lamp, red shirt, blue overalls,
// a sack on the back and a pickaxe. Poses: standing with the pick on the
// shoulder, mid-stride, the pick raised high, the pick brought down in front.
void DrawWorker(cairo_t* cr, double w, double h, WorkerPose pose) {
    const double cx = w * 0.48;
    const double hipY = h * 0.70, footY = h - kInkWidth - 1;
    const double torsoTop = h * 0.42;

    // Shadow.
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, w * 0.30, h * 0.035);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);

    // Legs.
    double stride = pose == WorkerPose::Walk ? w * 0.16 : w * 0.06;
    // Only the front foot takes the lean, which widens the stance forwards for the blow.
    double lean = pose == WorkerPose::Strike ? w * 0.04 : 0;
    // With w = 100, cx is 48, so walking puts the feet at x = 30 and 66, standing at 40 and 56.
    Limb(cr, cx - w * 0.06, hipY, cx - stride - w * 0.02, footY - 5, w * 0.13, kOveralls);
    Limb(cr, cx + w * 0.06, hipY, cx + stride + w * 0.02 + lean, footY - 5, w * 0.13, kOveralls);
    // These x values must match the leg ends above, or the boots come off the legs. Each boot
    // reaches 0.08 w behind its foot and 0.12 w ahead, so the toes point right.
    for (double fx : {cx - stride - w * 0.02, cx + stride + w * 0.02 + lean}) {
        RoundedRectPath(cr, fx - w * 0.08, footY - h * 0.07, w * 0.2, h * 0.07, 3);
        FillAndInk(cr, kBoot, footY - h * 0.07, footY);
    }

    // Sack on the back.
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.24, h * 0.52);
    cairo_scale(cr, w * 0.19, h * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndInk(cr, kSack, h * 0.36, h * 0.68);
    cairo_move_to(cr, cx - w * 0.30, h * 0.40);
    cairo_line_to(cr, cx - w * 0.18, h * 0.38);
    Ink(cr, 2);

    // Body: shirt, overalls with a pocket and straps.
    double bodyShift = pose == WorkerPose::Strike ? w * 0.03 : 0;
    RoundedRectPath(cr, cx - w * 0.20 + bodyShift, torsoTop, w * 0.40, hipY - torsoTop + h * 0.06, w * 0.14);
    FillAndInk(cr, kShirt, torsoTop, hipY);
    // The overalls cover the shirt's lower end: with h = 100 the shirt spans y = 42 to 76 and the
    // overalls 52 to 78, so only the top ten units of shirt show.
    RoundedRectPath(cr, cx - w * 0.18 + bodyShift, torsoTop + h * 0.10, w * 0.36, hipY - torsoTop - h * 0.02, w * 0.08);
    FillAndInk(cr, kOveralls, torsoTop, hipY + h * 0.06);
    RoundedRectPath(cr, cx - w * 0.07 + bodyShift, torsoTop + h * 0.15, w * 0.14, h * 0.07, 2);
    SetRgb(cr, Darker(kOveralls, 0.2));
    cairo_fill(cr);
    Rivet(cr, cx - w * 0.12 + bodyShift, torsoTop + h * 0.12, 1.8);
    Rivet(cr, cx + w * 0.12 + bodyShift, torsoTop + h * 0.12, 1.8);

    // Head.
    const double headX = cx + w * 0.04 + bodyShift * 1.5, headY = h * 0.30, headR = w * 0.20;
    cairo_arc(cr, headX, headY, headR, 0, 2 * M_PI);
    FillAndInk(cr, kSkin, headY - headR, headY + headR);
    // Eye, nose, cheek: facing right.
    cairo_arc(cr, headX + headR * 0.45, headY + headR * 0.32, headR * 0.15, 0, 2 * M_PI);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, headX + headR * 0.92, headY + headR * 0.5, headR * 0.2, 0, 2 * M_PI);
    SetRgb(cr, Darker(kSkin, 0.1));
    cairo_fill_preserve(cr);
    Ink(cr, 1.8);
    cairo_arc(cr, headX + headR * 0.15, headY + headR * 0.6, headR * 0.16, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.4, 0.4, 0.5);
    cairo_fill(cr);
    // Angles run clockwise on screen because y grows downwards, so this is the lower part of a
    // circle: a smile.
    cairo_arc(cr, headX + headR * 0.5, headY + headR * 0.62, headR * 0.22, 0.2 * M_PI, 0.8 * M_PI);
    Ink(cr, 1.6);
    // Helmet with a brim and a lamp.
    cairo_arc(cr, headX, headY - headR * 0.1, headR * 1.05, M_PI, 2 * M_PI);
    // The arc from pi to 2 pi is the upper half of the circle; closing it adds the flat lower edge
    // that the brim then covers.
    cairo_close_path(cr);
    FillAndInk(cr, kHelmet, headY - headR * 1.2, headY);
    RoundedRectPath(cr, headX - headR * 1.15, headY - headR * 0.22, headR * 2.45, headR * 0.28, 2);
    FillAndInk(cr, Darker(kHelmet, 0.1), headY - headR * 0.3, headY);
    cairo_arc(cr, headX + headR * 0.55, headY - headR * 0.65, headR * 0.28, 0, 2 * M_PI);
    SetRgb(cr, {1, 1, 0.8});
    cairo_fill_preserve(cr);
    Ink(cr, 1.8);
    Gloss(cr, headX - headR * 0.4, headY - headR * 0.75, headR * 0.25, headR * 0.14, 0.55);

    // Arm and pickaxe.
    const double shoulderX = cx + w * 0.02 + bodyShift, shoulderY = torsoTop + h * 0.05;
    double handX, handY, angle;
    switch (pose) {
        case WorkerPose::Raise:
            // About -137 degrees, so the pick points up and back behind the hand. The strike's
            // 0.35 points forward and slightly down, and the resting -1.25 points steeply up and a
            // little forward.
            handX = cx + w * 0.14, handY = h * 0.30, angle = -2.4;
            break;
        case WorkerPose::Strike:
            handX = cx + w * 0.30, handY = h * 0.56, angle = 0.35;
            break;
        case WorkerPose::Walk:
        case WorkerPose::Stand:
        // Walking, standing and any other pose value share this hold, so the hand and angle are
        // set on each path.
        default:
            handX = cx + w * 0.16, handY = h * 0.52, angle = -1.25;
            break;
    }
    double length = pose == WorkerPose::Raise ? w * 0.40 : w * 0.48;
    // The raised pick goes down before the arm, so the sleeve and hand cover its grip. In the
    // other poses it is drawn last and lies over the hand.
    if (pose == WorkerPose::Raise) Pickaxe(cr, handX, handY, angle, length);
    Limb(cr, shoulderX, shoulderY, handX, handY, w * 0.10, kShirt);
    cairo_arc(cr, handX, handY, w * 0.065, 0, 2 * M_PI);
    FillAndInk(cr, kSkin, handY - 4, handY + 4);
    if (pose != WorkerPose::Raise) Pickaxe(cr, handX, handY, angle, length);
}

}  // namespace slime::art

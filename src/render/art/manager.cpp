/*
 * Paints the manager figures, their portrait and card, the stand, and the boost and effect icons
 * on the cairo context the caller passes in. Each drawing function derives its positions from w
 * and h, builds a path, then fills or strokes it. Later shapes cover earlier ones, so the order of
 * the calls is the layering. The grade picks the colours through LookOf, and Head is shared by the
 * full figure and the portrait so that both wear the same hat. Nothing is remembered between calls
 * except what stays set on the context, such as line width and source.
 */
#include <cmath>
#include <initializer_list>

#include "render/art/kit.h"
#include "render/art/manager_art.h"

namespace slime::art {

namespace {

constexpr Rgb kSkin{1.00, 0.82, 0.66};
constexpr Rgb kShirt{0.97, 0.96, 0.93};
constexpr Rgb kTrousers{0.25, 0.22, 0.30};
constexpr Rgb kGold{1.00, 0.80, 0.20};

// Colours that vary with the grade; skin, shirt and trousers are constants shared by all grades.
struct GradeLook {
    Rgb suit, tie, hat;
};
// A grade outside 0..3 gets plain grey instead of failing. DrawManager turns negative grades away
// before asking, but the portrait and the card do not, so there -1 comes out grey.
GradeLook LookOf(int grade) {
    switch (grade) {
        case 0: return {{0.40, 0.72, 0.32}, {0.95, 0.45, 0.30}, {0.40, 0.72, 0.32}};   // green vest, cap
        case 1: return {{0.28, 0.52, 0.90}, {0.95, 0.80, 0.25}, {0.28, 0.52, 0.90}};   // blue suit
        case 2: return {{0.45, 0.28, 0.65}, kGold, {0.20, 0.16, 0.26}};                // purple, top hat
        case 3: return {{0.92, 0.38, 0.62}, kGold, kGold};                              // pink, crown
        default: return {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}};
    }
}

// Adds an ellipse to the path without painting it; the caller fills or strokes. The scale is
// undone before returning, and cairo keeps the points already placed, so a later outline has an
// even width instead of being stretched with the ellipse. The new sub-path stops cairo from
// joining the arc to an earlier point with a line. Both radii must be non-zero, since a zero scale
// puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The head with its hat, centred at (cx, cy) with radius r.
void Head(cairo_t* cr, double cx, double cy, double r, int grade) {
    GradeLook look = LookOf(grade);
    Ellipse(cr, cx, cy, r, r * 1.02);
    FillAndInk(cr, kSkin, cy - r, cy + r);
    // Hair at the sides, eyes and a confident smile.
    Eyes(cr, cx, cy + r * 0.02, r * 0.16, r * 0.62, 0.0);
    Smile(cr, cx, cy + r * 0.28, r * 0.34, r * 0.11);
    Gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.14, 0.35);
    // The hat is painted after the face because it has to cover the top of the head. A grade
    // without a case leaves the head bare.
    switch (grade) {
        case 0: {  // a cap with a peak
            cairo_move_to(cr, cx - r * 0.95, cy - r * 0.3);
            // The control points lie 1.35 r above the centre, but the curve itself peaks at 0.25 *
            // 0.3 + 0.75 * 1.35, about 1.09 r, just clear of the head's top at 1.02 r.
            cairo_curve_to(cr, cx - r * 0.9, cy - r * 1.35, cx + r * 0.9, cy - r * 1.35, cx + r * 0.95, cy - r * 0.3);
            cairo_close_path(cr);
            FillAndInk(cr, look.hat, cy - r * 1.3, cy - r * 0.3);
            RoundedRectPath(cr, cx + r * 0.3, cy - r * 0.45, r * 1.0, r * 0.28, r * 0.12);
            FillAndInk(cr, Darker(look.hat, 0.2), cy - r * 0.45, cy - r * 0.17);
            break;
        }
        case 1: {  // neat side-parted hair
            cairo_move_to(cr, cx - r * 0.98, cy - r * 0.15);
            cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.25, cx + r * 1.0, cy - r * 1.25, cx + r * 0.98, cy - r * 0.15);
            // The way back from right to left forms the hairline. Its control points are uneven,
            // 0.75 r high on the right and 0.55 r on the left, which makes the fringe sweep to one
            // side.
            cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.75, cx - r * 0.2, cy - r * 0.55, cx - r * 0.98, cy - r * 0.15);
            cairo_close_path(cr);
            FillAndInk(cr, {0.45, 0.30, 0.20}, cy - r * 1.2, cy);
            break;
        }
        case 2: {  // a top hat
            RoundedRectPath(cr, cx - r * 1.15, cy - r * 0.95, r * 2.3, r * 0.32, r * 0.14);
            FillAndInk(cr, look.hat, cy - r * 0.95, cy - r * 0.63);
            // The tube ends 0.9 r above the centre while the brim starts at 0.95 r, so the two
            // overlap and leave no gap. This is the tallest hat: in a square portrait the centre
            // is at 0.5 of the side and r is 0.24, so its top lands at 0.5 - 0.48 = 0.02. A larger
            // head there would cut it off.
            RoundedRectPath(cr, cx - r * 0.72, cy - r * 2.0, r * 1.44, r * 1.1, r * 0.12);
            FillAndInk(cr, look.hat, cy - r * 2.0, cy - r * 0.9);
            // The gold band covers 1.18 r to 0.96 r above the centre, which ends just over the
            // brim's top edge.
            cairo_rectangle(cr, cx - r * 0.72, cy - r * 1.18, r * 1.44, r * 0.22);
            SetRgb(cr, kGold);
            cairo_fill(cr);
            break;
        }
        case 3: {  // a crown
            // The crown's base lies below the top of the head, so it looks worn and not balanced
            // on it. The middle spike reaches 0.72 + 1.1 = 1.82 r above the centre, lower than the
            // top hat.
            double base = cy - r * 0.72;
            cairo_move_to(cr, cx - r * 0.85, base);
            cairo_line_to(cr, cx - r * 0.95, base - r * 0.95);
            cairo_line_to(cr, cx - r * 0.45, base - r * 0.5);
            cairo_line_to(cr, cx, base - r * 1.1);
            cairo_line_to(cr, cx + r * 0.45, base - r * 0.5);
            cairo_line_to(cr, cx + r * 0.95, base - r * 0.95);
            cairo_line_to(cr, cx + r * 0.85, base);
            cairo_close_path(cr);
            FillAndInk(cr, kGold, base - r * 1.1, base);
            Ellipse(cr, cx, base - r * 0.35, r * 0.13, r * 0.13);
            SetRgb(cr, {0.90, 0.20, 0.40});
            cairo_fill(cr);
            break;
        }
        default: break;
    }
}

// Head and shoulders go into one path and are filled once. With two fills the translucent white
// would build up wherever the shapes overlapped.
void Silhouette(cairo_t* cr, double w, double h) {
    // One flat shape: head and shoulders; the seat's colour tints it grey.
    const double cx = w * 0.5;
    Ellipse(cr, cx, h * 0.27, w * 0.2, w * 0.2);
    cairo_move_to(cr, cx - w * 0.34, h * 0.95);
    cairo_curve_to(cr, cx - w * 0.36, h * 0.52, cx - w * 0.2, h * 0.47, cx, h * 0.47);
    cairo_curve_to(cr, cx + w * 0.2, h * 0.47, cx + w * 0.36, h * 0.52, cx + w * 0.34, h * 0.95);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    // Dashes of 6 with gaps of 4 mark the outline. The dash setting stays on the context, so it is
    // cleared right after the stroke; otherwise the question mark would be dashed too.
    cairo_set_dash(cr, (const double[]){6, 4}, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A question mark on the body, drawn as a hook and a dot: the seat waits for someone.
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.55);
    cairo_set_line_width(cr, w * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise here because y points down. The arc starts at the left, passes over
    // the top and stops 54 degrees past the right-hand side (2.3 pi), and the next line joins that
    // end to the stem, all in a single stroke.
    cairo_arc(cr, cx, h * 0.64, w * 0.08, M_PI, M_PI * 2.3);
    cairo_line_to(cr, cx, h * 0.76);
    cairo_stroke(cr);
    Ellipse(cr, cx, h * 0.84, w * 0.04, w * 0.04);
    cairo_fill(cr);
}

}  // namespace

// A manager facing the player, clipboard in hand: the suit, tie and hat tell
// the grade.
void DrawManager(cairo_t* cr, double w, double h, int grade) {
    // This test has to come first: a negative grade means an empty seat, while a grade above 3
    // goes on and gives a grey, bare-headed figure.
    if (grade < 0) return Silhouette(cr, w, h);
    GradeLook look = LookOf(grade);
    // The feet stop short of the bottom edge to leave room for the shoes' outline.
    const double cx = w * 0.5, footY = h - kInkWidth - 1;
    // Shadow.
    Ellipse(cr, cx, footY, w * 0.3, h * 0.03);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // Legs and shoes.
    for (double side : {-1.0, 1.0}) {
        // Each leg covers 0.02 w to 0.18 w from the centre line and its shoe 0.02 w to 0.22 w, so
        // the toes point outwards. The legs begin at 0.72 h, above the jacket's hem at 0.78 h, and
        // the jacket painted later hides their tops.
        RoundedRectPath(cr, cx + side * w * 0.1 - w * 0.08, h * 0.72, w * 0.16, footY - h * 0.72 - 3, 3);
        FillAndInk(cr, kTrousers, h * 0.72, footY);
        RoundedRectPath(cr, cx + side * w * 0.12 - w * 0.1, footY - h * 0.05, w * 0.2, h * 0.05, 3);
        FillAndInk(cr, {0.18, 0.12, 0.10}, footY - h * 0.05, footY);
    }
    // Body: jacket over a white shirt, with the tie.
    double top = h * 0.44, bottom = h * 0.78;
    RoundedRectPath(cr, cx - w * 0.3, top, w * 0.6, bottom - top, w * 0.14);
    FillAndInk(cr, look.suit, top, bottom);
    // The shirt is a triangle laid over the jacket, which reads as an open collar. The tie follows
    // it and hangs to 0.19 h below the collar, past the shirt's point at 0.16 h.
    cairo_move_to(cr, cx - w * 0.12, top + 1);
    cairo_line_to(cr, cx, top + h * 0.16);
    cairo_line_to(cr, cx + w * 0.12, top + 1);
    cairo_close_path(cr);
    SetRgb(cr, kShirt);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w * 0.04, top + 2);
    cairo_line_to(cr, cx + w * 0.04, top + 2);
    cairo_line_to(cr, cx + w * 0.05, top + h * 0.15);
    cairo_line_to(cr, cx, top + h * 0.19);
    cairo_line_to(cr, cx - w * 0.05, top + h * 0.15);
    cairo_close_path(cr);
    FillAndInk(cr, look.tie, top, top + h * 0.2);
    Gloss(cr, cx - w * 0.16, top + h * 0.06, w * 0.07, h * 0.04, 0.3);
    // The clipboard held in front, one arm around it.
    RoundedRectPath(cr, cx + w * 0.06, h * 0.55, w * 0.26, h * 0.2, 3);
    FillAndInk(cr, {0.75, 0.55, 0.35}, h * 0.55, h * 0.75);
    cairo_rectangle(cr, cx + w * 0.1, h * 0.58, w * 0.18, h * 0.15);
    SetRgb(cr, kShirt);
    cairo_fill(cr);
    SetRgb(cr, {0.6, 0.6, 0.7});
    cairo_set_line_width(cr, 1.5);
    // The three lines of writing lie at 0.62, 0.655 and 0.69 h, within the paper that runs from
    // 0.58 to 0.73 h. They gather in one path and are stroked together after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx + w * 0.12, h * (0.62 + 0.035 * i));
        cairo_line_to(cr, cx + w * 0.26, h * (0.62 + 0.035 * i));
    }
    cairo_stroke(cr);
    // The hand is centred on the clipboard's left edge and painted after it, so it seems to grip
    // the board.
    Ellipse(cr, cx + w * 0.06, h * 0.66, w * 0.07, w * 0.07);
    FillAndInk(cr, kSkin, h * 0.6, h * 0.72);
    // Head.
    Head(cr, cx, h * 0.3, w * 0.22, grade);
}

// Unlike DrawManager, this has no silhouette for a negative grade; it draws a grey suit and a bare
// head.
void DrawManagerPortrait(cairo_t* cr, double w, double h, int grade) {
    // Head and shoulders, filling the square.
    GradeLook look = LookOf(grade);
    const double cx = w * 0.5;
    // The shoulders extend to 0.68 + 0.5 = 1.18 h, so the rounded lower corners fall outside the
    // sprite and the body runs straight off its bottom edge.
    RoundedRectPath(cr, cx - w * 0.38, h * 0.68, w * 0.76, h * 0.5, w * 0.2);
    FillAndInk(cr, look.suit, h * 0.68, h);
    cairo_move_to(cr, cx - w * 0.07, h * 0.7);
    cairo_line_to(cr, cx + w * 0.07, h * 0.7);
    cairo_line_to(cr, cx, h * 0.95);
    cairo_close_path(cr);
    FillAndInk(cr, look.tie, h * 0.7, h * 0.95);
    Head(cr, cx, h * 0.5, w * 0.24, grade);
}

// A plate in a darkened suit colour with a faint white panel on top, which lightens the middle and
// leaves a darker frame. The insets are fixed, not scaled, so the card has to be more than 20
// units wide and high for the inner panel to exist.
void DrawManagerCard(cairo_t* cr, double w, double h, int grade) {
    GradeLook look = LookOf(grade);
    RoundedRectPath(cr, 3, 3, w - 6, h - 6, 18);
    FillAndInk(cr, Darker(look.suit, 0.45), 3, h - 3);
    RoundedRectPath(cr, 10, 10, w - 20, h - 20, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    Gloss(cr, w * 0.35, h * 0.18, w * 0.25, h * 0.08, 0.3);
}

// Heights follow h, but the side insets and line widths are fixed, so the rivets stay 9 units from
// each side at any width.
void DrawManagerStand(cairo_t* cr, double w, double h) {
    // A small wooden crate the manager stands on to oversee the yard.
    RoundedRectPath(cr, 3, h * 0.12, w - 6, h * 0.8, 4);
    FillAndInk(cr, {0.72, 0.50, 0.30}, h * 0.12, h * 0.92);
    SetRgb(cr, Darker({0.72, 0.50, 0.30}, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 8, h * 0.5);
    cairo_line_to(cr, w - 8, h * 0.5);
    cairo_stroke(cr);
    Rivet(cr, 9, h * 0.3, 2);
    Rivet(cr, w - 9, h * 0.3, 2);
}

void DrawBoostIconBack(cairo_t* cr, double w, double h, bool active) {
    // The smaller side sets the radius, so the disc stays round in an oblong box. Half the ink
    // width plus one unit is held back because a stroke straddles its path and would otherwise be
    // cut at the edge.
    double r = std::min(w, h) * 0.5 - kInkWidth * 0.5 - 1;
    Rgb base = active ? Rgb{1.0, 0.72, 0.18} : Rgb{0.36, 0.74, 0.95};
    Ellipse(cr, w / 2, h / 2, r, r);
    FillAndInk(cr, base, h / 2 - r, h / 2 + r);
    Ellipse(cr, w / 2, h / 2, r * 0.78, r * 0.78);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    Gloss(cr, w * 0.38, h * 0.3, r * 0.45, r * 0.22, 0.5);
}

void DrawBoostGlow(cairo_t* cr, double w, double h) {
    // A soft ring of light with rays; the seat tints it by grade.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // just the local one.
    cairo_pattern_destroy(glow);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // Eight thin triangles, 45 degrees apart. Each is 0.16 radians wide at its base and has its
    // tip at 0.49 of the size, just inside the edge.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, w / 2 + std::cos(a - 0.08) * w * 0.3, h / 2 + std::sin(a - 0.08) * h * 0.3);
        cairo_line_to(cr, w / 2 + std::cos(a) * w * 0.49, h / 2 + std::sin(a) * h * 0.49);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.08) * w * 0.3, h / 2 + std::sin(a + 0.08) * h * 0.3);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// Every icon is drawn in a 64 by 64 square that is scaled to the shorter side and centred. In a
// box of 128 by 96, s is 96, the scale 1.5 and the shift 16 to the right. Line widths set here are
// in those units too and grow with the icon. The box must not be empty, since a zero scale is an
// error in cairo.
void DrawEffectIcon(cairo_t* cr, double w, double h, EffectIcon icon) {
    const double s = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, (w - s) / 2, (h - s) / 2);
    cairo_scale(cr, s / 64, s / 64);
    switch (icon) {
        case EffectIcon::Price: {  // a price tag with a down arrow
            cairo_move_to(cr, 8, 30);
            cairo_line_to(cr, 30, 8);
            cairo_line_to(cr, 54, 8);
            cairo_line_to(cr, 54, 32);
            cairo_line_to(cr, 32, 54);
            cairo_close_path(cr);
            FillAndInk(cr, {1.0, 0.82, 0.25}, 8, 54);
            Ellipse(cr, 44, 18, 4, 4);
            SetRgb(cr, kInk);
            cairo_fill(cr);
            // Shaft and arrowhead are separate pieces of one path, so a single stroke paints both.
            cairo_move_to(cr, 30, 20);
            cairo_line_to(cr, 30, 38);
            cairo_move_to(cr, 22, 31);
            cairo_line_to(cr, 30, 40);
            cairo_line_to(cr, 38, 31);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 5);
            SetRgb(cr, {0.85, 0.2, 0.2});
            cairo_stroke(cr);
            break;
        }
        case EffectIcon::Cargo: {  // a stacked crate
            RoundedRectPath(cr, 10, 16, 44, 38, 5);
            FillAndInk(cr, {0.80, 0.58, 0.34}, 16, 54);
            cairo_move_to(cr, 10, 35);
            cairo_line_to(cr, 54, 35);
            cairo_move_to(cr, 32, 16);
            cairo_line_to(cr, 32, 54);
            Ink(cr, 3);
            // The arrow stands above the crate: its ends at 13 plus half the line width of 5 reach
            // 15.5, just short of the crate's top at 16.
            cairo_move_to(cr, 32, 4);
            cairo_line_to(cr, 24, 13);
            cairo_move_to(cr, 32, 4);
            cairo_line_to(cr, 40, 13);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetRgb(cr, {0.3, 0.8, 0.3});
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        }
        case EffectIcon::Loading: {  // a lightning bolt
            cairo_move_to(cr, 36, 4);
            cairo_line_to(cr, 14, 36);
            cairo_line_to(cr, 30, 36);
            cairo_line_to(cr, 24, 60);
            cairo_line_to(cr, 50, 24);
            cairo_line_to(cr, 34, 24);
            cairo_close_path(cr);
            FillAndInk(cr, {1.0, 0.85, 0.2}, 4, 60);
            break;
        }
        case EffectIcon::Walk: {  // a winged boot
            cairo_move_to(cr, 20, 10);
            cairo_line_to(cr, 36, 10);
            cairo_line_to(cr, 36, 38);
            cairo_line_to(cr, 56, 44);
            cairo_line_to(cr, 56, 54);
            cairo_line_to(cr, 18, 54);
            cairo_close_path(cr);
            FillAndInk(cr, {0.85, 0.35, 0.25}, 10, 54);
            // The wing is painted after the boot and starts at the boot's back edge, so it
            // overlaps the outline and looks attached.
            cairo_move_to(cr, 20, 20);
            cairo_curve_to(cr, 8, 14, 4, 22, 6, 26);
            cairo_curve_to(cr, 10, 26, 14, 28, 20, 30);
            cairo_close_path(cr);
            FillAndInk(cr, {0.95, 0.95, 1.0}, 14, 30);
            break;
        }
        case EffectIcon::Mining: {  // a pickaxe
            // The handle is stroked twice along the same path, first 11 wide in ink and then 6
            // wide in wood, leaving a rim of 2.5 on each side. The first stroke must preserve the
            // path for the second. The head comes last and covers the handle's upper end.
            cairo_move_to(cr, 14, 54);
            cairo_line_to(cr, 44, 20);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetRgb(cr, kInk);
            cairo_set_line_width(cr, 11);
            cairo_stroke_preserve(cr);
            SetRgb(cr, {0.65, 0.42, 0.22});
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_move_to(cr, 22, 12);
            cairo_curve_to(cr, 38, 4, 52, 10, 58, 28);
            cairo_curve_to(cr, 50, 20, 40, 16, 22, 12);
            cairo_close_path(cr);
            FillAndInk(cr, {0.80, 0.83, 0.90}, 6, 28);
            break;
        }
        case EffectIcon::Move: {  // up and down arrows
            // One outline serves both arrows: subtracting dir * 16 always steps from the tip back
            // towards the tail. The up arrow has its tip at 6 and the base of its head at 22; the
            // down arrow has 58 and 42.
            for (double dir : {-1.0, 1.0}) {
                double x = dir < 0 ? 22 : 42;
                double tip = dir < 0 ? 6 : 58, tail = dir < 0 ? 46 : 18;
                cairo_move_to(cr, x, tip);
                cairo_line_to(cr, x - 12, tip - dir * 16);
                cairo_line_to(cr, x - 5, tip - dir * 16);
                cairo_line_to(cr, x - 5, tail);
                cairo_line_to(cr, x + 5, tail);
                cairo_line_to(cr, x + 5, tip - dir * 16);
                cairo_line_to(cr, x + 12, tip - dir * 16);
                cairo_close_path(cr);
                FillAndInk(cr, dir < 0 ? Rgb{0.4, 0.85, 0.4} : Rgb{0.4, 0.7, 1.0}, 4, 60);
            }
            break;
        }
    }
    // Undoes the 64-unit scale and also the round line caps, so neither leaks into the caller's
    // drawing.
    cairo_restore(cr);
}

}  // namespace slime::art

/*
 * Draws charts one below another on a single cairo image and saves it as PNG. Each chart first
 * finds the range of its finite points, then rounds that range to its tick steps, and only then
 * fixes the mapping from data to pixels that the grid, lines and markers share. Later drawing
 * covers earlier drawing, so the grid comes first and the legend last. On a log axis the y values
 * are already exponents, so they are placed linearly and only their labels are turned back into
 * amounts.
 */
#include "sim/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <cairo.h>

#include "game/core/numbers/big_integer.h"
#include "game/core/numbers/math_vuruz_izad.h"

namespace slime::sim {

namespace {

struct Rgb {
    double r, g, b;
};
// Series take these in order and start again at the first after the sixth.
constexpr Rgb kPalette[] = {{0.12, 0.47, 0.71}, {0.89, 0.35, 0.05}, {0.17, 0.63, 0.17},
                            {0.75, 0.15, 0.16}, {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}};

// A step of 1, 2 or 5 times a power of ten that gives about `ticks` ticks.
double NiceStep(double span, int ticks) {
    // An empty range would put zero into log10, so it gets a step of 1.
    if (span <= 0) return 1;
    double raw = span / ticks;
    double p = std::pow(10, std::floor(std::log10(raw)));
    // A span of 23 with 8 ticks gives raw 2.875 and p 1, so 5 is the first step large enough.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

std::string Plain(double v) {
    char buf[32];
    // Ticks come from repeated addition, so a value a hair off a whole number is still printed as
    // whole.
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Decade(int exponent) {
    // An exponent of -3 puts two zeros before the 1, giving 0.001.
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + "1";
    BigInteger v = 1;
    for (int i = 0; i < exponent; ++i) v *= 10;
    return MathVuruzIzad::ReturnProcessedNumber(v);
}

// The alignments are fractions of the text's size: alignX 0 starts the text at x, 0.5 centres it
// and 1 ends it there. Cairo's y grows downwards and show_text draws from the baseline, so alignY
// 0 sets the text on y and 1 hangs it below.
void Text(cairo_t* cr, double x, double y, const std::string& s, double alignX, double alignY, double size,
          bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance * alignX, y + e.height * alignY);
    cairo_show_text(cr, s.c_str());
}

void DrawChart(cairo_t* cr, const Chart& chart, double top, double width, double height) {
    // The margins leave room for the title above, the tick labels and x label below, and the y
    // labels on the left. At 1200 by 520 the plot is 1060 by 390 pixels.
    const double left = 110, right = 30, plotTop = top + 60, bottom = top + height - 70;
    const double plotRight = width - right, plotW = plotRight - left, plotH = bottom - plotTop;

    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const Series& s : chart.series)
        for (auto [x, y] : s.points) {
            // Zero amounts arrive on a log axis as minus infinity and must not stretch the range.
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // The limits are still crossed when no finite point was seen; a unit range keeps the divisions
    // in px and py valid.
    if (x0 > x1) x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    x0 = std::min(x0, 0.0);
    if (chart.logY) {
        // The axis covers whole decades, at least one: values from 2.3 to 5.1 give an axis from 2
        // to 6.
        y0 = std::floor(y0), y1 = std::max(y0 + 1, std::ceil(y1));
    } else {
        y0 = std::min(y0, 0.0);
        double step = NiceStep(y1 - y0, 6);
        // Rounds the top up to a full step, so data up to 23 with step 5 ends at 25; data that is
        // all zero still gets one step of height.
        y1 = std::max(y0 + step, std::ceil(y1 / step) * step);
    }
    if (chart.xMax > 0) x1 = chart.xMax;
    if (x1 <= x0) x1 = x0 + 1;
    double xStep = NiceStep(x1 - x0, 8);
    if (chart.wholeX) xStep = std::max(1.0, std::round(xStep));
    if (chart.xStep > 0) xStep = chart.xStep;
    // The small subtraction stops rounding error from adding a step when x1 is already a multiple.
    // With a step of 24, an end of 100 becomes 120.
    x1 = std::ceil(x1 / xStep - 1e-9) * xStep;
    auto px = [&](double x) { return left + (x - x0) / (x1 - x0) * plotW; };
    auto py = [&](double y) { return bottom - (y - y0) / (y1 - y0) * plotH; };

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, width / 2, top + 28, chart.title, 0.5, 0.5, 22, true);

    // Grid and ticks.
    cairo_set_line_width(cr, 1);
    for (double x = x0; x <= x1 + 1e-9; x += xStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        // The half pixel centres a one-pixel line on a pixel row or column; on a whole coordinate
        // it would smear over two.
        cairo_move_to(cr, std::round(px(x)) + 0.5, plotTop);
        cairo_line_to(cr, std::round(px(x)) + 0.5, bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, px(x), bottom + 10, Plain(x), 0.5, 1, 15);
    }
    int decades = static_cast<int>(std::lround(y1 - y0));
    // Thins the labels to about ten: 10 decades are labelled one by one, 25 every third.
    int every = chart.logY ? std::max(1, (decades + 9) / 10) : 1;
    double yStep = chart.logY ? every : NiceStep(y1 - y0, 6);
    for (double y = y0; y <= y1 + 1e-9; y += yStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, left, std::round(py(y)) + 0.5);
        cairo_line_to(cr, plotRight, std::round(py(y)) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, left - 10, py(y), chart.logY ? Decade(static_cast<int>(std::lround(y))) : Plain(y), 1, 0.35, 15);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, left, plotTop, plotW, plotH);
    cairo_stroke(cr);

    Text(cr, left + plotW / 2, bottom + 48, chart.xLabel, 0.5, 0.5, 17);
    cairo_save(cr);
    // Moving the origin first makes the quarter turn pivot on the label's centre; the restore
    // undoes both, so the lines below use plain coordinates again.
    cairo_translate(cr, 28, plotTop + plotH / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, chart.yLabel, 0.5, 0.5, 17);
    cairo_restore(cr);

    // Lines, clipped to the plot.
    cairo_save(cr);
    cairo_rectangle(cr, left, plotTop, plotW, plotH);
    cairo_clip(cr);
    size_t colour = 0;
    for (const Series& s : chart.series) {
        Rgb c = kPalette[colour++ % std::size(kPalette)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2.5);
        bool drawing = false;
        for (auto [x, y] : s.points) {
            if (!std::isfinite(x) || !std::isfinite(y)) {
                // Breaks the line, so the next finite point starts a new piece instead of being
                // joined across the gap.
                drawing = false;
                continue;
            }
            if (drawing) cairo_line_to(cr, px(x), py(y));
            else cairo_move_to(cr, px(x), py(y));
            drawing = true;
        }
        // Stroking also clears the path, so the first marker's arc is not joined to the end of the
        // line.
        cairo_stroke(cr);
        if (s.markers)
            for (auto [x, y] : s.points) {
                if (!std::isfinite(x) || !std::isfinite(y)) continue;
                cairo_arc(cr, px(x), py(y), 4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    }
    cairo_restore(cr);

    // Legend, top left inside the plot.
    double ly = plotTop + 14, lx = left + 14, boxW = 0;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Must match the size passed to Text for the names below, or the measured box would not fit
    // them.
    cairo_set_font_size(cr, 15);
    for (const Series& s : chart.series) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.name.c_str(), &e);
        boxW = std::max(boxW, e.x_advance);
    }
    if (!chart.series.empty()) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        // The names start 42 right of lx and the box 8 left of it, so 60 extra leaves 10 after the
        // longest name.
        cairo_rectangle(cr, lx - 8, ly - 8, boxW + 60, 24.0 * chart.series.size() + 8);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Restarted so that each name gets the colour its line was drawn in.
    colour = 0;
    for (const Series& s : chart.series) {
        Rgb c = kPalette[colour++ % std::size(kPalette)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, lx, ly + 4);
        cairo_line_to(cr, lx + 32, ly + 4);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, lx + 42, ly + 4, s.name, 0, 0.35, 15);
        ly += 24;
    }
}

}  // namespace

bool WriteChartsPng(const std::string& file, const std::vector<Chart>& charts, int width, int chartHeight) {
    // With no charts the image still has the height of one, and comes out blank.
    int height = chartHeight * static_cast<int>(std::max<size_t>(1, charts.size()));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < charts.size(); ++i) DrawChart(cr, charts[i], double(i) * chartHeight, width, chartHeight);
    cairo_destroy(cr);
    // Cairo objects keep their first error and ignore later calls, so a surface that could not be
    // created also shows up here as a failed write.
    bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace slime::sim

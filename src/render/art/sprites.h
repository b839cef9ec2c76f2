#pragma once
// The generic shapes, one drawing function each: white, circle, panel,
// button, the bar and its fill (both in bar.cpp), the slime. The game's own
// art is declared in farm_art.h and manager_art.h, one file per family
// (ui_art.cpp and upgrade_icons.cpp hold several sprites each). catalog.cpp
// binds every key to its function with its native size. To add a sprite:
// write its function in its family's file (or a new one), declare it in the
// header of its family, add one line to the catalog.

#include <cairo.h>

namespace slime::art {

void DrawWhite(cairo_t* cr, double w, double h);
void DrawCircle(cairo_t* cr, double w, double h);
void DrawPanel(cairo_t* cr, double w, double h);
void DrawButton(cairo_t* cr, double w, double h);
void DrawBar(cairo_t* cr, double w, double h);
void DrawBarFill(cairo_t* cr, double w, double h);
void DrawSlime(cairo_t* cr, double w, double h);

}  // namespace slime::art

#pragma once
// One drawing function per sprite, each in its own file; catalog.cpp lists
// them with their keys and native sizes. To add a sprite: write its function
// in a new file here, declare it below, add one line to the catalog.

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

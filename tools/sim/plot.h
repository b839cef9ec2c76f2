#pragma once
// Line charts as PNG, drawn with cairo: a title, axes with ticks and units,
// one coloured line per series and a legend. A log axis takes log10 values
// and labels its decades in the game's number display (1k, 1m, ...).

#include <string>
#include <utility>
#include <vector>

namespace slime::sim {

struct Series {
    std::string name;
    std::vector<std::pair<double, double>> points;  // x, y (log10 y on a log axis)
    bool markers = false;
};

struct Chart {
    std::string title;
    std::string xLabel, yLabel;
    bool logY = false;
    std::vector<Series> series;
    double xMax = 0;      // the right end of the x axis; 0: the data's
    bool wholeX = false;  // x ticks at whole numbers only
    double xStep = 0;     // the x ticks' step; 0: a round one
};

// Charts stacked top to bottom in one picture; false when it cannot be written.
bool WriteChartsPng(const std::string& file, const std::vector<Chart>& charts, int width = 1200, int chartHeight = 520);

}  // namespace slime::sim

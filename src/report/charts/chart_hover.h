#pragma once

#include <string>

#include "report/charts/chart_layout.h"

namespace tallyer {

// The hover title at a point of a layout, as a browser shows the SVG's: the
// title of the topmost rectangle there, else of the group of the topmost
// rectangle or text there (texts measured by their estimated width). Empty
// where there is none.
std::string HoverTitle(const ChartLayout& layout, Tenths x, Tenths y);

}  // namespace tallyer

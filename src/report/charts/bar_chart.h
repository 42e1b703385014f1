#pragma once

#include "report/charts/chart_data.h"
#include "report/charts/chart_layout.h"

namespace tallyer {

// Charts laid out for both renderers. Time axes are in hours on a shared
// scale; a chart whose bars are all empty says "データなし".

// One horizontal bar per ChartBar, its label on the left.
ChartLayout BarChartLayout(const ChartData& chart);

}  // namespace tallyer

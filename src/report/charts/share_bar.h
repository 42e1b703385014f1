#pragma once

#include "report/charts/chart_data.h"
#include "report/charts/chart_layout.h"

namespace tallyer {

// The team's shares as one bar across the chart, 0% to 100%: the first bar
// of `chart`, its segments side by side, the legend below.
ChartLayout ShareBarLayout(const ChartData& chart);

}  // namespace tallyer

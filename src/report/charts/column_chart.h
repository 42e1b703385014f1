#pragma once

#include "report/charts/chart_data.h"
#include "report/charts/chart_layout.h"

namespace tallyer {

// One vertical column per ChartBar, labels under the columns, laid out as
// BarChartLayout lays out its bars.
ChartLayout ColumnChartLayout(const ChartData& chart);

}  // namespace tallyer

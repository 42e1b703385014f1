#pragma once

#include <string>

#include "report/charts/chart_data.h"

namespace tallyer {

// One vertical column per ChartBar, labels under the columns, as SVG text
// drawn as RenderBarChart draws its bars.
std::string RenderColumnChart(const ChartData& chart);

}  // namespace tallyer

#pragma once

#include <string>

#include "report/charts/chart_layout.h"

namespace tallyer {

// A chart layout as SVG text that browsers draw alike: presentation
// attributes only, an explicit font family with Japanese fonts, lengths in
// pixels with at most one decimal.
std::string ChartSvg(const ChartLayout& layout);

// "12.5" for 125 tenths, "12" for 120.
std::string Px(Tenths length);

}  // namespace tallyer

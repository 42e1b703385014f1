/*
 * Lays out one horizontal bar across the chart from the first bar of the data, scaled so that its
 * own positive minutes fill the full width. The 0%, 50% and 100% marks go under it and the legend
 * below. A chart with no bars, or with no positive minutes, gets the no-data layout.
 */
#include "report/charts/share_bar.h"

#include <algorithm>

namespace tallyer {
namespace {

constexpr Rgb kAxisTextColor{0x55, 0x55, 0x55};

}  // namespace

ChartLayout ShareBarLayout(const ChartData& chart) {
  constexpr Tenths kMargin = 80;
  constexpr Tenths kBar = 320;
  if (chart.bars.empty()) return chart::NoDataLayout(chart.caption);
  const ChartBar& bar = chart.bars.front();
  const long long minutes = chart::BarMinutes(bar);
  if (minutes <= 0) return chart::NoDataLayout(chart.caption);

  ChartLayout layout{kChartWidth, 0, chart.caption, {}, {}};
  const Tenths length = kChartWidth - 2 * kMargin;
  const Tenths top = kMargin;
  chart::OpenGroup(layout, bar.title);
  // The axis is the bar's own total, so the segments end exactly at the right margin.
  chart::AddStack(layout, chart, bar, true, kMargin, top, kBar, minutes, length);
  chart::CloseGroup(layout);
  const Tenths under = top + kBar + 160;
  chart::AddText(layout, kMargin, under, TextAnchor::kStart, kAxisTextColor, "0%");
  chart::AddText(layout, kMargin + length / 2, under, TextAnchor::kMiddle, kAxisTextColor, "50%");
  chart::AddText(layout, kMargin + length, under, TextAnchor::kEnd, kAxisTextColor, "100%");
  const Tenths legendBottom = chart::AddLegend(layout, chart, under + 320);
  layout.height = std::max(legendBottom, under + 200) + kMargin;
  return layout;
}

}  // namespace tallyer

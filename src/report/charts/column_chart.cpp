/*
 * Lays out a column chart: every bar gets an equal slot across the plot, and its segments are
 * stacked upward from the plot's bottom edge on a time axis chosen from the tallest bar. Hour
 * ticks and grid lines come first, then one hover group per column holding its stack and label,
 * then the legend. The height follows from whichever ends lower, the labels or the legend. With no
 * positive minutes in any bar it returns the no-data layout.
 */
#include <algorithm>

#include "report/charts/chart_layout.h"
#include "report/charts/column_chart.h"

namespace tallyer {

namespace {

constexpr Rgb kAxisColor{0x99, 0x99, 0x99};
constexpr Rgb kGridColor{0xdd, 0xdd, 0xdd};
constexpr Rgb kAxisTextColor{0x55, 0x55, 0x55};
constexpr Rgb kTextColor{0x22, 0x22, 0x22};

}  // namespace

ChartLayout ColumnChartLayout(const ChartData& chart) {
  constexpr Tenths kMargin = 80;
  constexpr Tenths kGap = 60;
  constexpr Tenths kPlotHeight = 2400;
  constexpr Tenths kMostLabelWidth = 1200;

  long long most = 0;
  Tenths labelWidth = 0;
  for (const ChartBar& bar : chart.bars) {
    most = std::max(most, chart::BarMinutes(bar));
    labelWidth = std::max(labelWidth, std::min(chart::TextWidth(bar.label), kMostLabelWidth));
  }
  // Past this point at least one bar exists, so the divisions by columns below are by a positive
  // count.
  if (most <= 0) return chart::NoDataLayout(chart.caption);

  const chart::TimeAxis axis = chart::ChooseTimeAxis(most);
  Tenths tickWidth = 0;
  for (int i = 0; i <= axis.intervals; ++i) {
    tickWidth = std::max(tickWidth, chart::TextWidth(chart::HoursText(axis.stepMinutes * i)));
  }
  // The plot starts to the right of the widest tick label.
  const Tenths plotLeft = kMargin + tickWidth + kGap;
  const Tenths plotRight = kChartWidth - kMargin;
  const Tenths plotTop = kMargin + 280;
  const Tenths plotBottom = plotTop + kPlotHeight;
  const Tenths plotWidth = plotRight - plotLeft;
  const auto columns = static_cast<Tenths>(chart.bars.size());
  // Multiplying before dividing lets the slots tile the plot exactly, with widths differing by at
  // most one tenth.
  const auto slotStart = [&](Tenths i) { return plotLeft + i * plotWidth / columns; };

  ChartLayout layout{kChartWidth, 0, chart.caption, {}, {}};
  chart::AddText(layout, kMargin, kMargin + 120, TextAnchor::kStart, kAxisTextColor, "時間");
  for (int i = 0; i <= axis.intervals; ++i) {
    const long long minutes = axis.stepMinutes * i;
    const Tenths y = plotBottom - chart::Scale(minutes, axis.MaxMinutes(), kPlotHeight);
    chart::AddLine(layout, plotLeft, y, plotRight, y, i == 0 ? kAxisColor : kGridColor);
    chart::AddText(layout, plotLeft - kGap, y + 40, TextAnchor::kEnd, kAxisTextColor,
                   chart::HoursText(minutes));
  }

  // Every label when they fit side by side, otherwise every few.
  const Tenths slot = std::max(plotWidth / columns, Tenths{1});
  // Example: labels 600 wide in 300-wide slots give (600+60+299)/300 = 3, so every third column is
  // labelled.
  const Tenths labelEvery = std::max(Tenths{1}, (labelWidth + kGap + slot - 1) / slot);
  for (Tenths i = 0; i < columns; ++i) {
    const ChartBar& bar = chart.bars[static_cast<std::size_t>(i)];
    const Tenths left = slotStart(i);
    const Tenths width = slotStart(i + 1) - left;
    // A sixth of the slot on each side leaves two thirds for the column.
    const Tenths inset = width / 6;
    chart::OpenGroup(layout, bar.title);
    chart::AddStack(layout, chart, bar, false, plotBottom, left + inset, width - 2 * inset,
                    axis.MaxMinutes(), kPlotHeight);
    if (i % labelEvery == 0) {
      chart::AddText(layout, left + width / 2, plotBottom + 160, TextAnchor::kMiddle, kTextColor,
                     chart::FitText(bar.label, kMostLabelWidth));
    }
    chart::CloseGroup(layout);
  }

  const Tenths legendBottom = chart::AddLegend(layout, chart, plotBottom + 320);
  layout.height = std::max(legendBottom, plotBottom + 240) + kMargin;
  return layout;
}

}  // namespace tallyer

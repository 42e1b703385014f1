/*
 * Lays out a horizontal bar chart as lines, texts, stacks and groups in a ChartLayout. A first
 * pass over the bars finds the largest minutes among bar totals, 100% marks and compared minutes,
 * and the widest label and value texts, each capped. These widths fix the time axis and the plot's
 * left and right edges. Then gridlines with hour labels are laid out, then one row per bar inside
 * a group titled by that bar, and last the legend, whose bottom sets the height.
 */
#include <algorithm>

#include "report/charts/bar_chart.h"
#include "report/charts/chart_layout.h"

namespace tallyer {

namespace {

constexpr Rgb kAxisColor{0x99, 0x99, 0x99};
constexpr Rgb kGridColor{0xdd, 0xdd, 0xdd};
constexpr Rgb kAxisTextColor{0x55, 0x55, 0x55};
constexpr Rgb kTextColor{0x22, 0x22, 0x22};
constexpr Rgb kMarkColor{0x22, 0x22, 0x22};

}  // namespace

ChartLayout BarChartLayout(const ChartData& chart) {
  // A row is 220 high. A plain bar is 160 thick and centred in its row, 30 from the top. With a
  // comparison, the main bar starts 20 down and is 130 thick, then comes a 10 gap and a 40-thick
  // grey bar: 200 of the 220.
  constexpr Tenths kMargin = 80;
  constexpr Tenths kGap = 80;
  constexpr Tenths kRow = 220;
  constexpr Tenths kBar = 160;
  constexpr Tenths kMostLabelWidth = 2000;
  constexpr Tenths kMostValueWidth = 1200;
  constexpr Tenths kComparedBarTop = 20;
  constexpr Tenths kComparedMainBar = 130;
  constexpr Tenths kComparedGap = 10;
  constexpr Tenths kComparedBar = 40;

  long long most = 0;
  Tenths labelWidth = 0;
  Tenths valueWidth = 0;
  bool compared = false;
  for (const ChartBar& bar : chart.bars) {
    // A mark beyond every bar still shows.
    most = std::max({most, chart::BarMinutes(bar), bar.markMinutes});
    if (bar.comparedMinutes) {
      compared = true;
      most = std::max(most, *bar.comparedMinutes);
    }
    labelWidth = std::max(labelWidth, std::min(chart::TextWidth(bar.label), kMostLabelWidth));
    valueWidth = std::max(valueWidth, std::min(chart::TextWidth(bar.valueText), kMostValueWidth));
  }
  // With no bars, or no positive minutes anywhere, the chart becomes the no-data layout with just
  // its caption.
  if (most <= 0) return chart::NoDataLayout(chart.caption);

  const chart::TimeAxis axis = chart::ChooseTimeAxis(most);
  // For example, a widest label of 600 puts plotLeft at 80 + 600 + 80 = 760.
  const Tenths plotLeft = kMargin + labelWidth + kGap;
  // Room on the right for the value texts and half the last tick label.
  const Tenths plotRight = kChartWidth - kMargin - std::max(valueWidth + kGap, Tenths{200});
  const Tenths plotLength = plotRight - plotLeft;
  const Tenths top = kMargin;
  const Tenths bottom = top + static_cast<Tenths>(chart.bars.size()) * kRow;

  // The height stays 0 until the legend has been placed.
  ChartLayout layout{kChartWidth, 0, chart.caption, {}, {}};
  // There are intervals + 1 ticks, from 0 up to axis.MaxMinutes(). Tick 0 is the axis line itself,
  // drawn in the darker axis colour.
  for (int i = 0; i <= axis.intervals; ++i) {
    const long long minutes = axis.stepMinutes * i;
    const Tenths x = plotLeft + chart::Scale(minutes, axis.MaxMinutes(), plotLength);
    chart::AddLine(layout, x, top, x, bottom, i == 0 ? kAxisColor : kGridColor);
    chart::AddText(layout, x, bottom + 160, TextAnchor::kMiddle, kAxisTextColor,
                   chart::HoursText(minutes));
  }
  chart::AddText(layout, plotLeft + plotLength / 2, bottom + 340, TextAnchor::kMiddle,
                 kAxisTextColor, "時間");

  Tenths y = top;
  for (const ChartBar& bar : chart.bars) {
    chart::OpenGroup(layout, bar.title);
    // With a comparison the bar gives room below it to the second period's.
    const Tenths barTop = compared ? y + kComparedBarTop : y + (kRow - kBar) / 2;
    const Tenths thickness = compared ? kComparedMainBar : kBar;
    chart::AddText(layout, plotLeft - kGap, barTop + 122, TextAnchor::kEnd, kTextColor,
                   chart::FitText(bar.label, kMostLabelWidth));
    chart::AddStack(layout, chart, bar, true, plotLeft, barTop, thickness, axis.MaxMinutes(),
                    plotLength);
    if (bar.markMinutes > 0) {
      // The 100% mark stands a little over the current period's bar only.
      const Tenths x = plotLeft + chart::Scale(bar.markMinutes, axis.MaxMinutes(), plotLength);
      chart::AddLine(layout, x, barTop - 30, x, barTop + thickness + 30, kMarkColor);
    }
    if (bar.comparedMinutes) {
      chart::AddComparedBar(layout, plotLeft, barTop + thickness + kComparedGap, kComparedBar,
                            *bar.comparedMinutes, axis.MaxMinutes(), plotLength, bar.comparedTitle);
    }
    if (!bar.valueText.empty()) {
      // The value text follows the end of the bar's own minutes, not the mark or the compared bar,
      // and starts 50 to its right.
      const Tenths end =
          plotLeft + chart::Scale(chart::BarMinutes(bar), axis.MaxMinutes(), plotLength);
      chart::AddText(layout, end + 50, barTop + 122, TextAnchor::kStart, kTextColor,
                     chart::FitText(bar.valueText, kMostValueWidth));
    }
    chart::CloseGroup(layout);
    y += kRow;
  }

  // The legend starts 480 below the plot. The chart is as tall as the lower of the legend and the
  // hour caption line (bottom + 400), plus the margin.
  const Tenths legendBottom = chart::AddLegend(layout, chart, bottom + 480);
  layout.height = std::max(legendBottom, bottom + 400) + kMargin;
  return layout;
}

}  // namespace tallyer

/*
 * Checks the percentage text for a share of team time and the single bar that lays the team's
 * shares side by side across the chart.
 */
#include "report/charts/share_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "report/charts/summary_charts.h"

namespace tallyer {
namespace {

TEST(ShareText, GivesOneDecimalRoundedHalfUpAndADashWithoutTime) {
  const struct {
    long long minutes, team;
    const char* text;
  } cases[] = {{1, 3, "33.3%"},  {2, 3, "66.7%"}, {1, 2000, "0.1%"}, {1, 2001, "0.0%"},
               {7, 7, "100.0%"}, {0, 9, "0.0%"},  {0, 0, "—"}};
  // Rounding is half up: 1 of 2000 is exactly 0.05% and shows 0.1%, while 1 of 2001 falls just
  // under and shows 0.0%; no team time at all gives a dash.
  for (const auto& c : cases) EXPECT_EQ(ShareText(c.minutes, c.team), c.text) << c.minutes;
}

// Twelve contents worth 1 … 12 hours: the ten largest and その他 fill one bar
// from edge to edge, each segment as long as its share.
TEST(ShareBarLayout, FillsTheWidthWithTheTenLargestAndTheRest) {
  TallyResult result;
  result.settings.mode = kModeContent;
  for (int i = 0; i < 12; ++i) {
    TallyRow& row = result.teamRows.emplace_back();
    row.content = std::to_string(i);
    row.figures = {1, 60LL * (i + 1)};
    result.totals.minutes += row.figures.minutes;
  }
  const ChartData chart = TeamShareChartOf(result);
  ASSERT_EQ(chart.bars.size(), 1u);
  EXPECT_EQ(chart.bars.front().segments.size(), 11u);
  EXPECT_EQ(chart.series.back().name, "その他");
  // The largest content has 12 of 1 + 2 + … + 12 = 78 hours, 15.38%, shown as 15.4%; contents 0
  // and 1, with 3 hours between them, fall into その他.
  EXPECT_EQ(chart.series.front().name, "11 15.4%");  // 12 of 78 hours

  const ChartLayout layout = ShareBarLayout(chart);
  Tenths left = -1, right = 0, widest = 0;
  int rects = 0;
  for (const ChartPiece& piece : layout.pieces) {
    const auto* rect = std::get_if<ChartRect>(&piece);
    if (rect == nullptr || rect->height != 320) continue;  // the legend's swatches
    ++rects;
    if (left < 0) left = rect->x;
    EXPECT_EQ(rect->x, right == 0 ? left : right);  // no gaps
    right = rect->x + rect->width;
    widest = std::max(widest, rect->width);
  }
  EXPECT_EQ(rects, 11);
  // The segments cover the width less 160 exactly, whatever the shares round to.
  EXPECT_EQ(right - left, kChartWidth - 160);
  // 12 of 78 hours of the bar.
  EXPECT_NEAR(static_cast<double>(widest), (kChartWidth - 160) * 12.0 / 78.0, 1.0);
}

TEST(ShareBarLayout, SaysNoDataWithoutTime) {
  TallyResult result;
  result.settings.mode = kModeColor;
  result.teamRows.emplace_back();
  // Only the piece counts are compared with the no-data layout.
  EXPECT_EQ(ShareBarLayout(TeamShareChartOf(result)).pieces.size(),
            chart::NoDataLayout("").pieces.size());
}

}  // namespace
}  // namespace tallyer

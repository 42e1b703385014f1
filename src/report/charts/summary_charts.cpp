/*
 * Builds the summary charts from a tally result by filling a StackedChartInput and passing it to
 * StackedChart. The member chart splits each member's bar by team category, the team chart splits
 * one bar by category with shares in the names, and the breakdown chart splits each period by
 * member. TeamIndex maps each member row to its team row's index, so member cells share the team's
 * categories. When a comparison exists, the member chart also gets each member's second-period
 * minutes; the layout and SVG wrappers hand the data to the bar or share-bar layouts.
 */
#include "report/charts/summary_charts.h"

#include <string_view>
#include <unordered_map>

#include "data/cp932.h"
#include "report/charts/bar_chart.h"
#include "report/charts/chart_svg.h"
#include "report/charts/share_bar.h"
#include "report/charts/stacked_chart.h"
#include "report/text/duration_text.h"
#include "report/text/type_name_text.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

Tally TallyOf(const TallyFigures& figures) { return {figures.count, figures.minutes}; }

// Where each member row lands among the team rows: by colour in modes 2 and
// 3 (a colour the type table lists twice has one team row), by content in mode 4.
class TeamIndex {
 public:
  // emplace keeps the first team row for a repeated key, so a colour listed twice maps to its
  // first row.
  explicit TeamIndex(const TallyResult& result) : content_(result.settings.mode == kModeContent) {
    if (content_) {
      byContent_.reserve(result.teamRows.size());
    } else {
      byColor_.reserve(result.teamRows.size());
    }
    for (std::size_t i = 0; i < result.teamRows.size(); ++i) {
      const TallyRow& row = result.teamRows[i];
      if (content_) {
        byContent_.emplace(row.content, i);
      } else {
        byColor_.emplace(row.color, i);
      }
    }
  }
  std::size_t Of(const TallyRow& row) const {
    if (content_) {
      const auto it = byContent_.find(row.content);
      // A row whose key no team row has gets kNone and is left out of the chart.
      return it == byContent_.end() ? kNone : it->second;
    }
    const auto it = byColor_.find(row.color);
    return it == byColor_.end() ? kNone : it->second;
  }
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

 private:
  bool content_;
  std::unordered_map<std::uint32_t, std::size_t> byColor_;
  // The keys are views, so the result's team rows must outlive this index and stay in place.
  std::unordered_map<std::string_view, std::size_t> byContent_;  // views into the team rows
};

}  // namespace

std::string CategoryName(const TallyResult& result, const TallyRow& row) {
  switch (result.settings.mode) {
    case kModeContent:
      return Cp932ToUtf8(row.content);
    case kModeType:
      return TypeNameText(row);
    default:
      // Every other mode names a category by its colour as hex text.
      return HexText(RgbOfStoredColor(row.color));
  }
}

ChartData MemberChartOf(const TallyResult& result) {
  StackedChartInput input;
  input.caption = "メンバー別の時間";
  input.durationFormat = result.settings.durationFormat;
  input.valueTexts = true;
  const bool byCategory = result.settings.mode != kModeTotal;
  if (byCategory) {
    for (const TallyRow& row : result.teamRows) {
      std::optional<Rgb> color;
      // Colour modes use the row's stored colour; content mode leaves the colour to the palette by
      // rank.
      if (result.settings.mode != kModeContent) color = RgbOfStoredColor(row.color);
      input.categories.push_back({CategoryName(result, row), color});
    }
  } else {
    // Total mode has one category holding each member's whole tally, and no legend.
    input.categories.push_back({"合計", std::nullopt});
    input.legend = false;
  }
  const TeamIndex team(result);
  for (const MemberTally& member : result.members) {
    StackedChartInput::Bar bar{
        Cp932ToUtf8(member.name), TallyOf(member.figures), {}, MemberAvailableMinutes(result)};
    if (byCategory) {
      for (const TallyRow& row : member.rows) {
        const std::size_t i = team.Of(row);
        if (i != TeamIndex::kNone && row.figures.minutes > 0) {
          bar.cells.push_back({i, TallyOf(row.figures)});
        }
      }
    } else {
      bar.cells.push_back({0, bar.total});
    }
    input.bars.push_back(std::move(bar));
  }
  ChartData chart = StackedChart(input);
  if (!result.comparison) return chart;
  // Each member's second period under its bar.
  const std::vector<MemberComparison>& compared = result.comparison->members;
  // Comparison members are paired by index with the bars, which follow result.members in order;
  // extra entries on either side are ignored.
  for (std::size_t i = 0; i < chart.bars.size() && i < compared.size(); ++i) {
    ChartBar& bar = chart.bars[i];
    const long long minutes = compared[i].figures.minutes;
    bar.comparedMinutes = minutes;
    bar.comparedTitle = bar.label + "（比較期間）：" +
                        Cp932ToUtf8(FormatDuration(minutes, result.settings.durationFormat)) +
                        "（" + std::to_string(compared[i].figures.count) + "件）";
  }
  return chart;
}

ChartLayout MemberChartLayout(const TallyResult& result) {
  return BarChartLayout(MemberChartOf(result));
}

std::string MemberChartSvg(const TallyResult& result) {
  return ChartSvg(MemberChartLayout(result));
}

std::string ShareText(long long minutes, long long teamMinutes) {
  if (teamMinutes <= 0) return "—";
  // Rounds half up to tenths of a percent: 1 of 3 minutes gives (2000 + 3) / 6 = 333, so "33.3%".
  const long long tenths = (minutes * 2000 + teamMinutes) / (2 * teamMinutes);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

ChartData TeamShareChartOf(const TallyResult& result) {
  StackedChartInput input;
  input.caption = "チームの時間の割合";
  input.durationFormat = result.settings.durationFormat;
  // Total mode has no categories, so this returns an empty chart, which ShareBarLayout shows as no
  // data.
  if (result.settings.mode == kModeTotal) return StackedChart(input);
  StackedChartInput::Bar bar{"チーム", TallyOf(result.totals), {}};
  for (std::size_t i = 0; i < result.teamRows.size(); ++i) {
    const TallyRow& row = result.teamRows[i];
    std::optional<Rgb> color;
    if (result.settings.mode != kModeContent) color = RgbOfStoredColor(row.color);
    input.categories.push_back(
        {CategoryName(result, row) + " " + ShareText(row.figures.minutes, result.totals.minutes),
         color});
    // Categories keep every team row so their indexes match; only rows with minutes become cells.
    if (row.figures.minutes > 0) bar.cells.push_back({i, TallyOf(row.figures)});
  }
  input.bars.push_back(std::move(bar));
  return StackedChart(input);
}

ChartLayout TeamShareLayout(const TallyResult& result) {
  return ShareBarLayout(TeamShareChartOf(result));
}

ChartData BreakdownChartOf(const TallyResult& result) {
  StackedChartInput input;
  input.durationFormat = result.settings.durationFormat;
  // Without a breakdown this returns an empty chart with no caption.
  if (!result.breakdown) return StackedChart(input);
  const PeriodBreakdown& breakdown = *result.breakdown;
  input.caption = "期間別の時間";
  for (const MemberTally& member : result.members) {
    input.categories.push_back({Cp932ToUtf8(member.name), std::nullopt});
  }
  for (std::size_t u = 0; u < breakdown.periods.size(); ++u) {
    StackedChartInput::Bar bar;
    bar.label = breakdown.periods[u].label;
    if (u < breakdown.totals.size()) bar.total = TallyOf(breakdown.totals[u]);
    // memberCells is indexed by member, then period; a period beyond a member's list counts as
    // nothing.
    for (std::size_t m = 0; m < breakdown.memberCells.size(); ++m) {
      const std::vector<TallyFigures>& cells = breakdown.memberCells[m];
      if (u < cells.size() && cells[u].minutes > 0) bar.cells.push_back({m, TallyOf(cells[u])});
    }
    input.bars.push_back(std::move(bar));
  }
  return StackedChart(input);
}

}  // namespace tallyer

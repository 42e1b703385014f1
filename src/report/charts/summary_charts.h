#pragma once

#include <string>

#include "report/charts/chart_data.h"
#include "report/charts/chart_layout.h"
#include "tally/tally_result.h"

namespace tallyer {

// The charts of a result, as the summary page and the window show them.

// One bar per member on a shared scale; in modes 2 to 4 stacked by the ten
// categories with the most team minutes, the rest as その他; with capacity
// each bar has its 100% mark at the member's available time.
ChartData MemberChartOf(const TallyResult& result);
ChartLayout MemberChartLayout(const TallyResult& result);
std::string MemberChartSvg(const TallyResult& result);

// The team's time per unit of the breakdown, stacked by the ten members with
// the most minutes; no bars without a breakdown.
ChartData BreakdownChartOf(const TallyResult& result);

// The team's time by category, as one bar stacked by the ten categories with
// the most minutes, the rest as その他, each named with its share; no bar
// outside modes 2 to 4.
ChartData TeamShareChartOf(const TallyResult& result);
ChartLayout TeamShareLayout(const TallyResult& result);

// "63.6%": a share of the team's minutes to one decimal, rounded half up;
// "—" when the team has none.
std::string ShareText(long long minutes, long long teamMinutes);

// The name of a row's category as the reader sees it (UTF-8): "#rrggbb" in
// mode 2, the type name (TypeNameText) in mode 3, the content in mode 4.
std::string CategoryName(const TallyResult& result, const TallyRow& row);

}  // namespace tallyer

/*
 * Checks the summary page model, its charts and the period breakdown built from a finished
 * TallyResult. TypeResult hand-builds a type-mode result of two members, three team rows and
 * totals. SummaryPageOf turns it into formatted text figures, category labels and tables, and
 * MemberChartOf and BreakdownChartOf into stacked bars with series. The last test checks that a
 * large content-mode result keeps only the ten heaviest contents plus "その他".
 */
#include "report/formats/summary_page_formatter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/cp932.h"
#include "report/charts/summary_charts.h"

namespace tallyer {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The figures are {count, minutes}. The type name goes through Utf8ToCp932, and the content is
// left empty.
TallyRow ColorRow(std::uint32_t color, const char* type, long long count, long long minutes) {
  return TallyRow{color, Utf8ToCp932(type), {}, {count, minutes}};
}

// Mode 3: 会議 is red, 外出 blue; green has no type name.
TallyResult TypeResult() {
  TallyResult result;
  result.settings.mode = kModeType;
  result.settings.firstDate = DateTime::FromParts(2025, 1, 1);
  result.settings.lastDate = DateTime::FromParts(2025, 1, 31, 23, 59);
  result.groupName = Utf8ToCp932("営業部");
  result.generatedAt = DateTime::FromParts(2025, 1, 31, 9, 5);
  // Each member has an id, a CP932 display name, totals {count, minutes} and rows. Tanaka has 3
  // items in 150 minutes, Suzuki 1 in 31.
  result.members = {
      {"tanaka",
       Utf8ToCp932("田中 一郎"),
       {3, 150},
       {ColorRow(0x0000FF, "会議", 2, 120), ColorRow(0xFF0000, "外出", 0, 0),
        ColorRow(0x00FF00, "", 1, 30)}},
      {"suzuki",
       Utf8ToCp932("鈴木 花子"),
       {1, 31},
       {ColorRow(0x0000FF, "会議", 0, 0), ColorRow(0xFF0000, "外出", 1, 31)}},
  };
  // The totals are the sum of both members: 3 + 1 items and 150 + 31 = 181 minutes, shown as
  // "3時間01分".
  result.totals = {4, 181};
  result.teamRows = {ColorRow(0x0000FF, "会議", 2, 120), ColorRow(0xFF0000, "外出", 1, 31),
                     ColorRow(0x00FF00, "", 1, 30)};
  return result;
}

TEST(SummaryPageOf, SaysWhatRanWhenAndTheKeyFigures) {
  const SummaryPage page = SummaryPageOf(TypeResult());
  EXPECT_EQ(page.group, "営業部");
  // Both dates carry their weekday, and the last date's time is dropped.
  EXPECT_EQ(page.period, "2025年1月1日(水) ～ 2025年1月31日(金)");
  EXPECT_EQ(page.made, "Tallyer 2.0.0 · 2025年1月31日(金) 9:05 作成");
  EXPECT_THAT(page.figures,
              ElementsAre(std::pair<std::string, std::string>{"合計時間", "3時間01分"},
                          std::pair<std::string, std::string>{"メンバー数", "2人"},
                          std::pair<std::string, std::string>{"予定件数", "4件"},
                          // 181 / 2 = 90.5, rounded half up
                          std::pair<std::string, std::string>{"1人あたり平均", "1時間31分"}));
}

TEST(SummaryPageOf, AveragesNothingWithoutMembers) {
  TallyResult result;
  result.settings.durationFormat = 1;
  const SummaryPage page = SummaryPageOf(result);
  // Format 1 writes zero as "0:00", and with no members the average is "—".
  EXPECT_EQ(page.figures[0].second, "0:00");
  EXPECT_EQ(page.figures[3].second, "—");
  EXPECT_THAT(page.memberChartSvg, HasSubstr("データなし"));
}

TEST(SummaryPageOf, NamesTypesByNameOrColourOnTheirColour) {
  const SummaryPage page = SummaryPageOf(TypeResult());
  EXPECT_EQ(page.categoryHeading, "タイプ");
  ASSERT_EQ(page.members[0].rows.size(), 3u);
  EXPECT_EQ(page.members[0].rows[0].category.text, "会議");
  // The stored value 0x0000FF reads as red, since the low byte is red.
  EXPECT_EQ(page.members[0].rows[0].category.color, (Rgb{0xFF, 0, 0}));
  // A type without a name is labelled with its colour in #rrggbb form.
  EXPECT_EQ(page.members[0].rows[2].category.text, "名前のない色 #00ff00");
  EXPECT_EQ(page.members[0].rows[2].duration, "0時間30分");
  ASSERT_TRUE(page.team);
  EXPECT_EQ(page.team->rows.size(), 3u);
  EXPECT_EQ(page.totalDuration, "3時間01分");
}

TEST(MemberChartOf, StacksEachMemberByTheTeamsLargestCategories) {
  const ChartData chart = MemberChartOf(TypeResult());
  std::vector<std::string> names;
  for (const ChartSeries& s : chart.series) names.push_back(s.name);
  // The series follow team minutes, 会議 120, 外出 31 and unnamed 30, and then "その他".
  EXPECT_THAT(names, ElementsAre("会議", "外出", "名前のない色 #00ff00", "その他"));
  EXPECT_EQ(chart.series[1].color, (Rgb{0, 0, 0xFF}));
  ASSERT_EQ(chart.bars.size(), 2u);
  // A bar title is name, then duration, then count in full-width parentheses.
  EXPECT_EQ(chart.bars[0].title, "田中 一郎：2時間30分（3件）");
  EXPECT_EQ(chart.bars[1].segments[1].minutes, 31);
  EXPECT_EQ(chart.bars[1].segments[1].title, "鈴木 花子／外出：0時間31分（1件）");
}

TEST(MemberChartOf, DrawsOneSegmentABarInModeOne) {
  TallyResult result;
  result.members = {{"tanaka", "tanaka", {3, 90}, {}}};
  result.totals = {3, 90};
  const ChartData chart = MemberChartOf(result);
  EXPECT_FALSE(chart.legend);
  ASSERT_EQ(chart.bars.size(), 1u);
  ASSERT_EQ(chart.bars[0].segments.size(), 1u);
  EXPECT_EQ(chart.bars[0].segments[0].minutes, 90);
  EXPECT_EQ(chart.bars[0].valueText, "1時間30分");
}

TEST(BreakdownChartOf, StacksEachUnitByMember) {
  TallyResult result = TypeResult();
  PeriodBreakdown breakdown;
  breakdown.unit = PeriodUnit::kMonth;
  breakdown.periods = {{"2025-01", {}, {}}, {"2025-02", {}, {}}};
  // memberCells is indexed by member, then period. In the chart each period becomes a bar and each
  // member a segment, so bars[1].segments[1] is Suzuki's 31 minutes.
  breakdown.memberCells = {{{3, 150}, {0, 0}}, {{0, 0}, {1, 31}}};
  breakdown.totals = {{3, 150}, {1, 31}};
  result.breakdown = breakdown;
  const ChartData chart = BreakdownChartOf(result);
  ASSERT_EQ(chart.bars.size(), 2u);
  EXPECT_EQ(chart.series[0].name, "田中 一郎");
  EXPECT_EQ(chart.series[1].name, "鈴木 花子");
  EXPECT_EQ(chart.bars[1].title, "2025-02：0時間31分（1件）");
  EXPECT_EQ(chart.bars[1].segments[1].minutes, 31);

  const SummaryPage page = SummaryPageOf(result);
  ASSERT_TRUE(page.breakdown);
  EXPECT_EQ(page.breakdown->heading, "月別");
  EXPECT_THAT(page.breakdown->table.unitLabels, ElementsAre("2025-01", "2025-02"));
  EXPECT_THAT(page.breakdown->table.members[1].cells, ElementsAre("0時間00分", "0時間31分"));
  // The breakdown total is 150 + 31 = 181 minutes.
  EXPECT_EQ(page.breakdown->table.totals.total, "3時間01分");
}

// Each member has contents of its own: the chart's work grows with the rows,
// not with members times contents (400,000 rows here, not 160 million cells).
TEST(MemberChartOf, StaysLinearWhenEveryMemberHasContentsOfItsOwn) {
  TallyResult result;
  result.settings.mode = kModeContent;
  for (int m = 0; m < 1000; ++m) {
    // 1000 members with 400 contents each give 400,000 rows, and every content is unique to its
    // member.
    MemberTally member{"k", std::to_string(m), {400, 400}, {}};
    for (int c = 0; c < 400; ++c) {
      TallyRow row;
      row.content = std::to_string(m);
      row.content += '-';
      row.content += std::to_string(c);
      // Only member 7's first ten contents weigh 101 minutes, and every other row weighs 1.
      row.figures = {1, 1 + (m == 7 && c < 10 ? 100 : 0)};
      member.rows.push_back(row);
      result.teamRows.push_back(row);
    }
    result.members.push_back(std::move(member));
  }
  const ChartData chart = MemberChartOf(result);
  // Eleven series: member 7's ten heavy contents, then "その他".
  ASSERT_EQ(chart.series.size(), 11u);
  EXPECT_EQ(chart.series[0].name, "7-0");
  EXPECT_EQ(chart.bars[7].segments[0].minutes, 101);
  // Member 0 has none of the chosen contents, so all 400 of its minutes land in the last segment.
  EXPECT_EQ(chart.bars[0].segments.back().minutes, 400);  // all その他
}

}  // namespace
}  // namespace tallyer

/*
 * Checks CompareWith, which lays a second period's tally over the current period's row keys, and
 * MergedUnreadMonths, which joins two periods' lists of unread month ranges. Small builders make
 * TallyRow and TallyResult values by hand. The result builder derives each member's figures and
 * the totals from the rows, and takes team rows as given. The comparison tests read rows back as
 * lists of colours or minutes, so a whole order is checked at once.
 */
#include "tally/period_comparison.h"

#include <gtest/gtest.h>

#include "tally/unread_months.h"

namespace tallyer {
namespace {

// Each row carries a single key, a colour or a content, with count and minutes in that order.
TallyRow Colour(std::uint32_t color, long long count, long long minutes) {
  TallyRow row;
  row.color = color;
  row.figures = {count, minutes};
  return row;
}

TallyRow Content(const char* content, long long count, long long minutes) {
  TallyRow row;
  row.content = content;
  row.figures = {count, minutes};
  return row;
}

// A member's figures are the sums of its rows, and the totals are the sums of the members. The
// rows passed in therefore fix every figure, while team rows are stored as given and add to no
// total.
TallyResult Result(int mode, std::vector<std::vector<TallyRow>> memberRows,
                   std::vector<TallyRow> teamRows) {
  TallyResult result;
  result.settings.mode = mode;
  for (auto& rows : memberRows) {
    MemberTally& member = result.members.emplace_back();
    for (const TallyRow& row : rows) {
      member.figures.count += row.figures.count;
      member.figures.minutes += row.figures.minutes;
    }
    member.rows = std::move(rows);
    result.totals.count += member.figures.count;
    result.totals.minutes += member.figures.minutes;
  }
  result.teamRows = std::move(teamRows);
  return result;
}

std::vector<std::uint32_t> Colours(const std::vector<TallyRow>& rows) {
  std::vector<std::uint32_t> colours;
  for (const TallyRow& row : rows) colours.push_back(row.color);
  return colours;
}

std::vector<long long> Minutes(const std::vector<TallyRow>& rows) {
  std::vector<long long> minutes;
  for (const TallyRow& row : rows) minutes.push_back(row.figures.minutes);
  return minutes;
}

TEST(PeriodComparison, RowsFollowTheResultsKeysThenTheSecondPeriodsOwn) {
  const TallyResult current = Result(kModeColor, {{Colour(3, 1, 30), Colour(5, 1, 50)}, {}},
                                     {Colour(3, 1, 30), Colour(5, 1, 50)});
  // The team's rows of the second period come in ascending colours; its new
  // keys come as the members' rows first show them.
  const TallyResult second = Result(
      kModeColor, {{Colour(9, 1, 90), Colour(5, 2, 20)}, {Colour(7, 1, 70), Colour(9, 1, 9)}},
      {Colour(5, 2, 20), Colour(7, 1, 70), Colour(9, 2, 99)});
  // Member 0 keeps the current keys 3 and 5 and then appends 9, which only the second period has.
  // Minutes are the second period's, so colour 3, absent there, shows 0.
  const TallyComparison c = CompareWith(current, second);
  ASSERT_EQ(c.members.size(), 2u);
  EXPECT_EQ(Colours(c.members[0].rows), (std::vector<std::uint32_t>{3, 5, 9}));
  EXPECT_EQ(Minutes(c.members[0].rows), (std::vector<long long>{0, 20, 90}));
  // 110 is the second period's 20 + 90; the current 30 and 50 play no part.
  EXPECT_EQ(c.members[0].figures.minutes, 110);
  EXPECT_EQ(Colours(c.members[1].rows), (std::vector<std::uint32_t>{7, 9}));
  // Team keys new to the second period come in the order the members' rows first show them: member
  // 0 shows 9 before member 1 shows 7. The team rows' ascending 7, 9 does not decide it.
  EXPECT_EQ(Colours(c.teamRows), (std::vector<std::uint32_t>{3, 5, 9, 7}));
  EXPECT_EQ(Minutes(c.teamRows), (std::vector<long long>{0, 20, 99, 70}));
  // 189 is the second period's total: 110 for member 0 plus 70 + 9 for member 1.
  EXPECT_EQ(c.totals.minutes, 189);
}

TEST(PeriodComparison, ContentsAreKeysAsTheyAreWritten) {
  const TallyResult current = Result(kModeContent, {{Content("会議", 1, 60)}}, {});
  const TallyResult second =
      Result(kModeContent, {{Content("ｶｲｷﾞ", 1, 15), Content("会議", 2, 90)}}, {});
  // The two spellings stay separate keys. The current key comes first and takes the second
  // period's 90 minutes, and the other spelling is appended after it.
  const TallyComparison c = CompareWith(current, second);
  ASSERT_EQ(c.members[0].rows.size(), 2u);
  EXPECT_EQ(c.members[0].rows[0].content, "会議");
  EXPECT_EQ(c.members[0].rows[0].figures.minutes, 90);
  EXPECT_EQ(c.members[0].rows[1].content, "ｶｲｷﾞ");
}

TEST(PeriodComparison, AColourListedTwiceLinesUpOccurrenceByOccurrence) {
  // The type table names red twice: the run counts its time on the first.
  const TallyResult current =
      Result(kModeType, {{Colour(0xFF, 1, 30), Colour(0x80, 0, 0), Colour(0xFF, 0, 0)}}, {});
  const TallyResult second =
      Result(kModeType, {{Colour(0xFF, 2, 90), Colour(0x80, 1, 5), Colour(0xFF, 0, 0)}}, {});
  const TallyComparison c = CompareWith(current, second);
  // The third row pairs with the second period's second 0xFF row, which holds 0, not with its
  // first, which holds 90.
  EXPECT_EQ(Minutes(c.members[0].rows), (std::vector<long long>{90, 5, 0}));
}

TEST(PeriodComparison, ModeOneHasNoRows) {
  TallyResult current = Result(kModeTotal, {{}}, {});
  TallyResult second = Result(kModeTotal, {{}}, {});
  // Total-mode figures are set directly because no rows carry them. The member's count of 4 still
  // comes from the second period.
  second.members[0].figures = second.totals = {4, 240};
  const TallyComparison c = CompareWith(current, second);
  EXPECT_TRUE(c.members[0].rows.empty());
  EXPECT_EQ(c.members[0].figures.count, 4);
  EXPECT_TRUE(c.teamRows.empty());
}

UnreadMonths Range(int fromYear, int fromMonth, int toYear, int toMonth, MonthFileState reason) {
  return {{fromYear, fromMonth}, {toYear, toMonth}, reason};
}

// Ranges that meet or overlap with the same reason become one range, and the output ascends by
// month. In the second case, May's cut range meets April's missing range and stays apart because
// the reasons differ.
TEST(MergedUnreadMonths, TwoPeriodsReadAsOne) {
  constexpr auto kMissing = MonthFileState::kMissing;
  constexpr auto kCut = MonthFileState::kCut;
  // The second period before the first, meeting it.
  EXPECT_EQ(
      MergedUnreadMonths({Range(2025, 3, 2025, 3, kMissing)}, {Range(2025, 1, 2025, 2, kMissing)}),
      (std::vector<UnreadMonths>{Range(2025, 1, 2025, 3, kMissing)}));
  // Overlapping periods name a month once.
  EXPECT_EQ(
      MergedUnreadMonths({Range(2025, 1, 2025, 4, kMissing), Range(2025, 5, 2025, 5, kCut)},
                         {Range(2025, 3, 2025, 4, kMissing), Range(2025, 5, 2025, 5, kCut),
                          Range(2025, 6, 2025, 6, kMissing)}),
      (std::vector<UnreadMonths>{Range(2025, 1, 2025, 4, kMissing), Range(2025, 5, 2025, 5, kCut),
                                 Range(2025, 6, 2025, 6, kMissing)}));
  // A year apart, reasons kept apart.
  EXPECT_EQ(
      MergedUnreadMonths({Range(2025, 2, 2025, 2, kCut)}, {Range(2024, 2, 2024, 2, kMissing)}),
      (std::vector<UnreadMonths>{Range(2024, 2, 2024, 2, kMissing),
                                 Range(2025, 2, 2025, 2, kCut)}));
  // Two empty lists give an empty list.
  EXPECT_TRUE(MergedUnreadMonths({}, {}).empty());
}

}  // namespace
}  // namespace tallyer

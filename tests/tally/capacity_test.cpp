/*
 * Checks the working calendar and the capacity figures built on it. A company calendar with
 * overlapping closed ranges, a '+' range inside one and an old line outside any walk is walked day
 * by day. Each walked day is compared with the single-day rule. A closed day is named by its
 * national holiday first, else by its first closing line. CapacityOf counts working days for the
 * period and for each breakdown unit, and CapacityOn accepts only 1 to 1440 minutes a day.
 */
#include "tally/capacity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/date_time.h"
#include "tally/tally_settings.h"
#include "tally/working_calendar.h"

namespace tallyer {
namespace {

// Turns a date into its day number, which is what calendar lines and walks use.
std::int64_t Day(int year, int month, int day) {
  return DateTime::FromParts(year, month, day).DayNumber();
}

// Overlapping closed ranges, a '+' range inside one, lines beyond the walk.
CompanyCalendar MixedCompany() {
  CompanyCalendar company;
  company.lines.push_back({Day(2024, 12, 28), Day(2025, 1, 5), false, "年末年始"});
  company.lines.push_back({Day(2025, 1, 4), Day(2025, 1, 4), true, "棚卸"});
  company.lines.push_back({Day(2025, 1, 1), Day(2025, 1, 10), false, "工事"});
  company.lines.push_back({Day(2025, 8, 11), Day(2025, 8, 15), false, ""});
  company.lines.push_back({Day(2025, 8, 12), Day(2025, 8, 13), true, ""});
  // This line lies decades before every period walked here.
  company.lines.push_back({Day(1990, 1, 1), Day(1990, 1, 2), false, "昔"});
  return company;
}

TEST(WorkingCalendarWalk, AgreesWithTheDayByDayRuleAcrossYears) {
  const WorkingCalendar calendar(MixedCompany());
  long long days = 0;
  calendar.ForEachDay(Day(2024, 12, 1), Day(2026, 1, 31), [&](const CalendarDay& day) {
    EXPECT_EQ(day.day, Day(2024, 12, 1) + days) << "in order, each once";
    EXPECT_EQ(day.working, calendar.IsWorkingDay(day.day)) << day.day;
    EXPECT_FALSE(day.closed && day.working);
    ++days;
  });
  // 427 days = 31 in December 2024 + 365 in 2025 + 31 in January 2026.
  EXPECT_EQ(days, 427);
}

TEST(WorkingCalendarWalk, NamesADayByItsHolidayElseItsFirstClosingLine) {
  const WorkingCalendar calendar(MixedCompany());
  std::vector<std::pair<std::int64_t, std::string>> closed;
  calendar.ForEachDay(Day(2025, 1, 1), Day(2025, 1, 12), [&](const CalendarDay& day) {
    if (day.closed) closed.emplace_back(day.day, std::string(day.name));
  });
  // 1 January takes the holiday name over 年末年始. 4 January is absent because the '+' line reopens
  // it. From 6 January only 工事 covers the days. The weekend of 11 and 12 January falls outside
  // every line and is not listed.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {Day(2025, 1, 1), "元日"},     {Day(2025, 1, 2), "年末年始"}, {Day(2025, 1, 3), "年末年始"},
      {Day(2025, 1, 5), "年末年始"}, {Day(2025, 1, 6), "工事"},     {Day(2025, 1, 7), "工事"},
      {Day(2025, 1, 8), "工事"},     {Day(2025, 1, 9), "工事"},     {Day(2025, 1, 10), "工事"}};
  EXPECT_EQ(closed, expected);
}

TEST(Capacity, CountsTheWorkingDaysOfThePeriodAndOfEachUnit) {
  TallySettings s;
  s.capacityMinutes = 450;
  // Times of day do not cut the first or last day.
  s.firstDate = DateTime::FromParts(2025, 1, 1, 18, 0);
  s.lastDate = DateTime::FromParts(2025, 3, 3, 6, 0);
  s.breakdownUnit = PeriodUnit::kMonth;
  const Capacity plain = CapacityOf(s, WorkingCalendar());
  // January: 23 weekdays less 元日 and 成人の日; February: 20 less 建国記念の日
  // and the 振替休日 of 天皇誕生日, a Sunday; March 3 is a Monday.
  EXPECT_EQ(plain.unitWorkingDays, (std::vector<long long>{21, 18, 1}));
  // 21 + 18 + 1 = 40 working days; at 450 minutes each, that gives 18,000 available minutes.
  EXPECT_EQ(plain.workingDays, 40);
  EXPECT_EQ(plain.AvailableMinutes(), 40 * 450);
  // Listed whatever their weekday: the Sunday 天皇誕生日 too.
  ASSERT_EQ(plain.closedDays.size(), 5u);
  EXPECT_EQ(plain.closedDays[3].day, Day(2025, 2, 23));
  EXPECT_EQ(plain.closedDays[4].name, "振替休日");

  const Capacity company = CapacityOf(s, WorkingCalendar(MixedCompany()));
  // 1/2, 1/3, 1/6–1/10 closed; the 棚卸 Saturday worked.
  EXPECT_EQ(company.unitWorkingDays, (std::vector<long long>{15, 18, 1}));
  // 15 = 21 less the seven closed weekdays (2 and 3 January, 6 to 10 January), plus the worked
  // Saturday of 4 January. 34 = 15 + 18 + 1.
  EXPECT_EQ(company.workingDays, 34);

  // With no breakdown unit, no per-unit counts are made.
  s.breakdownUnit.reset();
  EXPECT_TRUE(CapacityOf(s, WorkingCalendar()).unitWorkingDays.empty());
}

TEST(Capacity, IsOnForADayOfOneMinuteToADay) {
  TallySettings s;
  for (const auto& [minutes, on] : {std::pair{0, false}, std::pair{1, true}, std::pair{1440, true},
                                    std::pair{1441, false}, std::pair{-480, false}}) {
    // Only 1 to 1440 minutes turn capacity on. Zero, 1441 and a negative value do not.
    s.capacityMinutes = minutes;
    EXPECT_EQ(CapacityOn(s), on) << minutes;
  }
}

TEST(Capacity, APeriodOfCenturiesIsWalkedQuickly) {
  TallySettings s;
  s.capacityMinutes = 480;
  s.firstDate = DateTime::FromParts(100, 1, 1);
  s.lastDate = DateTime::FromParts(9999, 12, 31);
  s.breakdownUnit = PeriodUnit::kYear;
  // Years 100 through 9999 at yearly units give 9900 units. The total is only bounded, since the
  // test checks the walk's speed and rough size.
  const Capacity capacity = CapacityOf(s, WorkingCalendar(MixedCompany()));
  EXPECT_EQ(capacity.unitWorkingDays.size(), 9900u);
  EXPECT_GT(capacity.workingDays, 2500000);
  EXPECT_LT(capacity.workingDays, 2600000);
}

}  // namespace
}  // namespace tallyer

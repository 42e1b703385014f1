#include "tally/japanese_holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/date_time.h"
#include "scheduler_files/file_bytes.h"
#include "support/golden_files.h"
#include "tally/working_calendar.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;

std::string DateText(std::int64_t day) {
  const CalendarParts p = DateTime{static_cast<double>(day)}.Parts();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
  return text;
}

std::int64_t Day(int year, int month, int day) {
  return DateTime::FromParts(year, month, day).DayNumber();
}

// tests/golden/holidays/YYYY.txt lists each year's days off, worked out by
// hand from the rules: the substitute and in-between days of both eras, the
// one-off days and the moved days of 2019 to 2021.
TEST(JapaneseHolidays, SelectedYearsMatchTheListsWorkedOutFromTheRules) {
  int years = 0;
  for (const auto& entry : fs::directory_iterator(testing::GoldenDir() / "holidays")) {
    if (entry.path().extension() != ".txt") continue;
    const int year = std::stoi(entry.path().stem().string());
    std::string listed;
    for (const Holiday& h : JapaneseHolidays(year))
      listed += DateText(h.day) + "\t" + std::string(h.name) + "\n";
    EXPECT_EQ(listed, testing::ReadBytes(entry.path())) << year;
    ++years;
  }
  EXPECT_GE(years, 15);
}

TEST(JapaneseHolidays, NoneOutsideTheYearsOfTheRules) {
  EXPECT_TRUE(JapaneseHolidays(1947).empty());
  EXPECT_TRUE(JapaneseHolidays(2100).empty());
  EXPECT_FALSE(JapaneseHolidays(2099).empty());
}

TEST(JapaneseHolidays, EquinoxDaysOfBothFormulas) {
  struct Case {
    int year, vernal, autumnal;
  };
  // Either side of the change of formula in 1980 and the turns of 2012/2044.
  for (const Case& c : {Case{1948, 21, 23}, Case{1979, 21, 24}, Case{1980, 20, 23},
                        Case{2012, 20, 22}, Case{2044, 20, 22}, Case{2092, 19, 22}}) {
    EXPECT_EQ(VernalEquinoxDay(c.year), c.vernal) << c.year;
    EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnal) << c.year;
  }
}

TEST(WorkingCalendar, WeekendsAndHolidaysAreOffAndTheCompanyChangesEither) {
  CompanyCalendar company;
  company.lines.push_back({Day(2025, 12, 29), Day(2026, 1, 3), false, "年末年始"});
  company.lines.push_back({Day(2025, 12, 27), Day(2025, 12, 27), true, "出勤日"});
  company.lines.push_back({Day(2025, 11, 24), Day(2025, 11, 24), true, ""});
  const WorkingCalendar calendar(company);
  EXPECT_TRUE(calendar.IsWorkingDay(Day(2025, 12, 26)));   // Friday
  EXPECT_FALSE(calendar.IsWorkingDay(Day(2025, 12, 28)));  // Sunday
  EXPECT_TRUE(calendar.IsWorkingDay(Day(2025, 12, 27)));   // a working Saturday
  EXPECT_FALSE(calendar.IsWorkingDay(Day(2025, 12, 30)));  // closed Tuesday
  EXPECT_TRUE(calendar.IsWorkingDay(Day(2025, 11, 24)));   // '+' beats 振替休日
  EXPECT_FALSE(calendar.IsWorkingDay(Day(2025, 9, 23)));   // 秋分の日
  // Before the rules only the weekend counts: 1948-01-01 was a Thursday.
  EXPECT_TRUE(WorkingCalendar().IsWorkingDay(Day(1948, 1, 1)));
  EXPECT_FALSE(WorkingCalendar().IsWorkingDay(Day(2100, 1, 2)));  // Saturday
  EXPECT_TRUE(WorkingCalendar().IsWorkingDay(Day(2100, 1, 1)));   // no 元日 after the rules
}

}  // namespace
}  // namespace tallyer

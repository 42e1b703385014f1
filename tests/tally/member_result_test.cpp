/*
 * Tests how a schedule's worth in minutes is derived, and two per-member totals built on it.
 * ScheduleMinutes takes the span's time of day modulo one day and gives zero for invalid, null or
 * non-finite dates. A random test checks it against a modf-based reference. MemberMinutes adds
 * whole worths, while MemberMinutesNoOverlap counts each minute once per calendar day of the
 * period and uses only each schedule's first-day stretch. That total is checked by hand cases and
 * against a minute-flag map. MemberTotalsTest keeps its schedules in a deque, so the pointers
 * stored in a MemberResult stay valid as more are added.
 */
#include "tally/member_result.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <random>

#include "scheduler_files/archive_writer.h"
#include "support/member_sums.h"

namespace tallyer {
namespace {

using testing::At;

// Only start and end are set; ScheduleMinutes and the totals read nothing else here.
CSchedule Span(DateTime start, DateTime end) {
  CSchedule s;
  s.start = start;
  s.end = end;
  return s;
}

struct MinutesCase {
  const char* name;
  const char* start;
  const char* end;
  int minutes;
};

class ScheduleMinutesTest : public ::testing::TestWithParam<MinutesCase> {};

// Each case traces one rule. A whole day gives 0, a day and an hour give 60, and 09:00 to 09:01:59
// gives 1 because seconds are dropped. 25.5 hours before the epoch gives 90, and 08:00 to 17:45
// gives 585.
TEST_P(ScheduleMinutesTest, CountsTheSpanModuloOneDay) {
  EXPECT_EQ(ScheduleMinutes(Span(At(GetParam().start), At(GetParam().end))), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleMinutesTest,
    ::testing::Values(MinutesCase{"ninetyMinutes", "2005-06-01 09:00", "2005-06-01 10:30", 90},
                      MinutesCase{"acrossMidnight", "2005-06-01 22:00", "2005-06-02 01:00", 180},
                      MinutesCase{"wholeDay", "2005-06-01 09:00", "2005-06-02 09:00", 0},
                      MinutesCase{"dayAndAnHour", "2005-06-01 09:00", "2005-06-02 10:00", 60},
                      MinutesCase{"threeDaysAndAMinute", "2005-06-01 09:00", "2005-06-04 09:01", 1},
                      MinutesCase{"almostADay", "2005-06-01 00:00", "2005-06-01 23:59", 1439},
                      MinutesCase{"zeroLength", "2005-06-01 18:00", "2005-06-01 18:00", 0},
                      MinutesCase{"secondsDropped", "2005-06-01 09:00:00", "2005-06-01 09:01:59",
                                  1},
                      MinutesCase{"beforeTheEpoch", "1899-12-29 06:00", "1899-12-30 07:30", 90},
                      MinutesCase{"farFuture", "9999-12-30 08:00", "9999-12-30 17:45", 585}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleMinutesTest, InvalidDatesAreWorthNothing) {
  // The status decides first: an invalid or null date makes the worth 0 whatever its value.
  EXPECT_EQ(ScheduleMinutes(Span(DateTime{38000.5, DateTime::kInvalid}, At("2005-06-01 10:00"))),
            0);
  EXPECT_EQ(ScheduleMinutes(Span(At("2005-06-01 10:00"), DateTime{0.0, DateTime::kNull})), 0);
}

TEST(ScheduleMinutesTest, ValuesThatAreNoNumberAreWorthNothing) {
  // A damaged month file can hold any f64 under the valid status.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ScheduleMinutes(Span(At("2005-06-01 10:00"), DateTime{nan, DateTime::kValid})), 0);
  EXPECT_EQ(ScheduleMinutes(Span(DateTime{nan, DateTime::kValid}, At("2005-06-01 10:00"))), 0);
  EXPECT_EQ(ScheduleMinutes(Span(At("2005-06-01 10:00"), DateTime{inf, DateTime::kValid})), 0);
  EXPECT_EQ(ScheduleMinutes(Span(DateTime{inf, DateTime::kValid}, DateTime{inf, DateTime::kValid})),
            0);
}

// The worth as the reals give it, with the library's fractional part: the
// tally must agree on every finite span, huge, negative or fractional.
TEST(ScheduleMinutesTest, AgreesWithTheLibrarysFractionalPartOnAnySpan) {
  const auto reference = [](const DateTime& start, const DateTime& end) {
    // d is the span in days. modf keeps the minus sign of a negative span, so the reference can
    // come out negative.
    const double d = end.Linear() - start.Linear();
    if (!std::isfinite(d)) return 0;
    double whole = 0;
    constexpr double kHalfSecond = 1.0 / 172800.0;
    // Worked example: d = 1.0625 has fraction 0.0625, or 1.5 hours, so hours is 1. d * 24 = 25.5
    // has fraction 0.5, so minutes is 30, giving 90. Half a second is added before truncating, so
    // a value just under a whole hour or minute rounds up; the >= checks then fold 24 and 60 back
    // to 0.
    int hours = static_cast<int>((std::modf(d, &whole) + kHalfSecond) * 24);
    if (hours >= 24) hours -= 24;
    int minutes = static_cast<int>((std::modf(d * 24, &whole) + kHalfSecond) * 60);
    if (minutes >= 60) minutes -= 60;
    return hours * 60 + minutes;
  };
  // The seed is fixed, so a failing span recurs, and hexfloat prints its exact values.
  std::mt19937_64 dice(20251207);
  for (int i = 0; i < 20000; ++i) {
    // Spans of minutes, days, years and far beyond, either way round.
    const double scale = std::pow(10.0, static_cast<double>(dice() % 40) - 6);
    const double from = std::uniform_real_distribution<double>(-1e5, 3e6)(dice);
    const DateTime start{from, DateTime::kValid};
    const DateTime end{from + std::uniform_real_distribution<double>(-scale, scale)(dice),
                       DateTime::kValid};
    ASSERT_EQ(ScheduleMinutes(Span(start, end)), reference(start, end))
        << std::hexfloat << start.value << " " << end.value;
  }
}

// A member's schedules built from "start", "end" texts.
class MemberTotalsTest : public ::testing::Test {
 protected:
  // push_back on a deque never moves earlier elements, so each stored pointer stays valid.
  MemberResult Member(std::initializer_list<std::pair<const char*, const char*>> spans) {
    MemberResult result;
    for (const auto& [start, end] : spans) {
      storage.push_back(Span(At(start), At(end)));
      result.schedules.push_back(&storage.back());
    }
    return result;
  }
  std::deque<CSchedule> storage;
};

// 09:00 to 11:00 and 10:00 to 12:00 are worth 240 in all. Merged, they cover 09:00 to 12:00, or
// 180. MemberCount counts both schedules.
TEST_F(MemberTotalsTest, OverlapCountedOnceOnlyInTheOverlapFreeTotal) {
  const MemberResult m =
      Member({{"2005-06-01 09:00", "2005-06-01 11:00"}, {"2005-06-01 10:00", "2005-06-01 12:00"}});
  EXPECT_EQ(testing::MemberMinutes(m), 240);
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01"), At("2005-06-30")), 180);
  EXPECT_EQ(m.MemberCount(), 2);
}

TEST_F(MemberTotalsTest, OverlapFreeTotalUsesTheFirstDayStretchOnly) {
  const DateTime first = At("2005-06-01"), last = At("2005-06-30");
  // Crossing midnight: worth 180, but nothing without overlaps.
  EXPECT_EQ(testing::MemberMinutes(Member({{"2005-06-01 22:00", "2005-06-02 01:00"}})), 180);
  // The end's time of day, 01:00, is before the start's, 22:00, so the first-day stretch is empty.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(Member({{"2005-06-01 22:00", "2005-06-02 01:00"}}),
                                            first, last),
            0);
  // More than a day: only start-to-end time of day, on the first day.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(Member({{"2005-06-01 09:00", "2005-06-03 11:00"}}),
                                            first, last),
            120);
  // Seconds are ignored.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(
                Member({{"2005-06-01 09:00:40", "2005-06-01 09:10:20"}}), first, last),
            10);
}

TEST_F(MemberTotalsTest, OverlapFreeTotalAddsDaysAndMergesIntervals) {
  const MemberResult m = Member({{"2005-06-01 09:00", "2005-06-01 10:00"},
                                 {"2005-06-01 10:00", "2005-06-01 11:00"},  // adjacent
                                 {"2005-06-01 09:15", "2005-06-01 09:45"},  // inside
                                 {"2005-06-01 09:00", "2005-06-01 10:00"},  // the same again
                                 {"2005-06-02 00:00", "2005-06-02 23:59"},
                                 {"2005-06-03 12:00", "2005-06-03 12:00"}});  // zero length
  // Day one merges to 09:00 to 11:00 (120): the adjacent one joins, and the inner and repeated
  // ones add nothing. Day two adds 1439, and the zero-length one adds nothing.
  EXPECT_EQ(testing::MemberMinutes(m), 60 + 60 + 30 + 60 + 1439);
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01"), At("2005-06-03")), 120 + 1439);
  EXPECT_EQ(m.MemberCount(), 6);
}

TEST_F(MemberTotalsTest, OverlapFreeTotalCountsEveryCalendarDayOfThePeriod) {
  const MemberResult m = Member({{"2005-05-31 09:00", "2005-05-31 10:00"},
                                 {"2005-06-01 09:00", "2005-06-01 10:00"},
                                 {"2005-06-03 09:00", "2005-06-03 10:00"},
                                 {"2005-06-04 09:00", "2005-06-04 10:00"}});
  // The period covers 06-01 through 06-03 as whole days. The 06-03 schedule counts although it
  // starts after 08:00, while 05-31 and 06-04 fall outside: 60 + 60.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01 08:00"), At("2005-06-03 08:00")),
            120);
  // The first date's time of day later than the last date's: the last day is
  // still a day of the period.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01 09:00"), At("2005-06-03 08:59")),
            120);
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01 23:59"), At("2005-06-03 00:00")),
            120);
  // Days, not instants, like the period filter: one day whatever the times.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-03 10:00"), At("2005-06-03 09:00")), 60);
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-03 00:00"), At("2005-06-01 00:00")), 0);
  EXPECT_EQ(testing::MemberMinutesNoOverlap(MemberResult{}, At("2005-06-01"), At("2005-06-30")), 0);
  EXPECT_EQ(testing::MemberMinutes(MemberResult{}), 0);
}

TEST_F(MemberTotalsTest, OverlapFreeTotalIgnoresDatesThatNameNoDay) {
  const MemberResult m = Member({{"2005-06-01 09:00", "2005-06-01 10:00"}});
  // An end of 1e300 or -1e300 names no calendar day, so the period has no days and the total is 0.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(m, At("2005-06-01"), DateTime{1e300, DateTime::kValid}),
            0);
  EXPECT_EQ(
      testing::MemberMinutesNoOverlap(m, DateTime{-1e300, DateTime::kValid}, At("2005-06-01")), 0);
  storage.push_back(Span(DateTime{0.0, DateTime::kNull}, At("1899-12-30 10:00")));
  MemberResult withNull = m;
  withNull.schedules.push_back(&storage.back());
  // The schedule with a null start adds nothing, although its end falls on the period's first day.
  // Only the 06-01 hour counts.
  EXPECT_EQ(testing::MemberMinutesNoOverlap(withNull, At("1899-12-30"), At("2005-06-01")), 60);
}

// The overlap-free total with a map of 1440 minute flags per calendar day of
// the period and a scan of all the member's schedules for each day.
long long FlagMapTotal(const MemberResult& m, DateTime first, DateTime last) {
  long long total = 0;
  // The day loop runs from floor(first) to floor(last), so the times of day of the period's ends
  // do not matter.
  for (double d = std::floor(first.value); d <= std::floor(last.value); d += 1) {
    const DateTime cursor{d, DateTime::kValid};
    std::array<bool, 1440> flags{};
    const CalendarParts day = cursor.Parts();
    for (const CSchedule* s : m.schedules) {
      const CalendarParts a = s->start.Parts(), b = s->end.Parts();
      // Only schedules starting on this calendar day mark minutes. Their end's time of day bounds
      // the marks, so a span crossing midnight or ending earlier in the day marks none.
      if (a.year != day.year || a.month != day.month || a.day != day.day) continue;
      for (int i = a.hour * 60 + a.minute; i < b.hour * 60 + b.minute; ++i) flags[i] = true;
    }
    for (bool f : flags) total += f;
  }
  return total;
}

TEST_F(MemberTotalsTest, OverlapFreeTotalMatchesTheMinuteFlagMap) {
  std::mt19937 rng(5);
  const DateTime base = At("2005-06-01");
  for (int round = 0; round < 200; ++round) {
    MemberResult m;
    const int n = static_cast<int>(rng() % 15);
    // Up to 14 schedules start within six days of the base.
    for (int i = 0; i < n; ++i) {
      const double start = base.value + rng() % 6 + (rng() % 1440) / 1440.0;
      // Lengths run from 0.2 day negative to almost 1.9 days, so reversed, midnight-crossing and
      // multi-day spans all occur.
      const double end = start + (rng() % 3000) / 1440.0 - 0.2;
      storage.push_back(Span(DateTime{start, DateTime::kValid}, DateTime{end, DateTime::kValid}));
      m.schedules.push_back(&storage.back());
    }
    const DateTime first = base.PlusDays(rng() % 3 + (rng() % 1440) / 1440.0);
    // last can fall before first, which should give an empty period.
    const DateTime last = base.PlusDays(rng() % 6 + (rng() % 1440) / 1440.0);
    ASSERT_EQ(testing::MemberMinutesNoOverlap(m, first, last), FlagMapTotal(m, first, last))
        << round;
  }
}

}  // namespace
}  // namespace tallyer

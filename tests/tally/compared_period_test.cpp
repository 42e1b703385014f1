/*
 * Checks ComparedPeriodOf, which gives the period to compare with a first one. For the previous
 * and year kinds, a period of whole months moves back by its own number of months or by a year,
 * ending on the target month's last day. Any other period moves back by its length in calendar
 * days or by a year, keeping the times of day. A second period that would start before year 100 is
 * refused. For the dates kind, the request's own dates are the second period.
 */
#include "tally/compared_period.h"

#include <gtest/gtest.h>

#include "scheduler_files/archive_writer.h"

namespace tallyer {
namespace {

using testing::At;

struct PeriodCase {
  CompareKind kind;
  const char* from;
  const char* to;
  const char* secondFrom;  // nullptr: no second period
  const char* secondTo;
};

class ComparedPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ComparedPeriodTest, GivesTheSecondPeriod) {
  const PeriodCase& c = GetParam();
  // The request's dates stay default here; these kinds derive the second period from the first
  // one.
  const auto second = ComparedPeriodOf(CompareRequest{.kind = c.kind}, At(c.from), At(c.to));
  if (c.secondFrom == nullptr) {
    EXPECT_FALSE(second);
    return;
  }
  ASSERT_TRUE(second);
  EXPECT_EQ(second->first, At(c.secondFrom));
  EXPECT_EQ(second->last, At(c.secondTo));
}

constexpr auto kPrevious = CompareKind::kPrevious;
constexpr auto kYear = CompareKind::kYear;

// For example, 15 March to 14 April spans 31 calendar days, so the previous period is 12 February
// to 14 March. 2 to 31 March is 30 days but not whole months, which gives 31 January to 1 March.
// 29 February 2024 a year back becomes 28 February 2023.
INSTANTIATE_TEST_SUITE_P(
    Periods, ComparedPeriodTest,
    ::testing::Values(
        // Whole months, whatever the times of day.
        PeriodCase{kPrevious, "2025-03-01", "2025-03-31", "2025-02-01", "2025-02-28"},
        PeriodCase{kPrevious, "2025-03-01 08:00", "2025-03-31 18:30", "2025-02-01 08:00",
                   "2025-02-28 18:30"},
        PeriodCase{kPrevious, "2025-01-01", "2025-03-31", "2024-10-01", "2024-12-31"},
        PeriodCase{kPrevious, "2024-03-01", "2024-03-31", "2024-02-01", "2024-02-29"},
        PeriodCase{kPrevious, "2025-04-01", "2026-03-31", "2024-04-01", "2025-03-31"},
        PeriodCase{kYear, "2025-02-01", "2025-02-28", "2024-02-01", "2024-02-29"},
        PeriodCase{kYear, "2024-02-01", "2024-02-29", "2023-02-01", "2023-02-28"},
        PeriodCase{kYear, "2025-01-01 09:00", "2025-06-30 17:00", "2024-01-01 09:00",
                   "2024-06-30 17:00"},
        // Other periods: calendar days, times kept.
        PeriodCase{kPrevious, "2025-03-10 09:00", "2025-03-16 18:00", "2025-03-03 09:00",
                   "2025-03-09 18:00"},
        PeriodCase{kPrevious, "2025-03-15", "2025-04-14", "2025-02-12", "2025-03-14"},
        PeriodCase{kPrevious, "2025-03-02", "2025-03-31", "2025-01-31", "2025-03-01"},
        PeriodCase{kPrevious, "2025-01-01 23:00", "2025-01-02 01:00", "2024-12-30 23:00",
                   "2024-12-31 01:00"},
        PeriodCase{kYear, "2024-02-29 10:00", "2024-03-05", "2023-02-28 10:00", "2023-03-05"},
        PeriodCase{kYear, "2025-03-10", "2025-03-16", "2024-03-10", "2024-03-16"},
        // The years 100 to 9999 only.
        PeriodCase{kPrevious, "0100-01-01", "0100-01-31", nullptr, nullptr},
        PeriodCase{kPrevious, "0100-01-01", "0100-01-02", nullptr, nullptr},
        PeriodCase{kPrevious, "0100-01-05", "0100-01-06", "0100-01-03", "0100-01-04"},
        PeriodCase{kYear, "0100-03-05", "0100-03-06", nullptr, nullptr},
        PeriodCase{kPrevious, "0100-02-01", "0100-02-28", "0100-01-01", "0100-01-31"}));

TEST(ComparedPeriod, GivenDatesAreTheSecondPeriod) {
  // The given dates are used as they stand, times included, with no tie to the first period.
  const CompareRequest dates{CompareKind::kDates, At("2024-05-03 10:00"), At("2024-06-01")};
  const auto second = ComparedPeriodOf(dates, At("2025-01-01"), At("2025-01-31"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->first, dates.from);
  EXPECT_EQ(second->last, dates.to);
}

}  // namespace
}  // namespace tallyer

/*
 * Checks that PercentText turns minutes out of available minutes into a percentage with one
 * decimal, or a dash when nothing is available, and that CapacityText writes minutes as hours and
 * two-digit minutes without padding the hours.
 */
#include "report/text/percent_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace tallyer {
namespace {

// Halves round away from zero on both sides: 9995/10000 is 99.95% and shows 100.0%, while -1/2000
// is -0.05% and shows -0.1%.
TEST(PercentText, OneDecimalRoundedHalfAwayFromZero) {
  const struct {
    long long minutes, available;
    const char* text;
  } cases[] = {
      {420, 480, "87.5%"},
      {0, 480, "0.0%"},
      {480, 480, "100.0%"},
      {1, 2000, "0.1%"},
      {1, 2001, "0.0%"},
      {999, 1000, "99.9%"},
      {9995, 10000, "100.0%"},
      {9994, 10000, "99.9%"},
      {1, 3, "33.3%"},
      {2, 3, "66.7%"},
      {9000, 480, "1875.0%"},
      {-1, 2000, "-0.1%"},
      {5, 0, "—"},
      {0, 0, "—"},
      {LLONG_MAX / 2, LLONG_MAX / 2, "100.0%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentText(c.minutes, c.available), c.text) << c.minutes << "/" << c.available;
  }
}

TEST(PercentText, CapacityShowsTheHoursUnpadded) {
  EXPECT_EQ(CapacityText(480), "8:00");
  EXPECT_EQ(CapacityText(465), "7:45");
  EXPECT_EQ(CapacityText(1), "0:01");
  EXPECT_EQ(CapacityText(1440), "24:00");
}

}  // namespace
}  // namespace tallyer

/*
 * Checks DifferenceText, which gives the signed difference of two minute figures in a duration
 * form, and ChangeRateText, which gives the change as a percentage of the compared figure, rounded
 * to one decimal.
 */
#include "report/text/change_text.h"

#include <gtest/gtest.h>

#include "data/cp932.h"

namespace tallyer {
namespace {

struct ChangeCase {
  long long current;
  long long compared;
  int form;
  const char* difference;  // UTF-8
  const char* rate;
};

class ChangeTextTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeTextTest, SignsTheDifferenceAndRoundsTheRate) {
  const ChangeCase& c = GetParam();
  // DifferenceText returns CP932, so it is converted before the comparison with UTF-8. The rate is
  // plain ASCII.
  EXPECT_EQ(Cp932ToUtf8(DifferenceText(c.current, c.compared, c.form)), c.difference);
  EXPECT_EQ(ChangeRateText(c.current, c.compared), c.rate);
}

// A compared figure of 0 leaves the rate empty. A gain keeps its "+" even when it rounds to 0.0%
// (20001 against 20000). Equal figures give 0.0% with no sign, and 0 against 45 gives -100.0%.
INSTANTIATE_TEST_SUITE_P(
    Figures, ChangeTextTest,
    ::testing::Values(ChangeCase{450, 240, 1, "+3:30", "+87.5%"},
                      ChangeCase{240, 300, 1, "-1:00", "-20.0%"},
                      ChangeCase{30, 60, 1, "-0:30", "-50.0%"},  // the sign before zero hours
                      ChangeCase{60, 60, 1, "0:00", "0.0%"},     // no sign on zero
                      ChangeCase{90, 0, 0, "+1時間30分", ""},    // nothing to compare with
                      ChangeCase{0, 0, 2, "0分", ""}, ChangeCase{0, 45, 3, "-45", "-100.0%"},
                      // Half away from zero, either way: 1/8 = 12.5%, 1/16 = 6.25%.
                      ChangeCase{9, 8, 1, "+0:01", "+12.5%"},
                      ChangeCase{17, 16, 1, "+0:01", "+6.3%"},
                      ChangeCase{15, 16, 1, "-0:01", "-6.3%"},
                      ChangeCase{2001, 2000, 1, "+0:01", "+0.1%"},    // 0.05%
                      ChangeCase{20001, 20000, 1, "+0:01", "+0.0%"},  // 0.005%
                      ChangeCase{3, 1, 1, "+0:02", "+200.0%"}));

}  // namespace
}  // namespace tallyer

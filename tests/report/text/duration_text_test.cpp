/*
 * Checks FormatDuration, which writes a minute count in one of four forms in CP932, and
 * FormatDateText, which writes a date with or without its year and weekday. Expected texts are
 * UTF-8 passed through Utf8ToCp932. The byte-level tests spell the CP932 output out directly, so
 * the encoding is pinned down without that conversion.
 */
#include "report/text/duration_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/cp932.h"

namespace tallyer {
namespace {

struct DurationCase {
  long long minutes;
  int format;
  const char* expected;  // UTF-8
};

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(FormatDurationTest, WritesTheFormOfTheRun) {
  const DurationCase& c = GetParam();
  // The expected text is converted to CP932, so the units compare as the bytes FormatDuration
  // writes.
  EXPECT_EQ(FormatDuration(c.minutes, c.format), Utf8ToCp932(c.expected));
}

// Form 0 is hours and two-digit minutes with units, 1 is h:mm, 2 is minutes with 分 and 3 is bare
// minutes. Hours do not wrap at 24, so 1500 minutes is 25 hours. Negative values split by
// truncation toward zero, -61 being -1 hour and -1 minute, so both parts carry the sign.
INSTANTIATE_TEST_SUITE_P(
    AllForms, FormatDurationTest,
    ::testing::Values(
        DurationCase{0, 0, "0時間00分"}, DurationCase{45, 0, "0時間45分"},
        DurationCase{59, 0, "0時間59分"}, DurationCase{60, 0, "1時間00分"},
        DurationCase{61, 0, "1時間01分"}, DurationCase{1500, 0, "25時間00分"},
        DurationCase{0, 1, "0:00"}, DurationCase{45, 1, "0:45"}, DurationCase{59, 1, "0:59"},
        DurationCase{60, 1, "1:00"}, DurationCase{61, 1, "1:01"}, DurationCase{1500, 1, "25:00"},
        DurationCase{0, 2, "0分"}, DurationCase{45, 2, "45分"}, DurationCase{61, 2, "61分"},
        DurationCase{1500, 2, "1500分"}, DurationCase{0, 3, "0"}, DurationCase{45, 3, "45"},
        DurationCase{61, 3, "61"}, DurationCase{1500, 3, "1500"},
        // Truncation toward zero: a negative hour part and remainder.
        DurationCase{-61, 0, "-1時間-1分"}, DurationCase{-61, 1, "-1:-1"},
        DurationCase{-5, 1, "0:-5"}, DurationCase{-61, 2, "-61分"},
        // Hours have no upper limit.
        DurationCase{6000000000LL, 1, "100000000:00"},
        // No form selected: every duration text is empty.
        DurationCase{0, -1, ""}, DurationCase{150, 4, ""}, DurationCase{150, 1000, ""}));

TEST(FormatDurationBytes, UnitsAreCp932) {
  EXPECT_EQ(FormatDuration(150, 0),
            "2\x8e\x9e\x8a\xd4"
            "30\x95\xaa");
}

struct DateCase {
  int year, month, day;
  bool withYear, withWeekday;
  const char* expected;  // UTF-8
};

class FormatDateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTextTest, WritesUnpaddedDateAndWeekday) {
  const DateCase& c = GetParam();
  // The 13:45 time of day is never written.
  EXPECT_EQ(FormatDateText(DateTime::FromParts(c.year, c.month, c.day, 13, 45), c.withYear,
                           c.withWeekday),
            Utf8ToCp932(c.expected));
}

// Month and day are not padded. 2005-04-01 is a Friday and 2005-12-31 a Saturday, and withYear and
// withWeekday drop their parts independently.
INSTANTIATE_TEST_SUITE_P(Dates, FormatDateTextTest,
                         ::testing::Values(DateCase{2005, 6, 1, true, true, "2005年6月1日(水)"},
                                           DateCase{2005, 6, 30, true, true, "2005年6月30日(木)"},
                                           DateCase{2005, 4, 1, true, true, "2005年4月1日(金)"},
                                           DateCase{2005, 4, 30, true, true, "2005年4月30日(土)"},
                                           DateCase{2005, 6, 5, true, true, "2005年6月5日(日)"},
                                           DateCase{2005, 6, 6, true, true, "2005年6月6日(月)"},
                                           DateCase{2005, 6, 7, true, true, "2005年6月7日(火)"},
                                           DateCase{2005, 12, 31, false, true, "12月31日(土)"},
                                           DateCase{2005, 12, 31, true, false, "2005年12月31日"},
                                           DateCase{2005, 1, 2, false, false, "1月2日"}));

TEST(FormatDateTextBytes, PeriodDateIsCp932WithAsciiParentheses) {
  EXPECT_EQ(FormatDateText(DateTime::FromParts(2005, 6, 1), true, true),
            "2005\x94N6\x8c\x8e"
            "1\x93\xfa(\x90\x85)");
}

TEST(FormatDateTextBytes, ValueWithoutCalendarPartsHasNoWeekdayLetter) {
  // A value marked invalid gives -1 for each part and empty weekday parentheses.
  const DateTime invalid{0.0, DateTime::kInvalid};
  EXPECT_EQ(FormatDateText(invalid, false, true), Utf8ToCp932("-1月-1日()"));
  // NaN, negative infinity and far-out values give the same result even though they are flagged
  // valid.
  for (double v : {std::numeric_limits<double>::quiet_NaN(),
                   -std::numeric_limits<double>::infinity(), 1e300, -9.3e18, 2958466.375}) {
    EXPECT_EQ(FormatDateText(DateTime{v, DateTime::kValid}, true, true),
              Utf8ToCp932("-1年-1月-1日()"));
  }
}

}  // namespace
}  // namespace tallyer

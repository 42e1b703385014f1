/*
 * Checks the company calendar reader. Each line that is not blank or a '#' comment holds one date
 * or an inclusive range "first..last", then an optional name. A leading '+' marks the line as a
 * working day. Good inputs are parsed one line at a time and compared field by field. Bad inputs
 * must give an error kind with the 1-based number of the offending line and keep no lines. Further
 * cases check that UTF-8, UTF-8 with a byte-order mark and CP932 give the same name, and that
 * reading from a path reports folders and missing files.
 */
#include "data/company_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "data/cp932.h"
#include "data/date_time.h"
#include "scheduler_files/file_bytes.h"
#include "scheduler_files/temp_dir.h"

namespace tallyer {
namespace {

// Expected days are built through the same DateTime day numbering the parser uses, so a test
// compares day numbers and never calendar text.
std::int64_t Day(int year, int month, int day) {
  return DateTime::FromParts(year, month, day).DayNumber();
}

// One input that must parse to exactly one calendar line. The name is expected with surrounding
// whitespace already trimmed.
struct GoodLine {
  const char* text;
  // Inclusive bounds; a single date gives first == last.
  std::int64_t first, last;
  // True only for lines starting with '+'.
  bool working;
  const char* name;
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, GivesItsDaysAndName) {
  const GoodLine& c = GetParam();
  const CompanyCalendarRead read = ParseCompanyCalendar(c.text);
  ASSERT_FALSE(read.error) << c.text;
  ASSERT_EQ(read.calendar.lines.size(), 1u) << c.text;
  const CompanyCalendarLine& line = read.calendar.lines[0];
  EXPECT_EQ(line.first, c.first) << c.text;
  EXPECT_EQ(line.last, c.last) << c.text;
  EXPECT_EQ(line.working, c.working) << c.text;
  EXPECT_EQ(line.name, c.name) << c.text;
}

// Trailing tab, space, CR LF and U+3000 ideographic spaces are all trimmed from the name. Leading
// spaces before the date are allowed. A '#' inside a name is kept, so only a line that starts with
// '#' is a comment. In the last case, the comment line and the two blank or space-only lines
// before the date are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodLineTest,
    ::testing::Values(
        GoodLine{"2025-08-13", Day(2025, 8, 13), Day(2025, 8, 13), false, ""},
        GoodLine{"2025-12-29..2026-01-03 年末年始\n", Day(2025, 12, 29), Day(2026, 1, 3), false,
                 "年末年始"},
        GoodLine{"2025-08-13..2025-08-13\t夏季休業 \r\n", Day(2025, 8, 13), Day(2025, 8, 13), false,
                 "夏季休業"},
        GoodLine{"2024-02-29\u3000創立記念日\u3000", Day(2024, 2, 29), Day(2024, 2, 29), false,
                 "創立記念日"},
        GoodLine{"+2025-12-27 出勤日", Day(2025, 12, 27), Day(2025, 12, 27), true, "出勤日"},
        GoodLine{"  2025-05-02 休み #1 の日", Day(2025, 5, 2), Day(2025, 5, 2), false,
                 "休み #1 の日"},
        GoodLine{"# 2025 年\n\n   \n2025-01-06", Day(2025, 1, 6), Day(2025, 1, 6), false, ""}));

// The line number counts every line of the input, comments and blanks included.
struct BadLine {
  const char* text;
  CompanyCalendarError::Kind kind;
  int line;
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsTheErrorWithItsLineNumber) {
  const BadLine& c = GetParam();
  const CompanyCalendarRead read = ParseCompanyCalendar(c.text);
  ASSERT_TRUE(read.error) << c.text;
  EXPECT_EQ(read.error->kind, c.kind) << c.text;
  EXPECT_EQ(read.error->line, c.line) << c.text;
  // An error discards even the good lines read before it: in "2025-01-01\n2025-8-13 お盆" the first
  // line is not kept.
  EXPECT_TRUE(read.calendar.lines.empty()) << c.text;
}

using E = CompanyCalendarError;
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(BadLine{"2025/08/13", E::kBadLine, 1},
                      BadLine{"2025-01-01\n2025-8-13 お盆", E::kBadLine, 2},
                      BadLine{"# 休業日\n\n2025-08-13休み", E::kBadLine, 3},
                      BadLine{"2025-08-13..", E::kBadLine, 1},
                      BadLine{"2025-08-13..2025-08-1x", E::kBadLine, 1},
                      BadLine{"++2025-08-13", E::kBadLine, 1}, BadLine{"休み", E::kBadLine, 1},
                      BadLine{"2025-02-30", E::kImpossibleDate, 1},
                      BadLine{"2025-01-01\r\n2025-12-29..2025-13-01", E::kImpossibleDate, 2},
                      BadLine{"0000-01-01", E::kImpossibleDate, 1},
                      BadLine{"\n2026-01-03..2025-12-29 年末年始", E::kReversedRange, 2}));

TEST(CompanyCalendarEncoding, Utf8WithOrWithoutAMarkAndCp932OtherwiseGiveTheSameName) {
  const std::string line = "2025-08-13 夏季休業";
  // The last input puts a CP932 comment line before the date, so a comment in that encoding must
  // not change the result either.
  for (const std::string& bytes :
       {line, "\xEF\xBB\xBF" + line, Utf8ToCp932(line), Utf8ToCp932("# 説明\n" + line)}) {
    const CompanyCalendarRead read = ParseCompanyCalendar(bytes);
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.calendar.lines.size(), 1u);
    // The name is compared as UTF-8, so CP932 input must come out converted.
    EXPECT_EQ(read.calendar.lines[0].name, "夏季休業");
  }
  EXPECT_TRUE(IsValidUtf8("2025 年"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xE3\x80"));      // cut short
}

// Both a directory and a path that does not exist must give kUnreadable rather than an empty
// calendar.
TEST(CompanyCalendarFile, AFolderOrAMissingFileCannotBeRead) {
  testing::TempDir dir;
  for (const auto& path : {dir.Path(), dir.Path() / "missing.txt"}) {
    const CompanyCalendarRead read = ReadCompanyCalendar(path);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->kind, CompanyCalendarError::kUnreadable);
  }
  testing::WriteBytes(dir.Path() / "calendar.txt", "+2025-12-27\n");
  const CompanyCalendarRead read = ReadCompanyCalendar(dir.Path() / "calendar.txt");
  ASSERT_FALSE(read.error);
  EXPECT_TRUE(read.calendar.IsWorkingDay(Day(2025, 12, 27)));
  // A '+' line makes its day a working day, and ClosingLine returns no line for that day.
  EXPECT_EQ(read.calendar.ClosingLine(Day(2025, 12, 27)), nullptr);
}

}  // namespace
}  // namespace tallyer

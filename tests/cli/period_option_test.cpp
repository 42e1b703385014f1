// --period, --today and the fields of output names, as tallyer-cli parses
// them; the window's table of presets holds --period to the window's dates.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli_process.h"
#include "data/clock.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/calendar_text.h"
#include "scheduler_files/temp_dir.h"
#include "support/schedule_builders.h"

namespace tallyer::cli {
namespace {

using testing::CalendarText;

// The real clock's now, which --today replaces.
const DateTime kNow = DateTime::FromParts(2025, 6, 14, 15, 20, 5);

// Holds what one parse gives back: the result, the request it filled and the error text the usage
// cases compare.
struct Parsed {
  ParseResult result;
  CliRequest request;
  std::string err;
};

// Unlike the compare tests, no period is added: the program name, the caller's arguments and the
// group file are all it gets, and now is always kNow.
Parsed Parse(std::vector<std::string> arguments) {
  std::vector<const char*> argv{"tallyer-cli"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  argv.push_back("data/営業部.group");
  Parsed p;
  std::ostringstream out, err;
  p.result =
      ParseCommandLine(static_cast<int>(argv.size()), argv.data(), kNow, p.request, out, err);
  p.err = err.str();
  return p;
}

// The first ten characters of the calendar text, "YYYY-MM-DD".
std::string Day(const DateTime& t) { return CalendarText(t).substr(0, 10); }

// The window's preset labels, by --period name.
const std::map<std::string, std::string> kNameOfLabel = {{"今日", "today"},
                                                         {"昨日", "yesterday"},
                                                         {"今週", "this-week"},
                                                         {"先週", "last-week"},
                                                         {"今月", "this-month"},
                                                         {"先月", "last-month"},
                                                         {"今年", "this-year"},
                                                         {"昨年", "last-year"},
                                                         {"今年度", "this-fiscal-year"},
                                                         {"前年度", "last-fiscal-year"}};

// Each line of the table holds four tab-separated fields: today, the window's label, the first day
// and the last day. Blank lines and lines starting with # are skipped.
TEST(PeriodOption, GivesTheWindowsPresetOnEachDayOfItsTable) {
  std::ifstream table(TALLYER_PERIOD_PRESETS_TABLE);
  ASSERT_TRUE(table) << TALLYER_PERIOD_PRESETS_TABLE;
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string today, label, first, last;
    std::getline(fields, today, '\t');
    std::getline(fields, label, '\t');
    std::getline(fields, first, '\t');
    std::getline(fields, last, '\t');
    // at() throws for a label the map lacks, which fails the test instead of silently skipping the
    // row.
    const Parsed p = Parse({"--today", today, "--period", kNameOfLabel.at(label)});
    ASSERT_EQ(p.result, ParseResult::kProceed) << line << p.err;
    // Both ends at the start of their days, as the window's pickers show them.
    EXPECT_EQ(CalendarText(p.request.settings.firstDate), first + " 00:00:00") << line;
    EXPECT_EQ(CalendarText(p.request.settings.lastDate), last + " 00:00:00") << line;
    ++rows;
  }
  // Guards against a table that opens but yields almost no rows, which would let the test pass
  // while checking nothing.
  EXPECT_GT(rows, 100);
}

TEST(PeriodOption, TodayIsTheClocksDateUnlessGiven) {
  // With no --today the day comes from kNow, 2025-06-14, so this-month is all of June 2025.
  Parsed p = Parse({"--period", "this-month"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  EXPECT_EQ(Day(p.request.settings.firstDate), "2025-06-01");
  EXPECT_EQ(Day(p.request.settings.lastDate), "2025-06-30");
  // The default period counts from --today's day, which stands for now.
  p = Parse({"--today", "2024-03-31"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  // For --today 2024-03-31 the default period runs from 2024-03-01 to that day.
  EXPECT_EQ(CalendarText(p.request.settings.firstDate), "2024-03-01 00:00:00");
  EXPECT_EQ(CalendarText(p.request.settings.lastDate), "2024-03-31 00:00:00");
  // Beside --from and --to it only names {today}.
  p = Parse({"--today", "2024-03-31", "--from", "2025-01-01", "--to", "2025-01-02T10:00", "--csv",
             "{today}_{period}.csv"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  EXPECT_EQ(CalendarText(p.request.settings.lastDate), "2025-01-02 10:00:00");
  // {today} is 20240331, from --today. {period} is the two dates without their times,
  // 20250101-20250102, even though --to carries 10:00.
  EXPECT_EQ(p.request.outputs.at(0).path, std::filesystem::path("20240331_20250101-20250102.csv"));
}

// Today 2025-01-01 puts last-fiscal-year at 2023-04-01 to 2024-03-31. "{{" and "}}" give literal
// braces, so "{{{group}}}" becomes "{営業部}". The expected list follows the order csv, html, json,
// xlsx, report rather than the order on the command line.
TEST(PeriodOption, FieldsFillEveryOutputButStandardOutput) {
  const Parsed p =
      Parse({"--today", "2025-01-01", "--period", "last-fiscal-year", "--csv",
             "out/{group}_{period}.csv", "--json", "-", "--xlsx", "{{{group}}}/{from}.xlsx",
             "--report", "{to}.html", "--html", "{today}.html"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  std::vector<std::string> paths;
  for (const ReportTarget& t : p.request.outputs) {
    const std::u8string path = t.path.u8string();
    paths.push_back(t.toStdout ? "-" : std::string(path.begin(), path.end()));
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"out/営業部_20230401-20240331.csv", "20250101.html",
                                             "-", "{営業部}/20230401.xlsx", "20240331.html"}));
}

// SOURCE_DATE_EPOCH is set for the rest of this process and passed on to the program it starts.
TEST(PeriodOption, TodayComesFromTheClockNotFromSourceDateEpoch) {
  // SOURCE_DATE_EPOCH=0 stamps 1970 on what the outputs say they were made.
#ifdef _WIN32
  _putenv_s("SOURCE_DATE_EPOCH", "0");
#else
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
#endif
  testing::TempDir root;
  for (const char* d : {"tmp", "capture"}) std::filesystem::create_directory(root / d);
  testing::WriteBytes(root / "g.group", testing::GroupFileBuilder().Add("a", "a").Build());
  // Taking the day before and after the run brackets the day the program could have seen.
  const std::string before = Day(LocalNow());
  const auto r = testing::RunCliProgram({"--period", "today", "--json", "-", "g.group"},
                                        root.Path(), root / "tmp", root / "capture");
  const std::string after = Day(LocalNow());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // A run across midnight may take either day.
  const bool today = r.out.find("\"from\": \"" + before + "T00:00:00\"") != std::string::npos ||
                     r.out.find("\"from\": \"" + after + "T00:00:00\"") != std::string::npos;
  EXPECT_TRUE(today) << before << "\n" << r.out;
}

struct UsageCase {
  std::vector<std::string> arguments;
  const char* message;  // the first line after "tallyer-cli: "
};

class PeriodUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Only the first line of the error text is compared, after the program's prefix.
TEST_P(PeriodUsageTest, IsAUsageErrorWithItsMessage) {
  const Parsed p = Parse(GetParam().arguments);
  EXPECT_EQ(p.result, ParseResult::kUsageError);
  EXPECT_EQ(p.err.substr(0, p.err.find('\n')), std::string("tallyer-cli: ") + GetParam().message);
}

// The failures cover --period beside --from or --to, an unknown period name, --today dates that
// are impossible, carry a time or lack the dashes, periods that leave the 0100 to 9999 range, and
// unknown, unclosed or lone braces in output names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodUsageTest,
    ::testing::Values(
        UsageCase{{"--period", "last-month", "--from", "2025-01-01"},
                  "--period は --from、--to と同時に指定できません。 (--period replaces --from "
                  "and --to)"},
        UsageCase{{"--to", "2025-01-01", "--period", "today"},
                  "--period は --from、--to と同時に指定できません。 (--period replaces --from "
                  "and --to)"},
        UsageCase{{"--period", "lastMonth"},
                  "--period の名前が不正です: lastMonth (today, yesterday, this-week, last-week, "
                  "this-month, last-month, this-year, last-year, this-fiscal-year, "
                  "last-fiscal-year)"},
        UsageCase{{"--today", "2025-02-29"}, "--today の日付が不正です: 2025-02-29 (YYYY-MM-DD)"},
        UsageCase{{"--today", "2025-02-01T10:00"},
                  "--today の日付が不正です: 2025-02-01T10:00 (YYYY-MM-DD)"},
        UsageCase{{"--today", "20250201"}, "--today の日付が不正です: 20250201 (YYYY-MM-DD)"},
        UsageCase{{"--today", "9999-06-01", "--period", "this-fiscal-year"},
                  "--period this-fiscal-year の期間が 0100-01-01 から 9999-12-31 "
                  "に収まりません。 (period out of range)"},
        UsageCase{{"--today", "0100-01-01", "--period", "yesterday"},
                  "--period yesterday の期間が 0100-01-01 から 9999-12-31 に収まりません。 "
                  "(period out of range)"},
        UsageCase{{"--csv", "{month}.csv"},
                  "--csv のファイル名 {month}.csv の {month} は使えない欄です。 (unknown field) "
                  "({group} {from} {to} {period} {today}; {{ }} で { } そのもの)"},
        UsageCase{{"--json", "a{b.json"},
                  "--json のファイル名 a{b.json の { が閉じていません。 (unclosed {) ({group} "
                  "{from} {to} {period} {today}; {{ }} で { } そのもの)"},
        UsageCase{{"--xlsx", "a}.xlsx"},
                  "--xlsx のファイル名 a}.xlsx の } に対応する { がありません。 (lone }) "
                  "({group} {from} {to} {period} {today}; {{ }} で { } そのもの)"}));

}  // namespace
}  // namespace tallyer::cli

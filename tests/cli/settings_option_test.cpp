// tallyer-cli --settings: what a settings file sets, what the command line
// overrides and how a file that cannot be run is told.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "data/cp932.h"
#include "data/path_text.h"
#include "report/text/time_of_day_text.h"
#include "scheduler_files/temp_dir.h"
#include "tally/period_unit_names.h"

namespace tallyer::cli {
namespace {

namespace fs = std::filesystem;

// Every option on, paths relative to the file's folder.
constexpr const char* kEveryOption = R"({
  "version": 1, "group": "data/営業部.group",
  "period": {"from": "2025-01-01", "to": "2025-01-31T23:59"},
  "mode": 3, "members": ["tanaka"], "band": {"from": "09:00", "to": "18:00"},
  "content": {"text": "会議", "exact": true, "ignoreCaseWidth": true},
  "noOverlap": true, "noTentative": true, "typeFile": "data/営業部.type", "durationFormat": 1,
  "by": "month", "outputs": [{"kind": "json", "target": "{group}_{from}.json"}]
})";

constexpr const char* kCalendar =
    R"({"version": 1, "group": "営業部.group", "capacity": "7:45",
        "calendar": "会社カレンダー.txt"})";

constexpr const char* kByCategory =
    R"({"version": 1, "group": "営業部.group", "mode": 2, "byCategory": true})";

constexpr const char* kCompareDates = R"({"version": 1, "group": "営業部.group",
  "compare": {"from": "2024-01-01", "to": "2024-01-31"}})";

constexpr const char* kNamedPeriod =
    R"({"version": 1, "group": "営業部.group", "period": {"preset": "last-month"}})";

std::string Date(const DateTime& t) {
  const CalendarParts p = t.Parts();
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute);
  return text;
}

// The settings of a request in one line, paths below `folder` relative.
std::string Summary(const CliRequest& r, const fs::path& folder) {
  const TallySettings& s = r.settings;
  const auto shown = [&](const fs::path& p) {
    const fs::path below = p.lexically_relative(folder);
    // Separators as written in the file, whichever the platform's.
    return PathText((below.empty() || *below.begin() == ".." ? p : below).generic_u8string());
  };
  std::ostringstream out;
  out << shown(s.groupPath) << " " << Date(s.firstDate) << ".." << Date(s.lastDate) << " mode"
      << s.mode + 1 << " members=";
  if (s.everyone) out << "*";
  for (const std::string& key : s.selectedKeys) out << Cp932ToUtf8(key) << ",";
  out << " band=";
  if (s.bandOnly) out << TimeOfDayText(s.bandStart, TimeOfDayForm::kPadded) << "-";
  out << " content=";
  if (s.contentOnly) out << Cp932ToUtf8(s.contentText);
  out << (s.exactMatch ? " exact" : "") << (s.ignoreCaseWidth ? " icw" : "")
      << (s.noOverlap ? " no-overlap" : "") << (s.noTentative ? " no-tentative" : "")
      << " type=" << (s.typeFilePath == kHintPath ? "" : shown(s.typeFilePath)) << " format"
      << s.durationFormat << " by=";
  for (const PeriodUnitName& unit : PeriodUnitNames()) {
    if (s.breakdownUnit == unit.unit) out << unit.name;
  }
  if (s.byCategory) out << " by-category";
  if (s.capacityMinutes > 0) out << " capacity=" << s.capacityMinutes;
  if (!s.calendarPath.empty()) out << " calendar=" << shown(s.calendarPath);
  if (s.compare && s.compare->kind == CompareKind::kDates)
    out << " compare=" << Date(s.compare->from) << ".." << Date(s.compare->to);
  else if (s.compare)
    out << " compare=" << (s.compare->kind == CompareKind::kYear ? "year" : "previous");
  for (const ReportTarget& target : r.outputs)
    out << " " << target.kind->option << ":" << shown(target.path);
  return out.str();
}

struct OverrideCase {
  const char* name;
  const char* file;
  std::vector<const char*> arguments;  // after --settings FILE
  const char* expected;                // Summary(); nullptr: a usage error
};

class SettingsOverrideTest : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(SettingsOverrideTest, TheCommandLineWinsOverTheFile) {
  const OverrideCase& c = GetParam();
  testing::TempDir folder;
  const fs::path file = folder / fs::u8path("月次.tallyer");
  std::ofstream(file, std::ios::binary) << c.file;
  const std::string fileText = PathText(file);
  std::vector<const char*> argv{"tallyer-cli", "--today", "2025-03-15", "--settings",
                                fileText.c_str()};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  CliRequest request;
  std::ostringstream out, err;
  const ParseResult result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(),
                                              DateTime::FromParts(2025, 3, 15), request, out, err);
  if (!c.expected) {
    EXPECT_EQ(result, ParseResult::kUsageError);
    return;
  }
  ASSERT_EQ(result, ParseResult::kProceed) << err.str();
  EXPECT_EQ(Summary(request, folder.Path()), c.expected);
}

constexpr const char* kAsSaved =
    "data/営業部.group 2025-01-01T00:00..2025-01-31T23:59 mode3 members=tanaka, band=09:00- "
    "content=会議 exact icw no-overlap no-tentative type=data/営業部.type format1 by=month "
    "json:営業部_20250101.json";

INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsOverrideTest,
    ::testing::Values(
        OverrideCase{"FileAlone", kEveryOption, {}, kAsSaved},
        OverrideCase{"GroupFile",
                     kEveryOption,
                     // Relative: Windows' CLI11 takes "/…" for an option.
                     {"other/総務部.group"},
                     "other/総務部.group 2025-01-01T00:00..2025-01-31T23:59 mode3 members=tanaka, "
                     "band=09:00- content=会議 exact icw no-overlap no-tentative "
                     "type=data/営業部.type format1 by=month json:総務部_20250101.json"},
        OverrideCase{"Lists",
                     kEveryOption,
                     {"--member", "suzuki", "--content", "来客"},
                     "data/営業部.group 2025-01-01T00:00..2025-01-31T23:59 mode3 members=suzuki, "
                     "band=09:00- content=来客 exact icw no-overlap no-tentative "
                     "type=data/営業部.type format1 by=month json:営業部_20250101.json"},
        OverrideCase{"Outputs",
                     kEveryOption,
                     {"--xlsx", "x.xlsx", "--mode", "1", "--format", "0"},
                     "data/営業部.group 2025-01-01T00:00..2025-01-31T23:59 mode1 members=tanaka, "
                     "band=09:00- content=会議 exact icw no-overlap no-tentative "
                     "type=data/営業部.type format0 by=month xlsx:x.xlsx"},
        OverrideCase{
            "EveryNegation",
            kEveryOption,
            {"--no-member", "--no-band", "--no-content", "--no-exact", "--no-ignore-case-width",
             "--overlap", "--tentative", "--no-type-file", "--no-by", "--no-by-category"},
            "data/営業部.group 2025-01-01T00:00..2025-01-31T23:59 mode3 members=* band= "
            "content= type= format1 by= json:営業部_20250101.json"},
        OverrideCase{"NamedPeriod",
                     kEveryOption,
                     {"--period", "last-month"},
                     "data/営業部.group 2025-02-01T00:00..2025-02-28T00:00 mode3 members=tanaka, "
                     "band=09:00- content=会議 exact icw no-overlap no-tentative "
                     "type=data/営業部.type format1 by=month json:営業部_20250201.json"},
        OverrideCase{"OneEndOfDates",
                     kEveryOption,
                     {"--to", "2025-01-15"},
                     "data/営業部.group 2025-01-01T00:00..2025-01-15T00:00 mode3 members=tanaka, "
                     "band=09:00- content=会議 exact icw no-overlap no-tentative "
                     "type=data/営業部.type format1 by=month json:営業部_20250101.json"},
        OverrideCase{"PresetOfTheFile",
                     kNamedPeriod,
                     {},
                     "営業部.group 2025-02-01T00:00..2025-02-28T00:00 mode1 members=* band= "
                     "content= type= format0 by="},
        OverrideCase{"BothEndsOverAPreset",
                     kNamedPeriod,
                     {"--from", "2025-01-01", "--to", "2025-01-02"},
                     "営業部.group 2025-01-01T00:00..2025-01-02T00:00 mode1 members=* band= "
                     "content= type= format0 by="},
        OverrideCase{"OneEndOverAPreset", kNamedPeriod, {"--from", "2025-01-01"}, nullptr},
        OverrideCase{"FlagWithItsNegation", kNamedPeriod, {"--overlap", "--no-overlap"}, nullptr},
        OverrideCase{"CalendarOfTheFile",
                     kCalendar,
                     {},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= capacity=465 calendar=会社カレンダー.txt"},
        OverrideCase{"OtherCalendar",
                     kCalendar,
                     {"--calendar", "other.txt"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= capacity=465 calendar=other.txt"},
        OverrideCase{"NoCalendar",
                     kCalendar,
                     {"--no-calendar"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= capacity=465"},
        OverrideCase{"OtherCapacity",
                     kCalendar,
                     {"--capacity", "8:00"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= capacity=480 calendar=会社カレンダー.txt"},
        // A calendar needs a length, wherever each comes from.
        OverrideCase{
            "NoCapacityLeavesTheFilesCalendarAlone", kCalendar, {"--no-capacity"}, nullptr},
        OverrideCase{"NoCapacityWithoutTheCalendar",
                     kCalendar,
                     {"--no-capacity", "--no-calendar"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by="},
        OverrideCase{"ComparisonOfTheFile",
                     kCompareDates,
                     {},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= compare=2024-01-01T00:00..2024-01-31T00:00"},
        OverrideCase{"OneEndOfTheComparison",
                     kCompareDates,
                     {"--compare-to", "2024-02-10"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= compare=2024-01-01T00:00..2024-02-10T00:00"},
        OverrideCase{"OtherComparison",
                     kCompareDates,
                     {"--compare", "year"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by= compare=year"},
        OverrideCase{"NoComparison",
                     kCompareDates,
                     {"--no-compare"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode1 members=* band= "
                     "content= type= format0 by="},
        // The checks see the file's end with the command line's.
        OverrideCase{
            "ComparisonRunningBackwards", kCompareDates, {"--compare-to", "2023-12-31"}, nullptr},
        OverrideCase{"OneEndOfAComparisonByName",
                     R"({"version": 1, "group": "a.group", "compare": "previous"})",
                     {"--compare-from", "2024-01-01"},
                     nullptr},
        OverrideCase{"CalendarWithoutCapacity", kNamedPeriod, {"--calendar", "c.txt"}, nullptr},
        OverrideCase{"ByCategoryOfTheFile",
                     kByCategory,
                     {},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode2 members=* band= "
                     "content= type= format0 by= by-category"},
        OverrideCase{"NoByCategory",
                     kByCategory,
                     {"--no-by-category"},
                     "営業部.group 2025-02-16T00:00..2025-03-15T00:00 mode2 members=* band= "
                     "content= type= format0 by="},
        // The file's grid, like the command line's, needs modes 2 to 4 and an output that holds it.
        OverrideCase{"ByCategoryOfTheFileInMode1", kByCategory, {"--mode", "1"}, nullptr},
        OverrideCase{"ByCategoryOfTheFileWithTheCsv", kByCategory, {"--csv", "a.csv"}, nullptr},
        OverrideCase{"ByCategoryWithItsNegation",
                     kByCategory,
                     {"--by-category", "--no-by-category"},
                     nullptr},
        OverrideCase{"NoGroupAnywhere", R"({"version": 1})", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyer::cli

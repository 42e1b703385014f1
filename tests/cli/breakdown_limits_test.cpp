// Breakdowns that no output could take are refused (exit 2) before any month
// is read, grids by category once their keys are known, with a message that
// says what to do instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/schedule_builders.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;

// One refusal or acceptance to check. Because find("") returns 0, an empty `told` matches any
// error stream, which is how the accepted cases pass that check.
struct LimitCase {
  const char* name;
  int members;  // in the group; 0: no group file at all
  std::vector<std::string> arguments;
  int status;
  const char* told;  // a part of the error stream
  int contents = 0;  // k0's schedules in January 2025, each of a content of its own
};

class BreakdownLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Members get the keys k0, k1, … (both key and name), so a case can pick one with --member k0 or
// k1.
TEST_P(BreakdownLimitTest, RefusesWhatNoOutputTakes) {
  const LimitCase& c = GetParam();
  TempDir root;
  const fs::path group = root / "g.group";
  if (c.members > 0) {
    GroupFileBuilder builder;
    for (int i = 0; i < c.members; ++i) {
      std::string key(1, 'k');
      key += std::to_string(i);
      builder.Add(MemberRecord{key, key});
    }
    WriteBytes(group, builder.Build());
  }
  if (c.contents > 0) {
    MonthFileBuilder month;
    for (int i = 0; i < c.contents; ++i) {
      std::string content(1, 'c');
      content += std::to_string(i);
      // All entries are the same hour on the same day, but each has a content of its own. A month
      // of `contents` entries therefore holds exactly that many content keys for the grid.
      month.Add(Entry("k0", "2025-01-06 09:00", "2025-01-06 10:00", 0xFF, content));
    }
    WriteBytes(root / "g202501.sch", month.Build());
  }
  std::vector<std::string> args{"tallyer-cli"};
  args.insert(args.end(), c.arguments.begin(), c.arguments.end());
  for (std::string& a : args) {
    // The word OUT in a case becomes a path inside the temporary root. That lets the last check
    // tell whether a refused run left a JSON file behind.
    if (a == "OUT") a = (root / "out.json").string();
  }
  // The group file goes last as the positional operand, whether or not it was written.
  args.push_back(group.string());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, report, err;
  EXPECT_EQ(cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), {out, report, err}),
            c.status)
      << err.str();
  EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str();
  // A refused run must not have created the output file. Accepted runs are not checked for it
  // here.
  if (c.status != cli::kExitDone) {
    EXPECT_FALSE(fs::exists(root / "out.json"));
  }
}

// Each constant is the tail of an error message, matched as a substring. Which one a case expects
// shows which limit it hits: units alone, members × units, or the category grid shown as a table.
const std::string kUnits = "choose a shorter period or a coarser unit)";
const std::string kCells = "choose a shorter period, a coarser unit or fewer members)";
const std::string kGridCells =
    "choose a shorter period, a coarser category (colours or types rather than contents) or "
    "fewer members)";
// --mode 4 with --by-category over the January that g202501.sch holds, so the grid's keys are the
// contents written for k0.
const std::vector<std::string> kJanuaryByContent{
    "--from", "2025-01-01", "--to", "2025-01-31", "--mode", "4", "--by-category"};

// Takes the base list by value and appends to the copy, so kJanuaryByContent stays the same for
// every case built from it.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Worked numbers: 1980-01-01 to 2024-11-06 is 16382 days, the unit limit, so ending a day later is
// refused by units alone. 245 members × 16382 = 4,013,590 cells, over 4000000, while --member k1
// brings it to 16382. 600 members × the 8100 years from 1900 to 9999 = 4,860,000. 2001 members ×
// 2000 contents = 4,002,000, but one member, or no grid at all, fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakdownLimitTest,
    ::testing::Values(
        // A usage check: made before the group file is looked for.
        LimitCase{"ThousandsOfYearsByDay",
                  0,
                  {"--from", "1900-01-01", "--to", "9999-12-31", "--by", "day", "--json", "OUT"},
                  cli::kExitUsage,
                  "期間別の内訳が 2958464 個に分かれ、上限の 16382 個を超えます。"},
        LimitCase{"OneDayTooMany",
                  0,
                  {"--from", "1980-01-01", "--to", "2024-11-07", "--by", "day"},
                  cli::kExitUsage,
                  kUnits.c_str()},
        LimitCase{
            "ThousandsOfYearsByMonthWhateverTheOutput",
            0,
            {"--from", "1900-01-01", "--to", "9999-12-31", "--by", "month", "--report", "OUT"},
            cli::kExitUsage,
            kUnits.c_str()},
        // The cells: members listed × units, checked once the group is read.
        LimitCase{"EveryoneOfAGroupByDay",
                  245,
                  {"--from", "1980-01-01", "--to", "2024-11-06", "--by", "day", "--json", "OUT"},
                  cli::kExitUsage,
                  "メンバー 245 人 × 16382 個になり、上限の 4000000 個の升目を超えます。"},
        LimitCase{"ManyMembersByYear",
                  600,
                  {"--from", "1900-01-01", "--to", "9999-12-31", "--by", "year", "--json", "OUT"},
                  cli::kExitUsage,
                  kCells.c_str()},
        LimitCase{"FewerMembersFit",
                  245,
                  {"--from", "1980-01-01", "--to", "2024-11-06", "--by", "day", "--member", "k1",
                   "--json", "OUT"},
                  cli::kExitDone,
                  ""},
        LimitCase{"NoBreakdownNoLimit",
                  600,
                  {"--from", "1980-01-01", "--to", "2024-11-07", "--json", "OUT"},
                  cli::kExitDone,
                  ""},
        // The grid's cells: members listed × the keys the months hold.
        LimitCase{"EveryoneByThousandsOfContents", 2001, With(kJanuaryByContent, {"--json", "OUT"}),
                  cli::kExitUsage,
                  "分類別の表がメンバー 2001 人 × 2000 個になり、上限の 4000000 "
                  "個の升目を超えます。",
                  2000},
        LimitCase{"ThousandsOfContentsForTheTable", 2001, kJanuaryByContent, cli::kExitUsage,
                  kGridCells.c_str(), 2000},
        LimitCase{"OneMemberFits", 2001,
                  With(kJanuaryByContent, {"--member", "k0", "--json", "OUT"}), cli::kExitDone, "",
                  2000},
        LimitCase{"TheSameContentsWithoutTheGrid",
                  2001,
                  {"--from", "2025-01-01", "--to", "2025-01-31", "--mode", "4", "--json", "OUT"},
                  cli::kExitDone,
                  "",
                  2000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyer::testing

// --compare, --compare-from and --compare-to as tallyer-cli parses them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "scheduler_files/archive_writer.h"

namespace tallyer::cli {
namespace {

using testing::At;

// Holds what one parse gives back: the result, the request it filled and the text written to the
// error stream, which the usage cases check.
struct Parsed {
  ParseResult result;
  CliRequest request;
  std::string err;
};

// Builds argv as the program would see it: the program name, then a March 2025 period unless the
// caller brings its own, then the caller's arguments, then the group file last. Every parse sees
// the same now, 2025-06-14.
Parsed Parse(std::vector<std::string> arguments) {
  std::vector<const char*> argv{"tallyer-cli"};
  // Only the first argument is checked, so a case with its own period must start with --from, as
  // the out-of-range case does.
  if (arguments.empty() || arguments.front() != "--from")
    argv.insert(argv.end(), {"--from", "2025-03-01", "--to", "2025-03-31"});
  // The pointers stay valid because `arguments` outlives the call to ParseCommandLine.
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  argv.push_back("data/営業部.group");
  Parsed p;
  std::ostringstream out, err;
  // Whatever the parser writes to standard output is dropped; only the error text is kept.
  p.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(),
                              DateTime::FromParts(2025, 6, 14), p.request, out, err);
  p.err = err.str();
  return p;
}

TEST(CompareOption, AsksForTheSecondPeriod) {
  // Without any compare option, `compare` stays empty, and the later cases can only dereference it
  // after it is set.
  EXPECT_FALSE(Parse({}).request.settings.compare);
  const Parsed previous = Parse({"--compare", "previous"});
  ASSERT_TRUE(previous.request.settings.compare);
  EXPECT_EQ(previous.request.settings.compare->kind, CompareKind::kPrevious);
  EXPECT_EQ(Parse({"--compare", "year"}).request.settings.compare->kind, CompareKind::kYear);
  // The from end carries a time of day and the to end is a bare date, so both date forms are
  // accepted here.
  const Parsed dates = Parse({"--compare-from", "2024-03-01T09:00", "--compare-to", "2024-03-31"});
  ASSERT_EQ(dates.result, ParseResult::kProceed) << dates.err;
  const CompareRequest& c = *dates.request.settings.compare;
  EXPECT_EQ(c.kind, CompareKind::kDates);
  EXPECT_EQ(c.from, At("2024-03-01 09:00"));
  EXPECT_EQ(c.to, At("2024-03-31"));
  // One day is not backwards.
  EXPECT_EQ(Parse({"--compare-from", "2024-03-01", "--compare-to", "2024-03-01"}).result,
            ParseResult::kProceed);
}

// One case: the arguments that must fail, and the message that must follow the program's prefix.
struct UsageCase {
  std::vector<std::string> arguments;
  const char* message;  // the first line after "tallyer-cli: "
};

class CompareUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Only the first line of the error text is compared, so anything printed after it, such as a
// pointer to --help, does not matter.
TEST_P(CompareUsageTest, IsAUsageErrorWithItsMessage) {
  const Parsed p = Parse(GetParam().arguments);
  EXPECT_EQ(p.result, ParseResult::kUsageError);
  EXPECT_EQ(p.err.substr(0, p.err.find('\n')), std::string("tallyer-cli: ") + GetParam().message);
}

// Used by two cases, so the clash is reported in either order of the options.
constexpr const char* kWithDates =
    "--compare は --compare-from、--compare-to と同時に指定できません。 (--compare or "
    "--compare-from/--compare-to, not both)";
constexpr const char* kPair =
    "--compare-from と --compare-to は両方を指定します。 (--compare-from and --compare-to go "
    "together)";

// In the last case the first period is January 0100, so the previous period would fall in December
// 0099, before the lower bound the message names.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareUsageTest,
    ::testing::Values(
        UsageCase{
            {"--compare", "year", "--compare-from", "2024-01-01", "--compare-to", "2024-01-31"},
            kWithDates},
        UsageCase{{"--compare-to", "2024-01-31", "--compare", "previous"}, kWithDates},
        UsageCase{{"--compare-from", "2024-01-01"}, kPair},
        UsageCase{{"--compare-to", "2024-01-01"}, kPair},
        UsageCase{
            {"--compare-from", "2024-02-01", "--compare-to", "2024-01-31T23:59"},
            "比較する期間の最初の日が最後の日より後です。 (the second period runs backwards)"},
        UsageCase{{"--compare-from", "2024-02-30", "--compare-to", "2024-03-31"},
                  "--compare-from の日付が不正です: 2024-02-30 (YYYY-MM-DD[THH:MM[:SS]])"},
        UsageCase{{"--from", "0100-01-01", "--to", "0100-01-31", "--compare", "previous"},
                  "比較する期間が 0100-01-01 から 9999-12-31 に収まりません。 (second period "
                  "out of range)"}));

}  // namespace
}  // namespace tallyer::cli

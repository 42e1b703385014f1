// The description of a run's options against the front ends and outputs that
// name them: an option described but missing from one of them, or shown by
// one of them without a description, fails here.
#include "tally/run_options.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "cli/cli_options.h"
#include "report/formats/json_report.h"

namespace tallyer {
namespace {

TEST(RunOptions, EveryCommandLineFlagIsOneOfTallyerCli) {
  const char* argv[] = {"tallyer-cli", "--help"};
  cli::CliRequest request;
  std::ostringstream help, err;
  ASSERT_EQ(cli::ParseCommandLine(2, argv, DateTime::FromParts(2025, 1, 1), request, help, err),
            cli::ParseResult::kHelpShown);
  for (const RunOption& option : RunOptions()) {
    if (option.cliFlag.empty()) continue;
    EXPECT_NE(help.str().find("  " + std::string(option.cliFlag)), std::string::npos)
        << option.setting;
  }
}

TEST(RunOptions, TheJsonOptionsAreTheDescribedOnesWhenEveryOptionIsOn) {
  TallyResult result;
  TallySettings& s = result.settings;
  s.mode = kModeType;
  s.bandOnly = s.contentOnly = s.exactMatch = s.ignoreCaseWidth = true;
  s.noOverlap = s.noTentative = true;
  s.selectedKeys = {"tanaka"};
  s.capacityMinutes = 480;
  s.calendarPath = "calendar.txt";
  result.capacity.emplace();
  s.compare = CompareRequest{.kind = CompareKind::kYear};
  s.onlyTypes = {"x"};
  s.excludeContentTexts = {"y"};
  std::ostringstream out;
  JsonFormatter().Write(result, out);
  const nlohmann::json doc = nlohmann::json::parse(out.str());
  std::set<std::string> shown;
  for (const auto& [key, value] : doc.at("options").items()) shown.insert(key);
  std::set<std::string> described;
  for (const RunOption& option : RunOptions()) {
    if (!option.jsonKey.empty()) described.emplace(option.jsonKey);
  }
  EXPECT_EQ(shown, described);
}

TEST(RunOptions, EachStoredKeyIsDescribedOnce) {
  std::set<std::string_view> keys;
  for (const RunOption& option : RunOptions()) {
    if (!option.storedKey.empty()) {
      EXPECT_TRUE(keys.insert(option.storedKey).second) << option.storedKey;
    }
  }
}

}  // namespace
}  // namespace tallyer

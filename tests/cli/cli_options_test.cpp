/*
 * Tests ParseCommandLine. Each test calls it through Parse with one fixed present moment, then
 * checks the ParseResult, the TallySettings and output targets it fills in, and what it wrote to
 * the out and err streams. The tests pin these rules: option text arrives as UTF-8 but names, keys
 * and contents are stored in CP932; most paths are kept as given while a type file becomes
 * absolute; every refusal is one prefixed line on err that points to --help; and help goes to out
 * alone.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "data/cp932.h"
#include "support/schedule_builders.h"

namespace tallyer::cli {
namespace {

using tallyer::testing::J;

// Every parse takes this as the present. That makes the defaults derived from it exact: the
// default period runs from 2025-05-15 up to this very second.
const DateTime kNow = DateTime::FromParts(2025, 6, 14, 15, 20, 5);

// Holds everything one ParseCommandLine call produces, so a test can check the result, the request
// and both streams together.
struct Parsed {
  ParseResult result;
  CliRequest request;
  std::string out;
  std::string err;
};

// Puts the program name in front, as a real argv would have it, so the parser sees only the given
// words as options and operands.
Parsed Parse(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv{"tallyer-cli"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Parsed p;
  std::ostringstream out, err;
  p.result =
      ParseCommandLine(static_cast<int>(argv.size()), argv.data(), kNow, p.request, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// Without options, the whole group is tallied with no member keys. The mode is the total and no
// output target is set. The band still has default times, 17:30 to 23:59, stored on the reference
// date 2000-01-01 as --band values are, but bandOnly stays off.
TEST(CliOptionsTest, DefaultsAreTheDesktopProgramsForAWholeGroup) {
  const Parsed p = Parse({"data/営業部.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  const TallySettings& s = p.request.settings;
  EXPECT_EQ(s.groupPath, std::filesystem::u8path("data/営業部.group"));  // as given
  EXPECT_TRUE(s.everyone);
  EXPECT_TRUE(s.selectedKeys.empty());
  EXPECT_EQ(s.firstDate, DateTime::FromParts(2025, 5, 15));
  EXPECT_EQ(s.lastDate, kNow);
  EXPECT_EQ(s.mode, kModeTotal);
  // The default type file stays kHintPath exactly, while a type file given with --type-file is
  // made absolute (see EveryOptionReachesItsSetting).
  EXPECT_EQ(s.typeFilePath, kHintPath);
  EXPECT_FALSE(s.bandOnly);
  EXPECT_EQ(s.bandStart, DateTime::FromParts(2000, 1, 1, 17, 30));
  EXPECT_EQ(s.bandEnd, DateTime::FromParts(2000, 1, 1, 23, 59));
  EXPECT_FALSE(s.contentOnly);
  EXPECT_TRUE(s.contentText.empty());
  EXPECT_FALSE(s.exactMatch);
  EXPECT_FALSE(s.ignoreCaseWidth);
  EXPECT_FALSE(s.noOverlap);
  EXPECT_FALSE(s.noTentative);
  EXPECT_EQ(s.durationFormat, 0);
  EXPECT_TRUE(s.outputPath.empty());
  // Target returns null for any format that was not asked for, which is how a test tells "not
  // requested" from "requested".
  EXPECT_FALSE(p.request.Target("csv") != nullptr);
  EXPECT_FALSE(p.request.Target("html") != nullptr);
  EXPECT_EQ(p.err, "");
}

// A capacity must be hours, a colon and exactly two minute digits, from 0:01 up to 24:00. For
// example, 7:45 gives 7 × 60 + 45 = 465. 0:00 and anything past 24:00 are refused, as are
// full-width digits and a dot separator. The table's 0 means "refused", which is possible only
// because 0:00 itself is refused.
TEST(CliOptionsTest, CapacityTakesAWorkingDayOfOneMinuteToADay) {
  const struct {
    const char* text;
    int minutes;  // 0: a usage error
  } cases[] = {{"8:00", 480}, {"08:00", 480}, {"7:45", 465}, {"0:01", 1}, {"24:00", 1440},
               {"0:00", 0},   {"24:01", 0},   {"25:00", 0},  {"8:60", 0}, {"8", 0},
               {"8:0", 0},    {"8:000", 0},   {"123:00", 0}, {":30", 0},  {"-1:00", 0},
               {"8.00", 0},   {"", 0},        {"８:00", 0}};
  for (const auto& c : cases) {
    const Parsed p = Parse({"--capacity", c.text, "g.group"});
    if (c.minutes == 0) {
      EXPECT_EQ(p.result, ParseResult::kUsageError) << c.text;
      continue;
    }
    ASSERT_EQ(p.result, ParseResult::kProceed) << c.text << p.err;
    EXPECT_EQ(p.request.settings.capacityMinutes, c.minutes) << c.text;
  }
  // Without --capacity the setting is 0.
  EXPECT_EQ(Parse({"g.group"}).request.settings.capacityMinutes, 0);
}

// A calendar alone is refused, and the message must name --capacity.
TEST(CliOptionsTest, ACalendarNeedsACapacityExceptForTheHolidays) {
  const Parsed alone = Parse({"--calendar", "cal.txt", "g.group"});
  EXPECT_EQ(alone.result, ParseResult::kUsageError);
  EXPECT_NE(alone.err.find("--capacity"), std::string::npos) << alone.err;
  const Parsed with = Parse({"--calendar", "cal.txt", "--capacity", "7:30", "g.group"});
  ASSERT_EQ(with.result, ParseResult::kProceed) << with.err;
  EXPECT_EQ(with.request.settings.calendarPath, std::filesystem::u8path("cal.txt"));  // as given
  // With --holidays, a calendar is accepted without a capacity and even without a group file. The
  // same holidays with a capacity but no calendar are refused.
  EXPECT_EQ(Parse({"--holidays", "2025", "--calendar", "cal.txt"}).result, ParseResult::kProceed);
  EXPECT_EQ(Parse({"--holidays", "2025", "--capacity", "8:00"}).result, ParseResult::kUsageError);
}

// Every option at once. It shows that each option sets its own field and that none of them
// swallows the positional group file.
TEST(CliOptionsTest, EveryOptionReachesItsSetting) {
  const Parsed p = Parse({"--from",       "2005-04-01",
                          "--to",         "2005-04-30T18:30",
                          "--mode",       "3",
                          "--type-file",  "colours/営業部.type",
                          "--band",       "9:00-18:15",
                          "--content",    "会議",
                          "--exact",      "--ignore-case-width",
                          "--no-overlap", "--no-tentative",
                          "--format",     "2",
                          "--csv",        "out.csv",
                          "--html",       "out.html",
                          "g.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  const TallySettings& s = p.request.settings;
  EXPECT_EQ(s.firstDate, DateTime::FromParts(2005, 4, 1));
  EXPECT_EQ(s.lastDate, DateTime::FromParts(2005, 4, 30, 18, 30));
  EXPECT_EQ(s.mode, kModeType);
  // A relative --type-file is resolved against the current directory. --csv and --html paths, by
  // contrast, are kept as given.
  EXPECT_EQ(s.typeFilePath,
            std::filesystem::absolute(std::filesystem::u8path("colours/営業部.type")));
  EXPECT_TRUE(s.typeFilePath.is_absolute());
  EXPECT_TRUE(s.bandOnly);
  EXPECT_EQ(s.bandStart, DateTime::FromParts(2000, 1, 1, 9, 0));
  EXPECT_EQ(s.bandEnd, DateTime::FromParts(2000, 1, 1, 18, 15));
  EXPECT_TRUE(s.contentOnly);
  EXPECT_EQ(s.contentText, "\x89\xef\x8b\x63");  // 会議 in CP932
  EXPECT_TRUE(s.exactMatch);
  EXPECT_TRUE(s.ignoreCaseWidth);
  EXPECT_TRUE(s.noOverlap);
  EXPECT_TRUE(s.noTentative);
  EXPECT_EQ(s.durationFormat, 2);
  ASSERT_TRUE(p.request.Target("csv") != nullptr);
  EXPECT_EQ(p.request.Target("csv")->path, std::filesystem::path("out.csv"));
  EXPECT_FALSE(p.request.Target("csv")->toStdout);
  ASSERT_TRUE(p.request.Target("html") != nullptr);
  EXPECT_EQ(p.request.Target("html")->path, std::filesystem::path("out.html"));
}

// The option counts from 1, as the help's numbered list of modes does, while the setting counts
// from 0. That is why --mode 3 above gives kModeType.
TEST(CliOptionsTest, ModesAreNumberedLikeTheList) {
  for (int n = 1; n <= 4; ++n) {
    const std::string text = std::to_string(n);
    const Parsed p = Parse({"--mode", text.c_str(), "g.group"});
    ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
    EXPECT_EQ(p.request.settings.mode, n - 1);
  }
}

// Naming any member turns everyone off. Each key is stored in CP932 for matching, while
// memberArguments keeps the UTF-8 text as typed for messages.
TEST(CliOptionsTest, EachMemberOptionTakesOneKeyAndTheGroupStaysPositional) {
  const Parsed p = Parse({"--member", "tanaka", "--member", "鈴木", "g.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  EXPECT_FALSE(p.request.settings.everyone);
  EXPECT_EQ(p.request.settings.selectedKeys,
            (std::vector<std::string>{"tanaka", "\x97\xe9\x96\xd8"}));  // 鈴木 in CP932
  EXPECT_EQ(p.request.memberArguments, (std::vector<std::string>{"tanaka", "鈴木"}));
  EXPECT_EQ(p.request.settings.groupPath, std::filesystem::path("g.group"));
}

// Passing --content with an empty text still counts as asking for the content filter, so
// contentOnly is set.
TEST(CliOptionsTest, AnEmptyContentTextStillFiltersByContent) {
  const Parsed p = Parse({"--content", "", "g.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  EXPECT_TRUE(p.request.settings.contentOnly);
  EXPECT_EQ(p.request.settings.contentText, "");
}

// The first --content becomes contentText, and later ones go to moreContentTexts in order. Colours
// are taken with or without '#' and in either case. For example, #FF8080 is stored as 0x8080FF,
// #ff8080 is then the same colour and is dropped, and 563412 becomes 0x123456. A repeated
// --exclude-type is kept once. Empty content texts pass here only because --exact is given.
TEST(CliOptionsTest, FilterListsKeepEveryValueInTheOrderGiven) {
  const Parsed p = Parse({"--content",
                          "会議",
                          "--content",
                          "",
                          "--exclude-content",
                          "休暇",
                          "--exclude-content",
                          "",
                          "--exact",
                          "--colour",
                          "#FF8080",
                          "--colour",
                          "00ff00",
                          "--colour",
                          "#ff8080",
                          "--exclude-colour",
                          "563412",
                          "--type",
                          "外出",
                          "--type-file",
                          "t.type",
                          "--exclude-type",
                          "会議",
                          "--exclude-type",
                          "会議",
                          "g.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  const TallySettings& s = p.request.settings;
  EXPECT_TRUE(s.contentOnly);
  EXPECT_EQ(s.contentText, J("会議"));
  EXPECT_EQ(s.moreContentTexts, (std::vector<std::string>{""}));
  EXPECT_EQ(s.excludeContentTexts, (std::vector<std::string>{J("休暇"), ""}));
  // Stored as the files store colours, 0x00BBGGRR; each once.
  EXPECT_EQ(s.onlyColours, (std::vector<std::uint32_t>{0x8080FFu, 0x00FF00u}));
  EXPECT_EQ(s.excludeColours, (std::vector<std::uint32_t>{0x123456u}));
  EXPECT_EQ(s.onlyTypes, (std::vector<std::string>{J("外出")}));
  EXPECT_EQ(s.excludeTypes, (std::vector<std::string>{J("会議")}));
  // Only texts to drop: the keep step stays off.
  const Parsed drop = Parse({"--exclude-content", "休暇", "g.group"});
  ASSERT_EQ(drop.result, ParseResult::kProceed) << drop.err;
  EXPECT_FALSE(drop.request.settings.contentOnly);
}

// "-" sends that format to standard output. Other formats keep their files, and at most one format
// may take standard output.
TEST(CliOptionsTest, DashMeansStandardOutput) {
  const Parsed p = Parse({"--csv", "-", "--html", "page.html", "g.group"});
  ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
  EXPECT_TRUE(p.request.Target("csv")->toStdout);
  EXPECT_FALSE(p.request.Target("html")->toStdout);
}

// One refused command line, with a piece its error message must contain.
struct UsageCase {
  std::vector<const char*> arguments;
  const char* messagePart;
};

class CliUsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

// The rfind at position 0 is a starts-with test. Every refusal must leave out empty, begin err
// with the program's prefix, name what was wrong and point to --help.
TEST_P(CliUsageErrorTest, IsRefusedWithAMessage) {
  const UsageCase& c = GetParam();
  std::vector<const char*> argv{"tallyer-cli"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  CliRequest request;
  std::ostringstream out, err;
  EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), kNow, request, out, err),
            ParseResult::kUsageError);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str().rfind("tallyer-cli: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("--help"), std::string::npos);
}

// The refusals covered: out-of-range or non-numeric modes and formats, impossible dates, empty
// output paths, two formats on standard output, and --by or --by-category with outputs that cannot
// hold them. Also refused: --by-category outside modes 2 to 4 or together with --no-by-category,
// unknown options, malformed colours, an empty --exclude-content without --exact, --type without a
// type file, an empty type name, and a second group file, which the message names.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageErrorTest,
    ::testing::Values(
        UsageCase{{}, "GROUP_FILE"}, UsageCase{{"--mode", "0", "g.group"}, "--mode"},
        UsageCase{{"--mode", "5", "g.group"}, "--mode"},
        UsageCase{{"--mode", "two", "g.group"}, "--mode"},
        UsageCase{{"--format", "4", "g.group"}, "--format"},
        UsageCase{{"--from", "2005-04-31", "g.group"}, "--from の日付が不正です: 2005-04-31"},
        UsageCase{{"--to", "yesterday", "g.group"}, "--to の日付が不正です: yesterday"},
        UsageCase{{"--band", "9-18", "g.group"}, "--band の時間帯が不正です: 9-18"},
        UsageCase{{"--csv", "", "g.group"}, "--csv"},
        UsageCase{{"--csv", "-", "--html", "-", "g.group"}, "--csv - と --html -"},
        UsageCase{{"--csv", "-", "--json", "-", "g.group"}, "--csv - と --json -"},
        UsageCase{{"--json", "", "g.group"}, "--json"},
        UsageCase{{"--by", "quarter", "g.group"}, "--by"},
        UsageCase{{"--by", "month", "--csv", "a.csv", "g.group"},
                  "--by は --json、--xlsx、--report か表示の表と使います"},
        UsageCase{{"--by", "week", "--html", "-", "g.group"},
                  "--by は --json、--xlsx、--report か表示の表と使います"},
        UsageCase{{"--by-category", "g.group"}, "--by-category はモード 2～4 で使います"},
        UsageCase{{"--by-category", "--mode", "4", "--csv", "a.csv", "--html", "b.html", "g.group"},
                  "--by-category は --json、--xlsx、--report か表示の表と使います"},
        UsageCase{{"--by-category", "--mode", "2", "--entries-csv", "-", "g.group"},
                  "--by-category は --json、--xlsx、--report か表示の表と使います"},
        UsageCase{{"--by-category", "--no-by-category", "--mode", "2", "g.group"},
                  "--by-category excludes --no-by-category"},
        UsageCase{{"--no-such-option", "g.group"}, "--no-such-option"},
        UsageCase{{"--colour", "red", "g.group"}, "--colour の色が不正です: red"},
        UsageCase{{"--exclude-colour", "#12345", "g.group"}, "--exclude-colour の色が不正です"},
        UsageCase{{"--colour", "#12345g", "g.group"}, "--colour の色が不正です"},
        UsageCase{{"--exclude-content", "", "g.group"}, "--exclude-content '' は --exact"},
        UsageCase{{"--type", "会議", "g.group"}, "--type-file が必要です"},
        UsageCase{{"--exclude-type", "", "--type-file", "t.type", "g.group"},
                  "--exclude-type のタイプ名が空です"},
        UsageCase{{"a.group", "b.group"}, "b.group"}));

// All five unit names map to their PeriodUnit. A CSV next to a JSON on standard output is
// accepted, because the JSON holds the breakdown. Without --by, breakdownUnit stays empty.
TEST(CliOptionsTest, ByNamesItsUnitAndGoesWithJsonOrTheTable) {
  const std::pair<const char*, PeriodUnit> units[] = {{"day", PeriodUnit::kDay},
                                                      {"week", PeriodUnit::kWeek},
                                                      {"month", PeriodUnit::kMonth},
                                                      {"year", PeriodUnit::kYear},
                                                      {"fiscal-year", PeriodUnit::kFiscalYear}};
  for (const auto& [name, unit] : units) {
    const Parsed p = Parse({"--by", name, "g.group"});
    ASSERT_EQ(p.result, ParseResult::kProceed) << p.err;
    EXPECT_EQ(p.request.settings.breakdownUnit, unit) << name;
  }
  const Parsed withJson = Parse({"--by", "year", "--csv", "a.csv", "--json", "-", "g.group"});
  ASSERT_EQ(withJson.result, ParseResult::kProceed) << withJson.err;
  EXPECT_TRUE(withJson.request.Target("json")->toStdout);
  EXPECT_FALSE(Parse({"g.group"}).request.settings.breakdownUnit.has_value());
}

// byCategory is off unless asked for. With mode 3 and no output option it is accepted for the
// shown table. Together with --by month, a CSV is accepted because a JSON on standard output is
// also requested.
TEST(CliOptionsTest, ByCategoryGoesWithByAndAnOutputThatHoldsIt) {
  EXPECT_FALSE(Parse({"--mode", "2", "g.group"}).request.settings.byCategory);
  const Parsed table = Parse({"--by-category", "--mode", "3", "g.group"});
  ASSERT_EQ(table.result, ParseResult::kProceed) << table.err;
  EXPECT_TRUE(table.request.settings.byCategory);
  const Parsed withJson = Parse({"--by-category", "--mode", "4", "--by", "month", "--csv", "a.csv",
                                 "--json", "-", "g.group"});
  ASSERT_EQ(withJson.result, ParseResult::kProceed) << withJson.err;
  EXPECT_TRUE(withJson.request.settings.byCategory);
  EXPECT_EQ(withJson.request.settings.breakdownUnit, PeriodUnit::kMonth);
}

// --help is its own result, not an error. Everything it prints goes to out and err stays empty.
// The pieces checked include every option, the four numbered modes and the word for "default" in
// both languages.
TEST(CliOptionsTest, HelpNamesEveryOptionInJapaneseAndEnglish) {
  const Parsed p = Parse({"--help"});
  EXPECT_EQ(p.result, ParseResult::kHelpShown);
  EXPECT_EQ(p.err, "");
  for (const char* part : {"GROUP_FILE",
                           "--from",
                           "--to",
                           "--member",
                           "--mode",
                           "--type-file",
                           "--band",
                           "--content",
                           "--exact",
                           "--ignore-case-width",
                           "--no-overlap",
                           "--no-tentative",
                           "--format",
                           "--csv",
                           "--html",
                           "--json",
                           "--by",
                           "--version",
                           "1. 合計時間",
                           "2. 色別合計時間",
                           "3. タイプ別合計時間",
                           "4. 内容別合計時間",
                           "hh時間mm分",
                           "default",
                           "既定"}) {
    EXPECT_NE(p.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace tallyer::cli

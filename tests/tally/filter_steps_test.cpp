// The run's filters as one walk: which schedules each step keeps, and what
// they left out of the listed members' schedules, each under the first step
// that dropped it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/type_colors.h"
#include "support/schedule_builders.h"
#include "tally/month_filter.h"
#include "tally/type_choice.h"

namespace tallyer {
namespace {

using testing::At;
using testing::J;

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x008000;

// One schedule of the test month. Unless set, it is red, not tentative, and belongs to the listed
// member k1.
struct Record {
  const char* start;
  const char* end;
  const char* content;
  std::uint32_t color = kRed;
  bool tentative = false;
  const char* key = "k1";
};

// June 2005: k1 is listed, k2 is not.
const std::vector<Record> kMonth = {
    {"2005-06-01 09:00", "2005-06-01 10:00", "定例会議"},
    {"2005-06-01 13:00", "2005-06-01 15:00", "キュウカ", kBlue},
    {"2005-06-02 07:00", "2005-06-02 08:00", "会議", kGreen},
    {"2005-06-02 08:30", "2005-06-02 09:30", "打合せ", kRed, true},
    {"2005-06-03 20:00", "2005-06-04 02:00", "", kBlue},
    {"2005-06-03 09:00", "2005-06-03 10:00", "会議", kRed, false, "k2"},
};

// set edits the settings and the colour choice before the filter runs. leftOut holds the figures
// expected under each step.
struct StepCase {
  const char* name;
  void (*set)(TallySettings&, ColourChoice&);
  std::vector<std::string> keptContents;  // the listed member's, in order
  MonthLeftOut leftOut;
};

// Only count and minutes are compared; step names the failing figure in the message.
void ExpectFigures(const TallyFigures& actual, const TallyFigures& expected, const char* step) {
  EXPECT_EQ(actual.count, expected.count) << step;
  EXPECT_EQ(actual.minutes, expected.minutes) << step;
}

class FilterStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FilterStepsTest, KeepsAndLeavesOut) {
  const StepCase& c = GetParam();
  TallySettings settings;
  settings.firstDate = At("2005-06-01 00:00");
  settings.lastDate = At("2005-06-30 00:00");
  // The filter keeps a pointer to settings, so the edits made by c.set afterwards still reach it.
  // filter.colours is passed by reference.
  MonthFilter filter{&settings, {}};
  c.set(settings, filter.colours);
  CMember listed;
  listed.key = "k1";
  // Only k1 is listed, so k2's record is neither kept nor counted as left out.
  filter.listed = {&listed};

  TextPool texts;
  std::vector<CSchedule> records;
  for (const Record& r : kMonth) {
    CSchedule& s = records.emplace_back();
    s.start = At(r.start);
    s.end = At(r.end);
    // The texts are interned in the pool, which must outlive the records because their contents
    // are read back at the check.
    s.content = texts.Intern(J(r.content));
    s.memberKey = texts.Intern(r.key);
    s.color = r.color;
    if (r.tentative) s.kindFlags |= CSchedule::kTentative;
  }
  std::vector<MemberResult> results;
  MonthSums sums;
  filter.Apply(records, results, sums);

  std::vector<std::string> kept;
  // results.at(0) is the one listed member; at throws if Apply returned no result.
  for (const CSchedule* s : results.at(0).schedules) kept.emplace_back(s->content);
  std::vector<std::string> expected;
  for (const std::string& text : c.keptContents) expected.push_back(J(text));
  EXPECT_EQ(kept, expected);
  ExpectFigures(sums.leftOut.content, c.leftOut.content, "content");
  ExpectFigures(sums.leftOut.colour, c.leftOut.colour, "colour");
  ExpectFigures(sums.leftOut.band, c.leftOut.band, "band");
  ExpectFigures(sums.leftOut.tentative, c.leftOut.tentative, "tentative");
  EXPECT_EQ(sums.leftOut.bandTrimmed, c.leftOut.bandTrimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterStepsTest,
    ::testing::Values(StepCase{"none",
                               [](TallySettings&, ColourChoice&) {},
                               {"定例会議", "キュウカ", "会議", "打合せ", ""},
                               {}},
                      StepCase{"AnyTextToKeep",
                               [](TallySettings& s, ColourChoice&) {
                                 // Worked figures: k1's schedules are worth 60, 120, 60, 60 and
                                 // 360. 定例会議 contains 会議 and is kept; キュウカ (120) and the empty
                                 // content (360) fail both texts, giving {2, 480}.
                                 s.contentOnly = true;
                                 s.contentText = J("会議");
                                 s.moreContentTexts = {J("打合せ")};
                               },
                               {"定例会議", "会議", "打合せ"},
                               {.content = {2, 480}}},
                      StepCase{"TextsToDropWin",
                               [](TallySettings& s, ColourChoice&) {
                                 // A text to drop overrides a text to keep: 定例会議 contains 会議 but
                                 // also 定例, so only 会議 stays. The content step drops 60 + 120 + 60
                                 // + 360 = 600 over 4 schedules.
                                 s.contentOnly = true;
                                 s.contentText = J("会議");
                                 s.excludeContentTexts = {J("定例"), J("キュウ")};
                               },
                               {"会議"},
                               {.content = {4, 600}}},
                      StepCase{"AnEmptyExactTextDropsTheEmptyContent",
                               [](TallySettings& s, ColourChoice&) {
                                 // With exact matching, an empty text to drop removes only the
                                 // empty content, worth 360 as 20:00 to 02:00.
                                 s.exactMatch = true;
                                 s.excludeContentTexts = {""};
                               },
                               {"定例会議", "キュウカ", "会議", "打合せ"},
                               {.content = {1, 360}}},
                      StepCase{"FoldedTextsToDrop",
                               [](TallySettings& s, ColourChoice&) {
                                 // Folding case and width lets the half-width ｷｭｳｶ drop the
                                 // full-width キュウカ, worth 120.
                                 s.ignoreCaseWidth = true;
                                 s.excludeContentTexts = {J("ｷｭｳｶ")};
                               },
                               {"定例会議", "会議", "打合せ", ""},
                               {.content = {1, 120}}},
                      StepCase{"ColoursToKeepAndDrop",
                               [](TallySettings&, ColourChoice& c) {
                                 // A colour to drop overrides a colour to keep, so blue goes. Left
                                 // out are blue キュウカ 120, green 会議 60 and blue empty content 360:
                                 // {3, 540}.
                                 c.only = {kRed, kBlue};
                                 c.exclude = {kBlue};
                               },
                               {"定例会議", "打合せ"},
                               {.colour = {3, 540}}},
                      // The content step comes first: キュウカ is left out there, not as a colour.
                      StepCase{"ContentBeforeColour",
                               [](TallySettings& s, ColourChoice& c) {
                                 // キュウカ is blue as well, but the content step removes it first.
                                 // The colour step then gets only green 会議 60 and blue empty
                                 // content 360.
                                 s.excludeContentTexts = {J("キュウカ")};
                                 c.exclude = {kBlue, kGreen};
                               },
                               {"定例会議", "打合せ"},
                               {.content = {1, 120}, .colour = {2, 420}}},
                      // 20:00-02:00 is worth 360 before the band; 07:00-08:00 lies outside.
                      StepCase{"BandCutsAndDrops",
                               [](TallySettings& s, ColourChoice&) {
                                 // The band's date is 2000-01-01 and the records are in June, so
                                 // only its time of day takes part. 打合せ loses 08:30 to 08:45 (15).
                                 // The 20:00 to 02:00 schedule keeps 20:00 to 21:00 and loses 300.
                                 s.bandOnly = true;
                                 s.bandStart = At("2000-01-01 08:45");
                                 s.bandEnd = At("2000-01-01 21:00");
                               },
                               {"定例会議", "キュウカ", "打合せ", ""},
                               {.band = {1, 60}, .bandTrimmed = 15 + 300}},
                      // A tentative schedule is worth its span before the band's clipping.
                      StepCase{"TentativeAfterTheBand",
                               [](TallySettings& s, ColourChoice&) {
                                 // The empty content's 360 is clipped to 20:00 to 23:59 (239), so
                                 // it loses 121. 打合せ's 30 minutes before 09:00 are not in
                                 // bandTrimmed, because the tentative step leaves it out whole at
                                 // 60.
                                 s.bandOnly = true;
                                 s.bandStart = At("2000-01-01 09:00");
                                 s.bandEnd = At("2000-01-01 23:59");
                                 s.noTentative = true;
                               },
                               {"定例会議", "キュウカ", ""},
                               {.band = {1, 60}, .tentative = {1, 60}, .bandTrimmed = 121}}));

// A name owns a colour only when it is the first entry with that colour. 会議 owns red (index 0) and
// green (index 3). 打合せ's red already belongs to 会議, so it owns none.
TEST(TypeChoiceTest, AColourIsNamedByItsFirstEntry) {
  CTypeColors table;
  table.names = {J("会議"), J("外出"), J("打合せ"), J("会議"), ""};
  table.colors = {kRed, kBlue, kRed, kGreen, 0x123456};
  EXPECT_EQ(ColoursNamed(table, J("会議")), (std::vector<std::uint32_t>{kRed, kGreen}));
  EXPECT_TRUE(ColoursNamed(table, J("打合せ")).empty());

  TallySettings s;
  s.onlyTypes = {J("外出")};
  s.excludeTypes = {J("会議")};
  s.onlyColours = {kBlue, 0x111111};
  // No problem is reported while every name is known and owns a colour.
  EXPECT_EQ(CheckTypeNames(table, s), std::nullopt);
  // only gets 外出's blue and the listed colours, with blue appearing once. exclude gets the two
  // colours 会議 owns.
  const ColourChoice choice = ResolveColourChoice(s, &table);
  EXPECT_EQ(choice.only, (std::vector<std::uint32_t>{kBlue, 0x111111}));
  EXPECT_EQ(choice.exclude, (std::vector<std::uint32_t>{kRed, kGreen}));

  const struct {
    std::string name;
    TypeNameProblem::Kind kind;
    std::string otherName;
  } problems[] = {{"", TypeNameProblem::kEmpty, ""},
                  {J("休暇"), TypeNameProblem::kUnknown, ""},
                  {J("打合せ"), TypeNameProblem::kNoColour, J("会議")}};
  // 会議 stays first in each case, so the problem reported is the second name's. 打合せ is known but
  // owns no colour, and otherName gives 会議, the entry owning its red.
  for (const auto& p : problems) {
    s.excludeTypes = {J("会議"), p.name};
    const auto problem = CheckTypeNames(table, s);
    ASSERT_TRUE(problem.has_value()) << p.name;
    EXPECT_EQ(problem->kind, p.kind);
    EXPECT_EQ(problem->name, p.name);
    EXPECT_EQ(problem->otherName, p.otherName);
  }
}

}  // namespace
}  // namespace tallyer

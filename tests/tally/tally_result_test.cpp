/*
 * These tests build member results by hand for April 2005, with every schedule on 4 April, and
 * pass them to ResultOf in a chosen mode, optionally with a type colour table. They check the
 * member and team figures, the colour rows, the type rows and the content rows. Line, Figures and
 * Rows flatten a result into strings so that it can be compared with a list of expected lines. The
 * fixture members are 田中 (two overlapping red schedules and one blue), 鈴木 (one green) and 佐藤 (no
 * schedules).
 */
#include "tally/tally_accumulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/cp932.h"
#include "data/type_colors.h"
#include "support/result_of.h"

namespace tallyer {
namespace {

// Rows print these values as six hex digits and sort by value, so kRed (0000ff) comes before
// kGreen, which comes before kBlue (ff0000).
constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kBlue = 0xFF0000u;
constexpr std::uint32_t kGreen = 0x00FF00u;

// Member results made by hand, the whole period at once: 田中 with two red
// schedules (overlapping, 60 + 60 minutes) and one blue, 鈴木 with one green,
// 佐藤 with none.
class TallyResultTest : public ::testing::Test {
 protected:
  // 田中's red schedules run 9:00-10:00 and 9:30-10:30, and the blue one 13:00-13:30. That is 150
  // minutes in all, or 90 + 30 = 120 without overlaps.
  TallyResultTest() {
    groupName_ = Utf8ToCp932("営業部");
    MemberResult& tanaka = Add("tanaka", "田中");
    Schedule(tanaka, kRed, 9, 0, 60, "会議");
    Schedule(tanaka, kRed, 9, 30, 60, "外出");
    Schedule(tanaka, kBlue, 13, 0, 30, "会議");
    Schedule(Add("suzuki", "鈴木"), kGreen, 10, 0, 45, "来客");
    Add("sato", "佐藤");
    settings_.firstDate = DateTime::FromParts(2005, 4, 1);
    settings_.lastDate = DateTime::FromParts(2005, 4, 30);
  }

  MemberResult& Add(const char* key, const char* name) {
    // A deque keeps each CMember at a fixed address for the pointer stored in MemberResult. The
    // returned reference into the vector results_ is used at once, before the next Add.
    CMember& m = members_.emplace_back();
    m.key = key;
    m.name = Utf8ToCp932(name);
    return results_.emplace_back(MemberResult{&m, {}});
  }
  void Schedule(MemberResult& r, std::uint32_t color, int hour, int minute, int minutes,
                const char* content) {
    CSchedule& s = schedules_.emplace_back();
    s.start = DateTime::FromParts(2005, 4, 4, hour, minute);
    // The length is in days, so 60 / 1440.0 gives one hour.
    s.end = s.start.PlusDays(minutes / 1440.0);
    s.color = color;
    s.content = texts_.emplace_back(Utf8ToCp932(content));
    r.schedules.push_back(&s);
  }
  // Sets the mode and builds the result with a fixed generation time, which the first test checks.
  TallyResult Build(int mode, const CTypeColors* types = nullptr) {
    settings_.mode = mode;
    return testing::ResultOf(results_, settings_, types, groupName_,
                             DateTime::FromParts(2025, 1, 2, 3, 4, 5));
  }

  std::string groupName_;
  std::vector<MemberResult> results_;
  TallySettings settings_;
  std::deque<CMember> members_;
  std::deque<CSchedule> schedules_;
  std::deque<std::string> texts_;
};

// "key count/minutes". Built by appending: a literal + a temporary string
// makes GCC 12 warn falsely (-Wrestrict).
std::string Line(std::string key, const TallyFigures& f) {
  key += ' ';
  key += std::to_string(f.count);
  key += '/';
  key += std::to_string(f.minutes);
  return key;
}

// Each member's figures, then the totals.
std::vector<std::string> Figures(const TallyResult& r) {
  std::vector<std::string> out;
  for (const MemberTally& m : r.members) out.push_back(Line(m.key, m.figures));
  out.push_back(Line("total", r.totals));
  return out;
}

// "key count/minutes" of rows; the key is the colour in hex, with the type
// name after a colon, or the content in UTF-8.
std::vector<std::string> Rows(const std::vector<TallyRow>& rows, bool content = false) {
  std::vector<std::string> out;
  for (const TallyRow& row : rows) {
    char color[16];
    // The colour is shown as six lowercase hex digits.
    std::snprintf(color, sizeof color, "%06x", row.color);
    std::string key = content ? Cp932ToUtf8(row.content) : color;
    // A type name is appended only when it is not empty.
    if (!row.typeName.empty()) {
      key += ':';
      key += Cp932ToUtf8(row.typeName);
    }
    out.push_back(Line(key, row.figures));
  }
  return out;
}

// The total 4/195 is 150 + 45 + 0. A member without schedules is still listed. Total mode makes no
// rows and no breakdown.
TEST_F(TallyResultTest, CarriesTheSettingsTheGroupAndTheMembersInReportOrder) {
  const TallyResult r = Build(kModeTotal);
  EXPECT_EQ(r.groupName, Utf8ToCp932("営業部"));
  EXPECT_EQ(r.settings.firstDate, settings_.firstDate);
  EXPECT_EQ(r.generatedAt, DateTime::FromParts(2025, 1, 2, 3, 4, 5));
  ASSERT_EQ(r.members.size(), 3u);
  EXPECT_EQ(r.members[0].name, Utf8ToCp932("田中"));
  EXPECT_EQ(Figures(r),
            (std::vector<std::string>{"tanaka 3/150", "suzuki 1/45", "sato 0/0", "total 4/195"}));
  EXPECT_TRUE(r.members[0].rows.empty());
  EXPECT_TRUE(r.teamRows.empty());
  EXPECT_FALSE(r.breakdown.has_value());
}

// 田中 drops from 150 to 120 and the total from 195 to 165.
TEST_F(TallyResultTest, ModeOneUnderNoOverlapCountsOverlappingTimeOnce) {
  settings_.noOverlap = true;
  EXPECT_EQ(Figures(Build(kModeTotal)),
            (std::vector<std::string>{"tanaka 3/120", "suzuki 1/45", "sato 0/0", "total 4/165"}));
  // The other modes never remove overlaps.
  EXPECT_EQ(Figures(Build(kModeColor)),
            (std::vector<std::string>{"tanaka 3/150", "suzuki 1/45", "sato 0/0", "total 4/195"}));
}

// Rows of the member without schedules are empty. The team rows add every member's colours, so
// green comes from 鈴木.
TEST_F(TallyResultTest, ColourRowsAscendAndTheTeamSumsThem) {
  const TallyResult r = Build(kModeColor);
  EXPECT_EQ(Rows(r.members[0].rows), (std::vector<std::string>{"0000ff 2/120", "ff0000 1/30"}));
  EXPECT_TRUE(r.members[2].rows.empty());
  EXPECT_EQ(Rows(r.teamRows),
            (std::vector<std::string>{"0000ff 2/120", "00ff00 1/45", "ff0000 1/30"}));
}

// Red appears twice in the table. The first entry's name, 会議, goes to that row and again to the
// second, empty red row, not 打合せ. Blue is missing from the table, so its row follows the table
// entries with no name. 佐藤 gets the four table rows and nothing more.
TEST_F(TallyResultTest, TypeRowsFollowTheTableWithTheFirstEntrysNameOnce) {
  CTypeColors types;
  types.names = {Utf8ToCp932("休暇"), Utf8ToCp932("会議"), Utf8ToCp932("打合せ"), ""};
  types.colors = {0x123456u, kRed, kRed, kGreen};
  const TallyResult r = Build(kModeType, &types);
  // A member lists every entry, the second red one empty; green has an empty name.
  EXPECT_EQ(Rows(r.members[0].rows),
            (std::vector<std::string>{"123456:休暇 0/0", "0000ff:会議 2/120", "0000ff:会議 0/0",
                                      "00ff00 0/0", "ff0000 1/30"}));
  EXPECT_EQ(r.members[2].rows.size(), 4u);
  EXPECT_EQ(Figures(r),
            (std::vector<std::string>{"tanaka 3/150", "suzuki 1/45", "sato 0/0", "total 4/195"}));
  // The team has one row per colour.
  EXPECT_EQ(Rows(r.teamRows), (std::vector<std::string>{"123456:休暇 0/0", "0000ff:会議 2/120",
                                                        "00ff00 1/45", "ff0000 1/30"}));
  // Outside the type mode the table names nothing.
  EXPECT_EQ(Rows(Build(kModeColor, &types).teamRows),
            (std::vector<std::string>{"0000ff 2/120", "00ff00 1/45", "ff0000 1/30"}));
}

// With no members at all, each table colour still has a team row, named after its first entry, so
// 打合せ never shows.
TEST_F(TallyResultTest, EveryTypeHasItsTeamRowEvenWithNobodyListed) {
  CTypeColors types;
  types.names = {Utf8ToCp932("会議"), Utf8ToCp932("打合せ"), Utf8ToCp932("外出")};
  types.colors = {kRed, kRed, kBlue};
  results_.clear();
  const TallyResult r = Build(kModeType, &types);
  EXPECT_TRUE(r.members.empty());
  EXPECT_EQ(Rows(r.teamRows), (std::vector<std::string>{"0000ff:会議 0/0", "ff0000:外出 0/0"}));
}

// 会議 is 60 minutes of red plus 30 of blue, giving 2/90. Rows follow first occurrence, not the
// alphabet, and the team adds 鈴木's 来客 last.
TEST_F(TallyResultTest, ContentRowsKeepFirstOccurrenceForMembersAndTeam) {
  const TallyResult r = Build(kModeContent);
  EXPECT_EQ(Rows(r.members[0].rows, true), (std::vector<std::string>{"会議 2/90", "外出 1/60"}));
  EXPECT_EQ(Rows(r.teamRows, true),
            (std::vector<std::string>{"会議 2/90", "外出 1/60", "来客 1/45"}));
}

}  // namespace
}  // namespace tallyer

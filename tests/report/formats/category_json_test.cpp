// The grid by category as the JSON gives it, over random runs: each member's
// cells are its rows' figures by key (zeros where it has none), the totals are
// the team rows, and each team row's share is its part of the team's minutes.
// The model reads the JSON's own members and team rows back, so the streamed
// grid is held to the sections beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "report/formats/json_report.h"
#include "support/schedule_builders.h"
#include "tally/member_result.h"
#include "tally/month_filter.h"
#include "tally/tally_accumulator.h"
#include "tally/type_choice.h"

namespace tallyer {
namespace {

using testing::J;
using Json = nlohmann::ordered_json;

const char* const kTexts[] = {"会議", "定例会議", "打合せ", "", "外出", "来客"};
const std::uint32_t kColours[] = {0x0000FF, 0xFF0000, 0x008000, 0x123456, 0xFFFFFF};
const char* const kKeys[] = {"k1", "k2", "k3", "k4", ""};

template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Chance(std::mt19937& random, int percent) {
  return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

// A run of modes 2 to 4 with the grid, over random schedules and filters.
TallyResult RandomRun(std::mt19937& random) {
  TallySettings s;
  s.firstDate = DateTime::FromParts(2005, 6, 5, 12, 0);
  s.lastDate = DateTime::FromParts(2005, 6, 25, 8, 0);
  s.mode = std::uniform_int_distribution<int>(kModeColor, kModeContent)(random);
  s.byCategory = true;
  s.noTentative = Chance(random, 30);
  if (Chance(random, 40)) s.breakdownUnit = PeriodUnit::kWeek;
  if (Chance(random, 30)) s.excludeContentTexts.push_back(J(Pick(random, kTexts)));
  if ((s.bandOnly = Chance(random, 30))) {
    s.bandStart = DateTime::FromParts(2000, 1, 1, 9, 0);
    s.bandEnd = DateTime::FromParts(2000, 1, 1, 18, 0);
  }
  MonthFilter filter{&s, {}};
  filter.colours = ResolveColourChoice(s, nullptr);
  std::vector<CMember> members(
      static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 4)(random)));
  for (std::size_t i = 0; i < members.size(); ++i) {
    members[i].key = kKeys[i];
    filter.listed.push_back(&members[i]);
  }
  TallyAccumulator sums(s, nullptr, filter.listed);
  filter.summer = &sums;

  TextPool texts;
  std::vector<CSchedule> records;
  const int count = std::uniform_int_distribution<int>(0, 60)(random);
  for (int i = 0; i < count; ++i) {
    CSchedule& r = records.emplace_back();
    const int day = std::uniform_int_distribution<int>(1, 30)(random);
    const int minute = std::uniform_int_distribution<int>(0, 1439)(random);
    const int length = std::uniform_int_distribution<int>(0, 600)(random);
    r.start = DateTime::FromParts(2005, 6, day, minute / 60, minute % 60);
    r.end = DateTime{r.start.value + length / 1440.0, DateTime::kValid};
    r.memberKey = texts.Intern(Pick(random, kKeys));
    r.content = texts.Intern(J(Pick(random, kTexts)));
    r.color = Pick(random, kColours);
    if (Chance(random, 15)) r.kindFlags |= CSchedule::kTentative;
  }
  std::vector<MemberResult> results;
  MonthSums part;
  filter.Apply(records, results, part);
  sums.AddMonth(part, s.firstDate);
  return sums.Finish("", DateTime{});
}

// A row's key as the JSON gives it: its figures and share left out.
Json KeyOf(const Json& row) {
  Json key = Json::object();
  for (const char* name : {"colour", "type", "content"}) {
    if (row.contains(name)) key[name] = row[name];
  }
  return key;
}

// An object's keys in their order.
std::vector<std::string> KeysIn(const Json& doc) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  return keys;
}

TEST(CategoryJson, TheGridIsTheMembersRowsByKeyAndItsTotalsTheTeamRows) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    const TallyResult result = RandomRun(random);
    std::ostringstream out;
    JsonFormatter().Write(result, out);
    const Json doc = Json::parse(out.str());
    ASSERT_TRUE(doc.contains("categories")) << seed;
    const Json& grid = doc["categories"];
    const Json& teamRows = doc["teamRows"];

    // Right after the breakdown (or the team rows), before what was left out.
    const std::vector<std::string> keys = KeysIn(doc);
    const auto at = [&](const std::string& key) {
      return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    EXPECT_EQ(at("categories"), at(doc.contains("breakdown") ? "breakdown" : "teamRows") + 1)
        << seed;

    ASSERT_EQ(grid["keys"].size(), teamRows.size()) << seed;
    for (std::size_t k = 0; k < teamRows.size(); ++k)
      EXPECT_EQ(grid["keys"][k], KeyOf(teamRows[k])) << seed;

    ASSERT_EQ(grid["members"].size(), doc["members"].size()) << seed;
    for (std::size_t i = 0; i < doc["members"].size(); ++i) {
      const Json& member = doc["members"][i];
      const Json& line = grid["members"][i];
      EXPECT_EQ(line["key"], member["key"]) << seed;
      std::map<std::string, Json> rows;
      for (const Json& row : member["rows"]) rows[KeyOf(row).dump()] = row;
      ASSERT_EQ(line["cells"].size(), teamRows.size()) << seed;
      long long count = 0, minutes = 0;
      for (std::size_t k = 0; k < teamRows.size(); ++k) {
        const auto row = rows.find(grid["keys"][k].dump());
        const Json expected = row == rows.end() ? Json{{"count", 0}, {"minutes", 0}}
                                                : Json{{"count", row->second["count"]},
                                                       {"minutes", row->second["minutes"]}};
        EXPECT_EQ(line["cells"][k], expected) << seed << " " << i << " " << k;
        count += line["cells"][k]["count"].get<long long>();
        minutes += line["cells"][k]["minutes"].get<long long>();
      }
      // Every row of the member has its column.
      EXPECT_EQ(count, member["count"].get<long long>()) << seed << " " << i;
      EXPECT_EQ(minutes, member["minutes"].get<long long>()) << seed << " " << i;
    }

    const long long teamMinutes = doc["totals"]["minutes"].get<long long>();
    for (std::size_t k = 0; k < teamRows.size(); ++k) {
      EXPECT_EQ(grid["totals"][k],
                (Json{{"count", teamRows[k]["count"]}, {"minutes", teamRows[k]["minutes"]}}))
          << seed << " " << k;
      // The share follows the minutes.
      const std::vector<std::string> fields = KeysIn(teamRows[k]);
      ASSERT_GE(fields.size(), 2u);
      EXPECT_EQ(fields[fields.size() - 2], "minutes");
      EXPECT_EQ(fields.back(), "share");
      const Json& share = teamRows[k]["share"];
      if (teamMinutes == 0) {
        EXPECT_TRUE(share.is_null()) << seed;
      } else {
        EXPECT_EQ(share.get<double>(),
                  static_cast<double>(teamRows[k]["minutes"].get<long long>()) /
                      static_cast<double>(teamMinutes))
            << seed << " " << k;
      }
    }
  }
}

}  // namespace
}  // namespace tallyer

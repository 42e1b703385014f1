/*
 * Checks CategoryGrid and ShowCategories against plain models over 300 seeded random runs,
 * alternating content keys and colour keys. The team rows built from random members fix the
 * columns. Each member's cells must equal that member's row for the column's key, or zero where
 * the member has no such row. The shown columns must be the three largest by minutes, kept in team
 * order, and folding a member's cells into them plus その他 must keep its totals. ShareOf is checked
 * for a plain ratio and for no minutes.
 */
#include "tally/category_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tally/shown_categories.h"
#include "tally/team_rows.h"

namespace tallyer {
namespace {

// Random members, each with rows of distinct keys (as the engine gives them),
// some members without rows.
std::vector<MemberTally> RandomMembers(std::mt19937& random, bool byContent) {
  // Makes up to 8 members, each with up to 12 of the keys 0 to 11. The keys are shuffled and then
  // cut short, so no key repeats within a member.
  std::uniform_int_distribution<int> memberCount(0, 8), keyCount(0, 12), figure(0, 500);
  std::vector<MemberTally> members(static_cast<std::size_t>(memberCount(random)));
  for (std::size_t i = 0; i < members.size(); ++i) {
    members[i].key = std::to_string(i);
    std::vector<int> keys(12);
    for (int k = 0; k < 12; ++k) keys[static_cast<std::size_t>(k)] = k;
    std::shuffle(keys.begin(), keys.end(), random);
    keys.resize(static_cast<std::size_t>(keyCount(random)));
    for (const int k : keys) {
      TallyRow& row = members[i].rows.emplace_back();
      if (byContent)
        row.content = std::to_string(k) + "件目";
      else
        row.color = static_cast<std::uint32_t>(k * 0x010203);
      // Minutes repeat often, so the largest keys tie.
      row.figures = {figure(random) % 7, (figure(random) % 5) * 30};
    }
  }
  return members;
}

// Joins content and colour into one string, so a row's key is unique whichever of the two the run
// uses.
std::string KeyOf(const TallyRow& row) {
  std::string key = row.content;
  key += '#';
  key += std::to_string(row.color);
  return key;
}

TEST(CategoryGridTest, CellsAreTheMembersRowsByKeyAndTotalsTheTeamRows) {
  // The fixed seed gives every test run the same members.
  std::mt19937 random(33);
  for (int run = 0; run < 300; ++run) {
    const bool byContent = run % 2 == 0;
    const std::vector<MemberTally> members = RandomMembers(random, byContent);
    const TypeNames names(nullptr);
    const std::vector<TallyRow> team =
        byContent ? TeamContentRows(members) : TeamColorRows(members, nullptr, names);
    const CategoryGrid grid(members, team, byContent);
    ASSERT_EQ(grid.MemberCount(), members.size());
    ASSERT_EQ(grid.ColumnCount(), team.size());
    EXPECT_EQ(grid.CellCount(), members.size() * team.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      std::map<std::string, TallyFigures> model;
      for (const TallyRow& row : members[i].rows) model[KeyOf(row)] = row.figures;
      const std::vector<TallyFigures> cells = grid.MemberCells(i);
      ASSERT_EQ(cells.size(), team.size());
      for (std::size_t k = 0; k < team.size(); ++k) {
        // A key the member lacks is value-initialised by map::operator[] to zero figures, which is
        // what its cell must hold.
        const TallyFigures expected = model[KeyOf(team[k])];
        EXPECT_EQ(cells[k].count, expected.count) << run << " " << i << " " << k;
        EXPECT_EQ(cells[k].minutes, expected.minutes) << run << " " << i << " " << k;
      }
    }
    for (std::size_t k = 0; k < team.size(); ++k) {
      EXPECT_EQ(grid.Totals()[k].count, team[k].figures.count);
      EXPECT_EQ(grid.Totals()[k].minutes, team[k].figures.minutes);
    }

    // Shown with at most three columns: the largest by minutes, ties in
    // team-row order, kept in that order; その他 holds the rest.
    const ShownCategories shown = ShowCategories(grid, 3);
    // Models the choice: a stable sort by minutes, descending, keeps team order among ties. The
    // first three are kept and then put back in team order.
    std::vector<std::size_t> order(team.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return team[a].figures.minutes > team[b].figures.minutes;
    });
    order.resize(std::min<std::size_t>(order.size(), 3));
    std::sort(order.begin(), order.end());
    EXPECT_EQ(shown.columns, order) << run;
    // その他 appears only when some column is left out.
    EXPECT_EQ(shown.other, team.size() > 3);
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Folding may move figures into その他 but must neither lose nor double any of them.
      const std::vector<TallyFigures> folded = shown.Fold(grid.MemberCells(i));
      ASSERT_EQ(folded.size(), shown.Width());
      long long minutes = 0, count = 0;
      for (const TallyFigures& f : folded) minutes += f.minutes, count += f.count;
      long long rowMinutes = 0, rowCount = 0;
      for (const TallyRow& row : members[i].rows)
        rowMinutes += row.figures.minutes, rowCount += row.figures.count;
      EXPECT_EQ(minutes, rowMinutes);
      EXPECT_EQ(count, rowCount);
    }
  }
}

TEST(CategoryGridTest, ShareIsTheUnroundedRatioAndNoneWithoutMinutes) {
  // The test compares exactly, since the share is not rounded.
  EXPECT_EQ(ShareOf(1, 3), 1.0 / 3.0);
  EXPECT_EQ(ShareOf(0, 90), 0.0);
  // No minutes at all gives no share, rather than zero.
  EXPECT_EQ(ShareOf(0, 0), std::nullopt);
}

}  // namespace
}  // namespace tallyer

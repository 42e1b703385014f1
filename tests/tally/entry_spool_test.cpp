// The entries' order whatever the budget: held in memory, spilled to scratch
// files and merged in one go, or merged in passes.
#include "tally/entry_spool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tallyer {
namespace {

// Entries of a few members with many equal starts, as a run adds them: the
// content numbers them in the order they were added.
std::vector<CountedEntry> Shuffled(int count) {
  // The fixed seed rebuilds the same entries on every run. Four members and twenty starts, an
  // eighth of a day apart, give many entries with equal (member, start), so the order kept among
  // equals is what gets tested.
  std::mt19937 random(7);
  std::vector<CountedEntry> entries;
  for (int i = 0; i < count; ++i) {
    CountedEntry e;
    e.member = static_cast<std::uint32_t>(random() % 4);
    e.start = DateTime{45000.0 + static_cast<double>(random() % 20) / 8.0, DateTime::kValid};
    e.end = e.start.PlusDays(1.0 / 24);
    e.minutes = static_cast<int>(random() % 1440);
    e.color = static_cast<std::uint32_t>(random());
    // About one entry in three gets an empty type name. The others draw a second number for one of
    // five names.
    e.typeName = random() % 3 == 0 ? std::string() : "type" + std::to_string(random() % 5);
    // Content starts with the entry's index, so entries with equal keys still tell apart by the
    // order added. The padding of 0 to 39 'x' makes the entries differ in size.
    e.content = std::to_string(i) + std::string(random() % 40, 'x');
    e.tentative = random() % 2 == 0;
    e.month = {2023, static_cast<int>(random() % 12) + 1};
    entries.push_back(e);
  }
  return entries;
}

// The reference order: stable_sort on (member, start) leaves tied entries in the order they were
// added, which the spool must reproduce on every budget.
std::vector<CountedEntry> Expected(std::vector<CountedEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return std::tie(a.member, a.start.value) < std::tie(b.member, b.start.value);
  });
  return entries;
}

// Every field is compared, so a field lost when entries are spilled and read back fails the test.
void ExpectSame(const CountedEntry& a, const CountedEntry& b) {
  EXPECT_EQ(a.member, b.member);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.minutes, b.minutes);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.typeName, b.typeName);
  EXPECT_EQ(a.content, b.content);
  EXPECT_EQ(a.tentative, b.tentative);
  EXPECT_EQ(a.month, b.month);
}

struct Budget {
  const char* name;
  std::size_t memory;
  std::size_t mostMerged;
};

class EntrySpoolOrder : public ::testing::TestWithParam<Budget> {};

TEST_P(EntrySpoolOrder, ListsMembersThenStartsThenTheOrderAdded) {
  const std::vector<CountedEntry> added = Shuffled(3000);
  // memory and mostMerged go straight to the spool; the three budgets below choose which way it
  // orders the entries.
  EntrySpool spool(GetParam().memory, GetParam().mostMerged);
  for (const CountedEntry& e : added) spool.Add(e);
  spool.Finish();
  ASSERT_FALSE(spool.Failed());
  EXPECT_EQ(spool.Count(), added.size());
  const std::vector<CountedEntry> expected = Expected(added);
  // Read twice: every output reads the same entries.
  for (int pass = 0; pass < 2; ++pass) {
    std::size_t at = 0;
    // The guard keeps surplus entries from indexing past expected, while at still counts them for
    // the check after the loop.
    ASSERT_TRUE(spool.ForEach([&](const CountedEntry& e) {
      if (at < expected.size()) ExpectSame(e, expected[at]);
      ++at;
    }));
    EXPECT_EQ(at, expected.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Budgets, EntrySpoolOrder,
                         ::testing::Values(Budget{"InMemory", EntrySpool::kMemoryBudget, 16},
                                           Budget{"MergedOnce", 64 * 1024, 16},
                                           Budget{"MergedInPasses", 4 * 1024, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing added, Finish and ForEach still succeed, the callback never runs and Count is zero.
TEST(EntrySpool, NoEntriesListNothing) {
  EntrySpool spool(1024, 2);
  spool.Finish();
  int seen = 0;
  EXPECT_TRUE(spool.ForEach([&](const CountedEntry&) { ++seen; }));
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(spool.Count(), 0u);
}

}  // namespace
}  // namespace tallyer

// Months read into the same buffer one after another, their records at the
// same offsets with other texts: what a run keeps of a month (its contents,
// its members) must be the month's own, never the bytes of a later one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/month_file.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/streamed_result.h"
#include "tally/buckets.h"

namespace tallyer {
namespace {

using testing::AtOnceResult;
using testing::GroupFileBuilder;
using testing::JsonOf;
using testing::MonthFileBuilder;
using testing::ScheduleRecord;
using testing::StreamedResult;
using testing::WriteBytes;

// Month m's record i: content "m<m>-<i % 4>" and key "a" or "b", alternating
// the other way round each month; texts of one length, so that each month's
// records lie where the month before's did. Later months hold fewer records.
std::vector<ScheduleRecord> MonthRecords(int m) {
  std::vector<ScheduleRecord> records;
  for (int i = 0; i < 40 - 5 * m; ++i) {
    ScheduleRecord r;
    r.content = "m" + std::to_string(m) + "-" + std::to_string(i % 4);
    r.memberKey = (i + m) % 2 == 0 ? "a" : "b";
    r.start = DateTime::FromParts(2005, m, 1 + i % 28, 9);
    r.end = r.start.PlusDays((10 + i) / 1440.0);
    records.push_back(r);
  }
  return records;
}

constexpr int kMonths = 4;

class ReusedMonthBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir / "Team.group",
               GroupFileBuilder().Name("T").Add("A", "a").Add("B", "b").Build());
    for (int m = 1; m <= kMonths; ++m) {
      MonthFileBuilder file;
      for (const ScheduleRecord& r : MonthRecords(m)) file.Add(r);
      char name[32];
      std::snprintf(name, sizeof name, "Team2005%02d.sch", m);
      WriteBytes(dir / name, file.Build());
    }
  }

  testing::TempDir dir;
};

TEST_F(ReusedMonthBufferTest, KeptTextsAreTheirMonthsWhateverIsReadAfter) {
  CMonthFile file;
  file.SetGroupPath(dir / "Team.group");
  ContentIds ids;
  std::vector<std::pair<std::uint32_t, std::string>> kept;
  for (int m = 1; m <= kMonths; ++m) {
    file.SetMonth(DateTime::FromParts(2005, m, 1));
    ASSERT_EQ(file.Load(), MonthFileState::kWhole);
    const std::vector<ScheduleRecord> expected = MonthRecords(m);
    ASSERT_EQ(file.Count(), static_cast<int>(expected.size())) << "month " << m;
    for (int i = 0; i < file.Count(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      ASSERT_EQ(file.Item(i).content, expected[at].content) << "month " << m;
      ASSERT_EQ(file.Item(i).memberKey, expected[at].memberKey) << "month " << m;
      kept.emplace_back(ids.Of(file.Item(i).content), expected[at].content);
    }
  }
  for (const auto& [id, text] : kept) EXPECT_EQ(ids.Text(id), text);
}

struct RunCase {
  const char* name;
  int mode;
  std::vector<std::string> contentTexts;  // kept when given
  std::vector<std::string> members;       // none: everyone
};

class ReusedBufferRunTest : public ReusedMonthBufferTest,
                            public ::testing::WithParamInterface<RunCase> {};

TEST_P(ReusedBufferRunTest, StreamedRunEqualsTheRunOverEveryRecordAtOnce) {
  const RunCase& c = GetParam();
  TallySettings settings;
  settings.groupPath = dir / "Team.group";
  settings.everyone = c.members.empty();
  settings.selectedKeys = c.members;
  settings.firstDate = DateTime::FromParts(2005, 1, 1);
  settings.lastDate = DateTime::FromParts(2005, kMonths, 28);
  settings.mode = c.mode;
  if (!c.contentTexts.empty()) {
    settings.contentOnly = true;
    settings.contentText = c.contentTexts.front();
    settings.moreContentTexts.assign(c.contentTexts.begin() + 1, c.contentTexts.end());
  }
  const std::string expected = JsonOf(AtOnceResult(settings));
  for (std::size_t workers : {1u, 2u, 3u})
    EXPECT_EQ(JsonOf(StreamedResult(settings, workers)), expected) << workers << " workers";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReusedBufferRunTest,
    ::testing::Values(RunCase{"contents", kModeContent, {}, {}},
                      RunCase{"contents_of_one_member", kModeContent, {}, {"b"}},
                      RunCase{"total_of_one_months_contents", kModeTotal, {"m2-"}, {}},
                      RunCase{"contents_kept_by_their_ends", kModeContent, {"-1", "-3"}, {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyer

// What a run reports of the month files it could not read whole: a table of
// group folders, each run with and without worker threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/run.h"
#include "run/settings_store.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_run_host.h"
#include "support/schedule_builders.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::Entry;
using testing::GroupFileBuilder;
using testing::J;
using testing::MonthFileBuilder;
using testing::RecordingRunHost;
using testing::TempDir;
using testing::WriteBytes;

// What lies where a month's file belongs. Months not listed have no file.
enum class Lies { kWhole, kEmpty, kCut, kFolder };

constexpr auto kMissing = MonthFileState::kMissing;
constexpr auto kUnreadable = MonthFileState::kUnreadable;
constexpr auto kCut = MonthFileState::kCut;

struct Case {
  const char* name;
  const char* from;  // YYYY-MM-DD
  const char* to;
  std::map<std::string, Lies> files;  // "YYYYMM"
  std::vector<UnreadMonths> expected;
};

UnreadMonths Range(int fromYear, int fromMonth, int toYear, int toMonth, MonthFileState reason) {
  return {{fromYear, fromMonth}, {toYear, toMonth}, reason};
}

DateTime Day(const std::string& text) {
  return DateTime::FromParts(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                             std::stoi(text.substr(8, 2)));
}

// Two hours on the 10th of the month, and a second record.
std::string MonthBytes(const std::string& yyyymm) {
  const std::string day = yyyymm.substr(0, 4) + "-" + yyyymm.substr(4, 2) + "-10 ";
  MonthFileBuilder month;
  month.Add(Entry("tanaka", day + "09:00", day + "11:00", 0x0000FF, "会議"))
      .Add(Entry("tanaka", day + "13:00", day + "14:00", 0x0000FF, "外出"));
  return month.Build();
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"every file whole",
       "2025-01-01",
       "2025-03-31",
       {{"202501", Lies::kWhole}, {"202502", Lies::kWhole}, {"202503", Lies::kEmpty}},
       {}},
      {"one missing",
       "2025-01-01",
       "2025-03-31",
       {{"202501", Lies::kWhole}, {"202503", Lies::kWhole}},
       {Range(2025, 2, 2025, 2, kMissing)}},
      {"a folder by the file's name",
       "2025-04-01",
       "2025-04-30",
       {{"202504", Lies::kFolder}},
       {Range(2025, 4, 2025, 4, kUnreadable)}},
      {"cut inside a record",
       "2025-03-01",
       "2025-03-31",
       {{"202503", Lies::kCut}},
       {Range(2025, 3, 2025, 3, kCut)}},
      {"a period of parts of two months touches both",
       "2025-01-31",
       "2025-02-01",
       {},
       {Range(2025, 1, 2025, 2, kMissing)}},
      {"a range across years",
       "2024-10-15",
       "2025-03-15",
       {{"202410", Lies::kWhole}, {"202503", Lies::kWhole}},
       {Range(2024, 11, 2025, 2, kMissing)}},
      {"one reason twice, apart",
       "2025-01-01",
       "2025-03-31",
       {{"202502", Lies::kWhole}},
       {Range(2025, 1, 2025, 1, kMissing), Range(2025, 3, 2025, 3, kMissing)}},
      {"several reasons",
       "2024-12-01",
       "2025-06-30",
       {{"202412", Lies::kCut},
        {"202501", Lies::kCut},
        {"202503", Lies::kFolder},
        {"202504", Lies::kFolder},
        {"202505", Lies::kCut},
        {"202506", Lies::kWhole}},
       {Range(2024, 12, 2025, 1, kCut), Range(2025, 2, 2025, 2, kMissing),
        Range(2025, 3, 2025, 4, kUnreadable), Range(2025, 5, 2025, 5, kCut)}},
      {"centuries without files",
       "1900-01-01",
       "2199-12-31",
       {},
       {Range(1900, 1, 2199, 12, kMissing)}},
  };
  return cases;
}

class UnreadMonthsTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  TallyResult RunCase(const Case& c, const TempDir& dir) {
    const fs::path group = dir / "Team.group";
    WriteBytes(group, GroupFileBuilder().Name(J("営業部")).Add(J("田中"), "tanaka").Build());
    for (const auto& [month, lies] : c.files) {
      const fs::path path = dir / ("Team" + month + ".sch");
      const std::string bytes = MonthBytes(month);
      switch (lies) {
        case Lies::kWhole:
          WriteBytes(path, bytes);
          break;
        case Lies::kEmpty:
          WriteBytes(path, "");
          break;
        case Lies::kCut:  // the second record loses its last bytes
          WriteBytes(path, bytes.substr(0, bytes.size() - 3));
          break;
        case Lies::kFolder:
          fs::create_directory(path);
          break;
      }
    }
    TallyContext context;
    context.workers = GetParam();
    EXPECT_EQ(context.group.ReadFile(group), std::nullopt);
    TallySettings settings;
    settings.groupPath = group;
    settings.everyone = true;
    settings.firstDate = Day(c.from);
    settings.lastDate = Day(c.to);
    AppValues app;
    MemorySettingsStore store;
    TallyResult result;
    EXPECT_EQ(TallyRun(settings, context, app, store, host_, result), RunOutcome::kDone);
    return result;
  }

  RecordingRunHost host_;
};

TEST_P(UnreadMonthsTest, EachCaseReportsItsRangesSilently) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    const TallyResult result = RunCase(c, dir);
    EXPECT_EQ(result.unreadMonths, c.expected);
    // The run tells nobody: the front ends say it from the result.
    EXPECT_TRUE(host_.messages.empty());
  }
}

TEST_P(UnreadMonthsTest, TheRecordsBeforeACutAreCounted) {
  const TempDir dir;
  const TallyResult result =
      RunCase({"cut", "2025-03-01", "2025-03-31", {{"202503", Lies::kCut}}, {}}, dir);
  ASSERT_EQ(result.members.size(), 1u);
  EXPECT_EQ(result.members[0].figures.count, 1);
  EXPECT_EQ(result.members[0].figures.minutes, 120);
}

INSTANTIATE_TEST_SUITE_P(Workers, UnreadMonthsTest, ::testing::Values(1, 4));

}  // namespace
}  // namespace tallyer

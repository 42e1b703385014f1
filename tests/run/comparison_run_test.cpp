// A comparison against a run over its second period alone, over random
// periods: the second period is the one worked out here from the calendar
// (whole months, or days, before or a year before), and the comparison's
// members, rows, team rows, totals and working days are that run's own.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/cp932.h"
#include "run/run.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_run_host.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

using testing::GroupFileBuilder;
using testing::MonthFileBuilder;
using testing::ScheduleRecord;
using testing::WriteBytes;

constexpr std::uint32_t kColours[] = {0x0000FF, 0xFF8000, 0x00FF00, 0x123456};
const char* const kContents[] = {"会議", "外出", "来客", "定例会議"};

int DaysIn(int year, int month) {
  const DateTime next =
      month == 12 ? DateTime::FromParts(year + 1, 1, 1) : DateTime::FromParts(year, month + 1, 1);
  return next.PlusDays(-1).Parts().day;
}

DateTime At(int year, int month, int day, const CalendarParts& time) {
  return DateTime::FromParts(year, month, day, time.hour, time.minute);
}

// The second period, from the calendar rules alone.
std::pair<DateTime, DateTime> SecondPeriod(const DateTime& first, const DateTime& last, bool year) {
  const CalendarParts a = first.Parts();
  const CalendarParts b = last.Parts();
  const bool wholeMonths = a.day == 1 && b.day == DaysIn(b.year, b.month);
  if (year) {
    const auto back = [&](const CalendarParts& p, bool monthEnd) {
      const int day =
          monthEnd ? DaysIn(p.year - 1, p.month) : std::min(p.day, DaysIn(p.year - 1, p.month));
      return At(p.year - 1, p.month, day, p);
    };
    return {back(a, false), back(b, wholeMonths)};
  }
  if (wholeMonths) {
    const int months = (b.year - a.year) * 12 + b.month - a.month + 1;
    int index = a.year * 12 + a.month - 1 - months;
    const DateTime from = At(index / 12, index % 12 + 1, 1, a);
    index = a.year * 12 + a.month - 2;
    return {from, At(index / 12, index % 12 + 1, DaysIn(index / 12, index % 12 + 1), b)};
  }
  const double days = last.CalendarDate().value - first.CalendarDate().value + 1;
  return {first.PlusDays(-days), last.PlusDays(-days)};
}

// Three members with schedules on most days from 2023-01 to 2025-12, leap
// day included, each in its own month's file.
class ComparisonRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "t.group",
               GroupFileBuilder().Name("T").Add("A", "a").Add("B", "b").Add("C", "c").Build());
    WriteBytes(dir_ / "t.type", Utf8ToCp932("赤\t255,0,0\r\n会議\t0,128,255\r\n"));
    std::mt19937 random(7);
    for (int year = 2023; year <= 2025; ++year) {
      for (int month = 1; month <= 12; ++month) {
        MonthFileBuilder file;
        for (int day = 1; day <= DaysIn(year, month); ++day) {
          for (const char* key : {"a", "b", "c"}) {
            if (random() % 3 == 0) continue;
            ScheduleRecord r;
            r.memberKey = key;
            r.start = DateTime::FromParts(year, month, day, 7 + random() % 12, random() % 60);
            r.end = r.start.PlusDays(static_cast<double>(15 + random() % 300) / 1440);
            r.color = kColours[random() % 4];
            r.content = Utf8ToCp932(kContents[random() % 4]);
            file.Add(r);
          }
        }
        char name[32];
        std::snprintf(name, sizeof name, "t%d%02d.sch", year, month);
        WriteBytes(dir_ / name, file.Build());
      }
    }
    context_.group.SetPath(dir_ / "t.group");
    ASSERT_EQ(context_.group.ReadFile(dir_ / "t.group"), std::nullopt);
  }

  TallyResult Tally(const TallySettings& s) {
    TallyResult result;
    EXPECT_EQ(TallyRun(s, context_, app_, store_, host_, result), RunOutcome::kDone);
    return result;
  }

  testing::TempDir dir_;
  TallyContext context_;
  AppValues app_;
  MemorySettingsStore store_;
  testing::RecordingRunHost host_;
};

std::string Text(const TallyFigures& f) {
  return std::to_string(f.count) + "/" + std::to_string(f.minutes);
}

// A row's key as the comparison lines rows up: colour (and type name) or content.
std::string Key(const TallyRow& row, int mode) {
  return mode == kModeContent ? row.content : std::to_string(row.color) + row.typeName;
}

// Each key's figures, the first of a key listed twice.
std::map<std::string, std::string> ByKey(const std::vector<TallyRow>& rows, int mode) {
  std::map<std::string, std::string> figures;
  for (const TallyRow& row : rows) figures.emplace(Key(row, mode), Text(row.figures));
  return figures;
}

TEST_F(ComparisonRunTest, EqualsARunOverTheSecondPeriodAlone) {
  std::mt19937 random(2025);
  for (int run = 0; run < 40; ++run) {
    TallySettings s;
    s.everyone = true;
    s.mode = static_cast<int>(random() % 4);
    s.typeFilePath = dir_ / "t.type";
    const int year = 2024 + static_cast<int>(random() % 2);
    const int month = 1 + static_cast<int>(random() % 12);
    if (random() % 2 == 0) {
      // Whole months, at times of day.
      const int months = 1 + static_cast<int>(random() % 3);
      const int end = year * 12 + month - 1 + months - 1;
      s.firstDate = DateTime::FromParts(year, month, 1, static_cast<int>(random() % 10));
      s.lastDate = DateTime::FromParts(end / 12, end % 12 + 1, DaysIn(end / 12, end % 12 + 1),
                                       12 + static_cast<int>(random() % 12));
    } else {
      const int day = 1 + static_cast<int>(random() % DaysIn(year, month));
      s.firstDate = DateTime::FromParts(year, month, day, static_cast<int>(random() % 24));
      s.lastDate = s.firstDate.PlusDays(static_cast<double>(random() % 45) + 0.25);
    }
    if (year == 2024 && random() % 4 == 0) {  // a leap day at one end
      s.firstDate = DateTime::FromParts(2024, 2, 29, 9);
      s.lastDate = DateTime::FromParts(2024, 3, 10, 18);
    }
    const bool byYear = random() % 2 == 0;
    s.compare = CompareRequest{.kind = byYear ? CompareKind::kYear : CompareKind::kPrevious};
    if (random() % 2 == 0) s.capacityMinutes = 450;
    SCOPED_TRACE(::testing::Message() << "run " << run << " mode " << s.mode + 1 << " "
                                      << (byYear ? "year" : "previous"));

    const TallyResult result = Tally(s);
    ASSERT_TRUE(result.comparison.has_value());
    const TallyComparison& c = *result.comparison;
    const auto [from, to] = SecondPeriod(s.firstDate, s.lastDate, byYear);
    EXPECT_EQ(c.from, from);
    EXPECT_EQ(c.to, to);

    TallySettings alone = s;
    alone.compare.reset();
    alone.firstDate = from;
    alone.lastDate = to;
    const TallyResult second = Tally(alone);
    ASSERT_EQ(c.members.size(), second.members.size());
    for (std::size_t m = 0; m < c.members.size(); ++m) {
      EXPECT_EQ(Text(c.members[m].figures), Text(second.members[m].figures));
      // Rows: the result's keys in its order (zeros where the second period
      // lacks one), then the second period's own.
      const auto theirs = ByKey(second.members[m].rows, s.mode);
      ASSERT_GE(c.members[m].rows.size(), result.members[m].rows.size());
      for (std::size_t r = 0; r < c.members[m].rows.size(); ++r) {
        const TallyRow& row = c.members[m].rows[r];
        if (r < result.members[m].rows.size()) {
          EXPECT_EQ(Key(row, s.mode), Key(result.members[m].rows[r], s.mode));
        }
        const auto it = theirs.find(Key(row, s.mode));
        EXPECT_EQ(Text(row.figures), it == theirs.end() ? "0/0" : it->second);
      }
      std::map<std::string, std::string> keys = ByKey(result.members[m].rows, s.mode);
      keys.insert(theirs.begin(), theirs.end());
      EXPECT_EQ(ByKey(c.members[m].rows, s.mode).size(), keys.size());
    }
    EXPECT_EQ(Text(c.totals), Text(second.totals));
    const auto team = ByKey(second.teamRows, s.mode);
    for (const TallyRow& row : c.teamRows) {
      const auto it = team.find(Key(row, s.mode));
      EXPECT_EQ(Text(row.figures), it == team.end() ? "0/0" : it->second);
    }
    if (s.capacityMinutes > 0) {
      ASSERT_TRUE(second.capacity.has_value());
      EXPECT_EQ(c.workingDays, second.capacity->workingDays);
    }
  }
}

}  // namespace
}  // namespace tallyer

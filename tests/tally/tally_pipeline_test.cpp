/*
 * These tests write a group file of three members, one of them hidden, together with month
 * schedule files from December 2004 to April 2005 into a temporary directory, then drive the real
 * loading and tally code over them. Months steps a PeriodLoader through read, resolve and take for
 * each month until it is done, and records which months it visited. Totals runs TallyRun twice
 * with the same settings, the second time without overlaps, and joins the two results member by
 * member. The tests check the order of loaded months, the refusal of a reversed period, totals
 * worked out by hand, the effect of the filters, and a link fault that is reported only once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/cp932.h"
#include "run/app_values.h"
#include "run/diagnostic_log.h"
#include "run/run.h"
#include "run/settings_store.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_run_host.h"
#include "tally/month_filter.h"
#include "tally/period_loader.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

using testing::At;
using testing::GroupFileBuilder;
using testing::MonthFileBuilder;
using testing::ScheduleRecord;

// Builds one record for a month file. By default it has kind 0, no link and no flags.
ScheduleRecord Rec(const char* key, const char* start, const char* end, const char* content,
                   std::uint32_t kind = 0, std::uint32_t link = ScheduleRecord::kNoLink,
                   std::uint32_t flags = 0) {
  return ScheduleRecord{.kind = kind,
                        .flags = flags,
                        .link = link,
                        .start = At(start),
                        .end = At(end),
                        .content = content,
                        .memberKey = key};
}

// A group of three members (one hidden) with schedule files from December
// 2004 to April 2005 beside it.
class TallyPipelineTest : public ::testing::Test {
 protected:
  // Names are written in CP932, as the files store them. Each month file is named after the group
  // plus yyyymm, in the same directory.
  void SetUp() override {
    const auto groupPath = dir / "Team.group";
    testing::WriteBytes(groupPath, GroupFileBuilder()
                                       .Name(Utf8ToCp932("開発"))
                                       .Add(Utf8ToCp932("田中"), "T01")
                                       .Add(Utf8ToCp932("佐藤"), "S02")
                                       .Add(Utf8ToCp932("隠れ"), "H03", GroupFileBuilder::kHidden)
                                       .Build());
    // ReadFile returns nullopt when it succeeds. ASSERT stops SetUp, so no test runs without a
    // group.
    ASSERT_EQ(context.group.ReadFile(groupPath), std::nullopt);
    Write("Team200412.sch",
          MonthFileBuilder().Add(Rec("T01", "2004-12-31 09:00", "2004-12-31 10:00", "dec")));
    Write("Team200501.sch",
          MonthFileBuilder()
              .Add(Rec("T01", "2005-01-29 09:00", "2005-01-29 10:00", "jan0"))
              .Add(Rec("T01", "2005-01-30 09:00", "2005-01-30 10:30", "jan1"))
              .Add(Rec("S02", "2005-01-31 13:00", "2005-01-31 14:00", "jan2"))
              .Add(Rec("S02", "2005-01-31 13:00", "2005-01-31 15:00", "jan3", 1, 2)));
    Write("Team200502.sch", MonthFileBuilder()
                                .Add(Rec("T01", "2005-02-01 09:00", "2005-02-01 11:00", "feb0"))
                                .Add(Rec("T01", "2005-02-01 10:00", "2005-02-01 12:00", "feb1"))
                                .Add(Rec("S02", "2005-02-10 08:00", "2005-02-10 10:00", "feb2", 0,
                                         ScheduleRecord::kNoLink, ScheduleRecord::kTentative))
                                .Add(Rec("H03", "2005-02-11 09:00", "2005-02-11 10:00", "feb3")));
    // mar0 runs past midnight into 3 March, yet it starts on 2 March, the period's last day. mar1
    // falls wholly after that day.
    Write("Team200503.sch", MonthFileBuilder()
                                .Add(Rec("T01", "2005-03-02 23:00", "2005-03-03 01:00", "mar0"))
                                .Add(Rec("S02", "2005-03-03 09:00", "2005-03-03 10:00", "mar1")));
    Write("Team200504.sch",
          MonthFileBuilder().Add(Rec("T01", "2005-04-01 09:00", "2005-04-01 10:00", "apr")));
  }

  // The months the loader reads for a period, "yyyy-mm", in order.
  std::vector<std::string> Months(const DateTime& firstDate, const DateTime& lastDate) const {
    // Default settings and an empty filter are used, because only the sequence of months matters
    // here.
    TallySettings settings;
    const MonthFilter filter{&settings, {}};
    PeriodLoader loader(context, firstDate, lastDate, filter);
    std::vector<std::string> months;
    while (!loader.Done()) {
      const CalendarParts p = loader.Month().Parts();
      char text[16];
      // For example, year 2005 and month 1 give "2005-01".
      std::snprintf(text, sizeof text, "%04d-%02d", p.year, p.month);
      months.push_back(text);
      // All three steps are taken for a month before Done is checked again.
      loader.ReadMonth();
      loader.ResolveMonth();
      loader.TakeMonth();
    }
    return months;
  }

  void Write(const char* name, const MonthFileBuilder& month) {
    testing::WriteBytes(dir / name, month.Build());
  }

  // Runs the tally over the period, everyone or the given keys; "name count
  // minutes overlap-free" per listed member.
  std::vector<std::string> Totals(const DateTime& firstDate, const DateTime& lastDate,
                                  const std::vector<std::string>& keys = {}) {
    // Starts from options, so the filters a test sets apply to both runs.
    TallySettings settings = options;
    settings.mode = kModeTotal;
    settings.firstDate = firstDate;
    settings.lastDate = lastDate;
    // An empty key list means everyone.
    settings.everyone = keys.empty();
    settings.selectedKeys = keys;
    std::vector<std::string> out;
    TallyResult result, overlapFree;
    EXPECT_EQ(TallyRun(settings, context, app, store, host, result), RunOutcome::kDone);
    // The second run differs only in noOverlap. Members are paired by index, so both runs must
    // list the same members in the same order.
    settings.noOverlap = true;
    EXPECT_EQ(TallyRun(settings, context, app, store, host, overlapFree), RunOutcome::kDone);
    for (std::size_t i = 0; i < result.members.size(); ++i) {
      const MemberTally& m = result.members[i];
      out.push_back(Cp932ToUtf8(m.name) + " " + std::to_string(m.figures.count) + " " +
                    std::to_string(m.figures.minutes) + " " +
                    std::to_string(overlapFree.members[i].figures.minutes));
    }
    return out;
  }

  testing::TempDir dir;
  testing::RecordingRunHost host;
  AppValues app;
  MemorySettingsStore store;
  TallySettings options;  // the filters of the runs
  DiagnosticLog log{dir / "zanbo.log"};
  TallyContext context;
  // The period runs from 30 January to 2 March, which leaves jan0 (29 January) and mar1 (3 March)
  // outside it.
  const DateTime first = At("2005-01-30");
  const DateTime last = At("2005-03-02");
};

// The second period lasts one hour but touches two calendar days, so it loads two months.
TEST_F(TallyPipelineTest, LoadsEachMonthOfThePeriodOnceInCalendarOrder) {
  EXPECT_EQ(Months(first, last), (std::vector<std::string>{"2005-01", "2005-02", "2005-03"}));
  EXPECT_EQ(Months(At("2004-12-31 23:00"), At("2005-01-01 00:00")),
            (std::vector<std::string>{"2004-12", "2005-01"}));
}

// A period covers its calendar days whatever the times of day: the last day's
// month is read although the last date is earlier in its day than the first.
TEST_F(TallyPipelineTest, LastDayIsVisitedWhenTheFirstDateIsLaterInTheDay) {
  // The last time is earlier than, equal to, or at midnight before the first date's 12:00. In
  // every case February is still loaded.
  for (const char* last : {"2005-02-01 11:00", "2005-02-01 12:00", "2005-02-01 00:00"}) {
    EXPECT_EQ(Months(At("2005-01-30 12:00"), At(last)),
              (std::vector<std::string>{"2005-01", "2005-02"}))
        << last;
  }
  // Both dates fall in January, so January alone is read.
  EXPECT_EQ(Months(At("2005-01-30 23:59:59"), At("2005-01-31 00:00")),
            std::vector<std::string>{"2005-01"});
}

// A reversed period visits no month, and the run reports kRefused with no members.
TEST_F(TallyPipelineTest, FirstDateAfterLastDateLoadsNothingAndIsRefused) {
  EXPECT_TRUE(Months(last, first).empty());
  TallySettings settings;
  settings.mode = kModeTotal;
  settings.firstDate = last;
  settings.lastDate = first;
  TallyResult result;
  EXPECT_EQ(TallyRun(settings, context, app, store, host, result), RunOutcome::kRefused);
  EXPECT_TRUE(result.members.empty());
}

TEST_F(TallyPipelineTest, WholeRunGivesTheTotalsWorkedOutByHand) {
  // 田中: jan1 90, feb0 120, feb1 120 (overlapping feb0 by an hour), mar0
  // 23:00-01:00 120 (nothing without overlaps). 佐藤: jan3 120, feb2 120.
  EXPECT_EQ(Totals(first, last), (std::vector<std::string>{"田中 4 450 270", "佐藤 2 240 240"}));
}

TEST_F(TallyPipelineTest, BandAndTentativeOptionsChangeTheTotals) {
  // Content "F" is compared with case folded, so it matches the feb records. The band keeps only
  // 10:30 to 18:00 of each schedule. Tentative schedules are dropped.
  options.contentOnly = true;
  options.contentText = "F";  // feb* only, folded
  options.ignoreCaseWidth = true;
  options.bandOnly = true;
  options.bandStart = At("2005-01-01 10:30");
  options.bandEnd = At("2005-01-01 18:00");
  options.noTentative = true;
  // feb0 10:30-11:00, feb1 10:30-12:00; feb2 tentative; feb3 hidden member.
  EXPECT_EQ(Totals(first, last, {"S02", "T01"}),
            (std::vector<std::string>{"田中 2 120 90", "佐藤 0 0 0"}));
}

// Adds June and July files, each with a linked second record. Worked: 60 + 120 + 60 + 120 = 360
// minutes, while the overlap-free union is 120 for each month, 240 in all.
TEST_F(TallyPipelineTest, FaultyLinkInLoadedMonthsIsReportedOnce) {
  Write("Team200506.sch", MonthFileBuilder()
                              .Add(Rec("T01", "2005-06-01 09:00", "2005-06-01 10:00", "a"))
                              .Add(Rec("T01", "2005-06-01 09:00", "2005-06-01 11:00", "b", 1, 5)));
  Write("Team200507.sch", MonthFileBuilder()
                              .Add(Rec("T01", "2005-07-01 09:00", "2005-07-01 10:00", "c"))
                              .Add(Rec("T01", "2005-07-01 09:00", "2005-07-01 11:00", "d", 2, 1)));
  EXPECT_EQ(Totals(At("2005-06-01"), At("2005-07-31"), {"T01"}),
            (std::vector<std::string>{"田中 4 360 240"}));
  // Told once in the program's life, though both runs read the months.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            Utf8ToCp932("致命的なエラー'1'がインデックス1スケジュールで起きました。"));
}

}  // namespace
}  // namespace tallyer

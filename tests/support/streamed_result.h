#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/type_colors.h"
#include "report/formats/json_report.h"
#include "run/app_values.h"
#include "run/run.h"
#include "run/settings_store.h"
#include "support/recording_run_host.h"
#include "support/whole_period.h"
#include "tally/month_filter.h"
#include "tally/tally_accumulator.h"
#include "tally/tally_context.h"

namespace tallyer::testing {

// The result of a run as the programs make it, month by month with
// `workers` threads reading the months; made at time 0.
inline TallyResult StreamedResult(const TallySettings& settings, std::size_t workers) {
  TallyContext context;
  context.workers = workers;
  EXPECT_EQ(context.group.ReadFile(settings.groupPath), std::nullopt);
  AppValues app;
  MemorySettingsStore store;
  RecordingRunHost host;
  TallyResult result;
  EXPECT_EQ(TallyRun(settings, context, app, store, host, result), RunOutcome::kDone);
  result.generatedAt = DateTime{};
  return result;
}

// The result of all of the period's schedules in memory at once, filtered
// by the engine's own month filter as if one month held them; made at time 0.
inline TallyResult AtOnceResult(const TallySettings& settings) {
  TallyContext context;
  EXPECT_EQ(context.group.ReadFile(settings.groupPath), std::nullopt);
  WholePeriod period;
  period.Load(settings.groupPath, settings.firstDate, settings.lastDate);
  CTypeColors types;
  if (settings.mode == kModeType) types.Load(settings.typeFilePath);
  TallyAccumulator sums(settings, &types,
                        context.ListedMembers(settings.selectedKeys, settings.everyone));
  const MonthFilter filter{&settings, sums.Members(), &sums};
  std::vector<MemberResult> results;
  MonthSums part;
  filter.Apply(period.schedules, results, part);
  AddAtOnce(sums, part, settings.firstDate, settings.lastDate);
  TallyResult result = sums.Finish(context.group.name, DateTime{});
  result.unreadMonths = std::move(period.unread);
  return result;
}

inline std::string JsonOf(const TallyResult& result) {
  std::ostringstream out;
  JsonFormatter().Write(result, out);
  return out.str();
}

}  // namespace tallyer::testing

#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/month_file.h"
#include "data/problem.h"
#include "data/schedule.h"
#include "data/text_pool.h"
#include "tally/day_walk.h"
#include "tally/member_result.h"
#include "tally/month_filter.h"
#include "tally/month_sums.h"
#include "tally/tally_accumulator.h"
#include "tally/tally_context.h"
#include "tally/unread_months.h"

namespace tallyer::testing {

// The first day of each month a period touches, in calendar order.
inline std::vector<DateTime> MonthsOf(const DateTime& firstDate, const DateTime& lastDate) {
  std::vector<DateTime> months;
  ForEachPeriodDay(firstDate, lastDate, [&](const DateTime& day) {
    const CalendarParts p = day.Parts();
    if (months.empty() || months.back().Parts().month != p.month ||
        months.back().Parts().year != p.year)
      months.push_back(day);
  });
  return months;
}

// Every record of a period's month files in memory at once, chains resolved,
// in calendar order: the reference the streamed engine is compared with.
struct WholePeriod {
  std::deque<TextPool> texts;  // one per month; the records point into them
  std::vector<CSchedule> schedules;
  std::vector<Problem> problems;     // the faulty link of each month that has one
  std::vector<UnreadMonths> unread;  // the months not read whole

  void Load(const std::filesystem::path& groupPath, const DateTime& firstDate,
            const DateTime& lastDate) {
    texts.clear();
    schedules.clear();
    problems.clear();
    unread.clear();
    for (const DateTime& month : MonthsOf(firstDate, lastDate)) {
      CMonthFile file(texts.emplace_back());
      file.SetGroupPath(groupPath);
      file.SetMonth(month);
      const CalendarParts parts = month.Parts();
      AddMonthState(unread, {parts.year, parts.month}, file.Load());
      if (std::optional<Problem> problem = ResolveChains(file)) problems.push_back(*problem);
      schedules.insert(schedules.end(), file.Schedules().begin(), file.Schedules().end());
    }
  }
};

// Adds the sums of a whole period's schedules as if one month file held them
// all: the other months of the period follow empty, so that each day's
// overlap-free minutes are summed when its month comes.
inline void AddAtOnce(TallyAccumulator& sums, const MonthSums& part, const DateTime& firstDate,
                      const DateTime& lastDate) {
  std::vector<DateTime> months = MonthsOf(firstDate, lastDate);
  // A period of no day has no overlap-free minutes: any month will do.
  if (months.empty()) months.push_back(DateTime::FromParts(2000, 1, 1));
  sums.AddMonth(part, months.front());
  const MonthSums none;
  for (std::size_t i = 1; i < months.size(); ++i) sums.AddMonth(none, months[i]);
}

// The result of member results that cover a whole period, summed at once.
inline TallyResult SumAtOnce(const std::vector<MemberResult>& results,
                             const TallySettings& settings, const CTypeColors* types,
                             const std::string& groupName, const DateTime& generatedAt) {
  std::vector<const CMember*> members;
  for (const MemberResult& r : results) members.push_back(r.member);
  TallyAccumulator sums(settings, types, std::move(members));
  MonthSums part;
  std::vector<MemberResult> numbered = results;
  NumberContents(numbered, part.contents);
  sums.Summarise(numbered, part);
  AddAtOnce(sums, part, settings.firstDate, settings.lastDate);
  return sums.Finish(groupName, generatedAt);
}

}  // namespace tallyer::testing

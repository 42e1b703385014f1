#include "tally/month_filter.h"

#include <cstdint>

#include "tally/member_keys.h"
#include "tally/schedule_filters.h"
#include "tally/tally_accumulator.h"

namespace tallyer {

void SplitByMember(const std::vector<CSchedule>& schedules,
                   const std::vector<const CMember*>& listed, std::vector<MemberResult>& results) {
  // The lists are emptied, not freed: a month's lists are about the size of
  // the month before, so they seldom grow.
  results.resize(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    results[i].member = listed[i];
    results[i].schedules.clear();
  }
  // A key shared by several members belongs to the first of them.
  MemberKeys keys(listed);
  for (const CSchedule& s : schedules) {
    const std::uint32_t result = keys.Of(s.memberKey);
    if (result != MemberKeys::kNobody) results[result].schedules.push_back(&s);
  }
}

namespace {

void AddWorth(TallyFigures& figures, long long minutes) {
  ++figures.count;
  figures.minutes += minutes;
}

}  // namespace

void MonthFilter::Apply(std::vector<CSchedule>& records, std::vector<MemberResult>& results,
                        MonthSums& sums) const {
  const TallySettings& s = *settings;
  KeepPeriod(records, s.firstDate, s.lastDate);
  sums.leftOut = {};
  ContentLists content(ContentTextsToKeep(s), s.contentOnly, s.excludeContentTexts, s.exactMatch,
                       s.ignoreCaseWidth);
  if (content.On() || colours.On() || s.bandOnly || s.noTentative) {
    // One walk in the steps' order; a schedule is left out under the first
    // step that drops it.
    const DailyBand band(s.bandStart, s.bandEnd);
    MemberKeys listedKeys(listed);
    MonthLeftOut& out = sums.leftOut;
    std::erase_if(records, [&](CSchedule& r) {
      const bool ours = listedKeys.Of(r.memberKey) != MemberKeys::kNobody;
      const int worth = ours ? ScheduleMinutes(r) : 0;
      TallyFigures* step = nullptr;
      if (content.On() && !content.Passes(r)) {
        step = &out.content;
      } else if (colours.On() && !colours.Passes(r.color)) {
        step = &out.colour;
      } else if (s.bandOnly && !band.Clip(r)) {
        step = &out.band;
      } else if (s.noTentative && r.IsTentative()) {
        step = &out.tentative;
      }
      if (step == nullptr) {
        if (ours && s.bandOnly) out.bandTrimmed += worth - ScheduleMinutes(r);
        return false;
      }
      if (ours) AddWorth(*step, worth);
      return true;
    });
  }
  SplitByMember(records, listed, results);
  if (summer != nullptr) summer->Summarise(results, sums);
}

}  // namespace tallyer

#include "tally/month_filter.h"

#include <cstdint>

#include "tally/member_keys.h"
#include "tally/schedule_filters.h"
#include "tally/tally_accumulator.h"

namespace tallyer {

namespace {

void ListTexts(const TextNumbers& numbers, std::vector<PooledText>& texts) {
  texts.clear();
  for (std::uint32_t n = 0; n < numbers.Size(); ++n)
    texts.push_back(PooledText::Viewing(numbers.Text(n)));
}

}  // namespace

void SplitByMember(const std::vector<CSchedule>& schedules,
                   const std::vector<const CMember*>& listed, std::vector<MemberResult>& results,
                   std::vector<PooledText>* contents, const PeriodDays* period) {
  // The lists are emptied, not freed: a month's lists are about the size of
  // the month before, so they seldom grow.
  results.resize(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    results[i].member = listed[i];
    results[i].schedules.clear();
    results[i].contents.clear();
  }
  // A key shared by several members belongs to the first of them.
  MemberKeys keys(listed);
  TextNumbers numbers;
  for (const CSchedule& s : schedules) {
    if (period != nullptr && !period->Keeps(s)) continue;
    const std::uint32_t result = keys.Of(s.memberKey);
    if (result == MemberKeys::kNobody) continue;
    results[result].schedules.push_back(&s);
    if (contents != nullptr) results[result].contents.push_back(numbers.Add(s.content));
  }
  if (contents != nullptr) ListTexts(numbers, *contents);
}

void NumberContents(std::vector<MemberResult>& results, std::vector<PooledText>& contents) {
  TextNumbers numbers;
  for (MemberResult& r : results) {
    r.contents.clear();
    for (const CSchedule* s : r.schedules) r.contents.push_back(numbers.Add(s->content));
  }
  ListTexts(numbers, contents);
}

namespace {

void AddWorth(TallyFigures& figures, long long minutes) {
  ++figures.count;
  figures.minutes += minutes;
}

// The worth of a schedule from `start` to `end`.
int WorthOf(const DateTime& start, const DateTime& end) {
  CSchedule span;
  span.start = start;
  span.end = end;
  return ScheduleMinutes(span);
}

}  // namespace

void MonthFilter::Apply(std::vector<CSchedule>& records, std::vector<MemberResult>& results,
                        MonthSums& sums) const {
  const TallySettings& s = *settings;
  // The records outside the period are passed over by the one walk that
  // follows, not erased first: erasing moves every record after the first
  // one erased, and each month has superseded ones.
  const PeriodDays period(s.firstDate, s.lastDate);
  ContentLists content(ContentTextsToKeep(s), s.contentOnly, s.excludeContentTexts, s.exactMatch,
                       s.ignoreCaseWidth);
  const bool filtered = content.On() || colours.On() || s.bandOnly || s.noTentative;
  sums.leftOut = {};
  if (filtered) {
    // One walk in the steps' order; a schedule is left out under the first
    // step that drops it.
    const DailyBand band(s.bandStart, s.bandEnd);
    MemberKeys listedKeys(listed);
    MonthLeftOut& out = sums.leftOut;
    // Whether a record is a listed member's, and its worth, are asked only
    // of the records a step leaves out or trims.
    std::erase_if(records, [&](CSchedule& r) {
      if (!period.Keeps(r)) return true;
      const DateTime start = r.start;
      const DateTime end = r.end;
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
      const bool clipped = !(r.start == start && r.end == end);
      if (step == nullptr && !clipped) return false;
      if (listedKeys.Of(r.memberKey) == MemberKeys::kNobody) return step != nullptr;
      const int worth = WorthOf(start, end);
      if (step == nullptr) {
        out.bandTrimmed += worth - ScheduleMinutes(r);
        return false;
      }
      AddWorth(*step, worth);
      return true;
    });
  }
  SplitByMember(records, listed, results,
                summer != nullptr && s.mode == kModeContent ? &sums.contents : nullptr,
                filtered ? nullptr : &period);
  if (summer != nullptr) summer->Summarise(results, sums);
}

}  // namespace tallyer

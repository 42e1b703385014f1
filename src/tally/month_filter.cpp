#include "tally/month_filter.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tally/schedule_filters.h"
#include "tally/tally_accumulator.h"

namespace tallyer {

void SplitByMember(const std::vector<CSchedule>& schedules,
                   const std::vector<const CMember*>& listed, std::vector<MemberResult>& results) {
  // The lists are emptied, not freed: a month's lists are about the size of
  // the month before.
  results.resize(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    results[i].member = listed[i];
    results[i].schedules.clear();
  }
  // A key shared by several members belongs to the first of them.
  std::unordered_map<std::string_view, std::uint32_t> resultOf;
  for (std::size_t i = 0; i < results.size(); ++i)
    resultOf.emplace(results[i].member->key, static_cast<std::uint32_t>(i));
  constexpr std::uint32_t kNobody = UINT32_MAX;
  // The pooled keys of equal texts are one and the same string: each is
  // looked up by its text once, then by its address; neighbouring records
  // mostly belong to one member, so the last answer is tried first.
  std::unordered_map<const std::string*, std::uint32_t> resultAt;
  std::vector<std::uint32_t> resultOfRecord(schedules.size());
  std::vector<std::size_t> counts(results.size(), 0);
  const std::string* lastKey = nullptr;
  std::uint32_t lastResult = kNobody;
  for (std::size_t k = 0; k < schedules.size(); ++k) {
    const PooledText key = schedules[k].memberKey;
    if (k == 0 || key.Pointer() != lastKey) {
      auto [at, added] = resultAt.try_emplace(key.Pointer(), kNobody);
      if (added) {
        const auto it = resultOf.find(key.View());
        if (it != resultOf.end()) at->second = it->second;
      }
      lastKey = key.Pointer();
      lastResult = at->second;
    }
    resultOfRecord[k] = lastResult;
    if (lastResult != kNobody) ++counts[lastResult];
  }
  // Counted first, so that each member's list is allocated once at its size.
  for (std::size_t i = 0; i < results.size(); ++i) results[i].schedules.reserve(counts[i]);
  for (std::size_t k = 0; k < schedules.size(); ++k) {
    if (resultOfRecord[k] != kNobody) results[resultOfRecord[k]].schedules.push_back(&schedules[k]);
  }
}

namespace {

// Whether a schedule belongs to a listed member; each pooled key is looked
// up once.
class ListedKeys {
 public:
  explicit ListedKeys(const std::vector<const CMember*>& listed) {
    for (const CMember* member : listed) keys_.insert(member->key);
  }
  bool Holds(const CSchedule& s) {
    const auto [it, added] = known_.try_emplace(s.memberKey.Pointer(), false);
    if (added) it->second = keys_.contains(s.memberKey.View());
    return it->second;
  }

 private:
  std::unordered_set<std::string_view> keys_;
  std::unordered_map<const std::string*, bool> known_;
};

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
    ListedKeys listedKeys(listed);
    MonthLeftOut& out = sums.leftOut;
    std::erase_if(records, [&](CSchedule& r) {
      const bool ours = listedKeys.Holds(r);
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

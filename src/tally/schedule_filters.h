#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/date_time.h"
#include "data/schedule.h"
#include "data/text_numbers.h"

namespace tallyer {

// The filters of a run, each over one month's records in place.

// Whether a schedule counts at all (not superseded, with a key, of some
// length) and starts on a day of the period.
class PeriodDays {
 public:
  PeriodDays(const DateTime& firstDate, const DateTime& lastDate);
  bool Keeps(const CSchedule& s) const {
    if (s.superseded || s.memberKey.empty() || s.start == s.end) return false;
    const DateTime day = s.start.CalendarDate();
    // A start that is no number (a damaged record) compares neither earlier
    // nor later: it lies in no period rather than in every one.
    return !std::isnan(day.value) && !day.IsEarlierThan(firstDay_) && !day.IsLaterThan(lastDay_);
  }

 private:
  DateTime firstDay_;
  DateTime lastDay_;
};

// Keeps the countable schedules that start on a day of the period.
void KeepPeriod(std::vector<CSchedule>& schedules, const DateTime& firstDate,
                const DateTime& lastDate);
void KeepContent(std::vector<CSchedule>& schedules, const std::string& contentText, bool exactMatch,
                 bool ignoreCaseWidth);
// Keeps the schedules that touch the daily band of their start day, clipped to it.
void ClipToBand(std::vector<CSchedule>& schedules, const DateTime& bandStart,
                const DateTime& bandEnd);
void DropTentative(std::vector<CSchedule>& schedules);

// The content step: a schedule passes when its content matches one of the
// texts to keep (when that list is on) and none of the texts to drop. Each
// distinct content is folded and searched once, not once per schedule: the
// contents must outlive the lists (a month's records, while it is filtered).
class ContentLists {
 public:
  ContentLists(const std::vector<std::string>& keep, bool keepOn,
               const std::vector<std::string>& drop, bool exactMatch, bool ignoreCaseWidth);
  bool On() const { return keepOn_ || !drop_.empty(); }
  bool Passes(const CSchedule& s);

 private:
  bool MatchesAny(std::string_view text, const std::vector<std::string>& patterns) const;

  std::vector<std::string> keep_;
  bool keepOn_;
  std::vector<std::string> drop_;
  bool exact_;
  bool fold_;
  std::string folded_;        // reused for every content
  TextNumbers known_;         // the contents answered so far
  std::vector<bool> passes_;  // by their numbers in known_
};

// The colour step: colours to keep (none: every colour) and to drop, the
// colours of type names included.
struct ColourChoice {
  std::vector<std::uint32_t> only;
  std::vector<std::uint32_t> exclude;

  bool On() const { return !only.empty() || !exclude.empty(); }
  bool Passes(std::uint32_t color) const;
};

// The daily band of a schedule's start day.
class DailyBand {
 public:
  DailyBand(const DateTime& bandStart, const DateTime& bandEnd);
  // Clips the schedule to the band; false (and unchanged) when it lies wholly outside.
  bool Clip(CSchedule& s) const;

 private:
  int from_;  // the band's edges in seconds of the day, -1 when it has none
  int to_;
};

}  // namespace tallyer

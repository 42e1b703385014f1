/*
 * Applies the run's filters to one month's records, each removing in place, with std::erase_if,
 * the records its predicate rejects. PeriodDays, ContentLists and DailyBand prepare their edges or
 * patterns once per call and are then asked once per record. DailyBand also moves the start and
 * end of the records it keeps.
 */
#include "tally/schedule_filters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tally/text_folding.h"

namespace tallyer {

PeriodDays::PeriodDays(const DateTime& firstDate, const DateTime& lastDate)
    : firstDay_(firstDate.CalendarDate()), lastDay_(lastDate.CalendarDate()) {}

void KeepPeriod(std::vector<CSchedule>& schedules, const DateTime& firstDate,
                const DateTime& lastDate) {
  // The edges are reduced to calendar dates first, so the times of firstDate and lastDate play no
  // part.
  const PeriodDays period(firstDate, lastDate);
  std::erase_if(schedules, [&](const CSchedule& s) { return !period.Keeps(s); });
}

void KeepContent(std::vector<CSchedule>& schedules, const std::string& contentText, bool exactMatch,
                 bool ignoreCaseWidth) {
  // With one text to keep, the keep list on and nothing to drop, a record passes when its content
  // matches that text.
  ContentLists lists({contentText}, true, {}, exactMatch, ignoreCaseWidth);
  std::erase_if(schedules, [&](const CSchedule& s) { return !lists.Passes(s); });
}

void ClipToBand(std::vector<CSchedule>& schedules, const DateTime& bandStart,
                const DateTime& bandEnd) {
  const DailyBand band(bandStart, bandEnd);
  std::erase_if(schedules, [&](CSchedule& s) { return !band.Clip(s); });
}

void DropTentative(std::vector<CSchedule>& schedules) {
  std::erase_if(schedules, [](const CSchedule& s) { return s.IsTentative(); });
}

ContentLists::ContentLists(const std::vector<std::string>& keep, bool keepOn,
                           const std::vector<std::string>& drop, bool exactMatch,
                           bool ignoreCaseWidth)
    : keep_(keep), keepOn_(keepOn), drop_(drop), exact_(exactMatch), fold_(ignoreCaseWidth) {
  // The patterns are folded once here, so they compare with contents that Passes folds the same
  // way.
  if (!fold_) return;
  for (std::string& text : keep_) FoldText(text);
  for (std::string& text : drop_) FoldText(text);
}

bool ContentLists::MatchesAny(std::string_view text,
                              const std::vector<std::string>& patterns) const {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    // Exact mode compares the whole content; otherwise the pattern may appear anywhere in it. An
    // empty list matches nothing, so an empty drop list drops nothing.
    return exact_ ? text == pattern : FindText(text, pattern) != -1;
  });
}

bool ContentLists::Passes(const CSchedule& s) {
  const std::uint32_t number = known_.Add(s.content);
  // A content seen before gets its first answer back. A new one has just been numbered one past
  // the answers so far, so its answer is appended.
  if (number < passes_.size()) return passes_[number];
  std::string_view text = s.content;
  if (fold_) {
    FoldTextInto(text, folded_);
    text = folded_;
  }
  passes_.push_back((!keepOn_ || MatchesAny(text, keep_)) && !MatchesAny(text, drop_));
  return passes_.back();
}

bool ColourChoice::Passes(std::uint32_t color) const {
  const auto listed = [color](const std::vector<std::uint32_t>& colours) {
    return std::find(colours.begin(), colours.end(), color) != colours.end();
  };
  // Exclusion wins: a colour that is in both lists fails.
  return (only.empty() || listed(only)) && !listed(exclude);
}

namespace {

// The seconds of a band edge's hour and minute (its seconds are not used),
// or -1 when it has no time.
int EdgeSeconds(const DateTime& edge) {
  const CalendarParts p = edge.Parts();
  return p.hour < 0 ? -1 : p.hour * 3600 + p.minute * 60;
}

// The date-time `seconds` into the calendar day `t` falls on: the value that
// building it from the day's parts gives, without the calendar arithmetic.
// Invalid (value 0) when either has none.
DateTime OnDayOf(const DateTime& t, int seconds) {
  if (seconds < 0 || !t.HasCalendarParts()) return DateTime{0.0, DateTime::kInvalid};
  const auto day = static_cast<double>(t.DayNumber());
  const double fraction = seconds / 86400.0;
  // Before day zero the time is subtracted: day -2 at 06:00 gives -2.25.
  return DateTime{day >= 0 ? day + fraction : day - fraction, DateTime::kValid};
}

}  // namespace

DailyBand::DailyBand(const DateTime& bandStart, const DateTime& bandEnd)
    : from_(EdgeSeconds(bandStart)), to_(EdgeSeconds(bandEnd)) {}

bool DailyBand::Clip(CSchedule& s) const {
  // The band always lies on the day the schedule starts.
  const DateTime bandFrom = OnDayOf(s.start, from_);
  const DateTime bandTo = OnDayOf(s.start, to_);
  // Touching an edge counts as inside. With a band of 09:00 to 17:00, a schedule from 08:00 to
  // 10:00 becomes 09:00 to 10:00, and one from 07:00 to 08:00 is dropped. An end on a later day is
  // cut to 17:00 on the start's day.
  if (s.end.IsEarlierThan(bandFrom) || s.start.IsLaterThan(bandTo)) return false;
  if (s.start.IsEarlierThan(bandFrom)) s.start = bandFrom;
  if (s.end.IsLaterThan(bandTo)) s.end = bandTo;
  return true;
}

}  // namespace tallyer

/*
 * Picks the counted entries behind one figure of a result. Each set field of EntryFigure narrows
 * the match. ListEntries streams the spool once, counting and summing every match while keeping
 * only the first mostKept.
 */
#include "tally/entry_selection.h"

#include "tally/day_walk.h"

namespace tallyer {

bool EntryFigure::Counts(const CountedEntry& entry) const {
  if (none) return false;
  if (member && entry.member != *member) return false;
  if (color && entry.color != *color) return false;
  if (content && entry.content != *content) return false;
  if (days) {
    // A breakdown unit holds the schedules whose start lies on one of its days.
    const long long day = CalendarDayKey(entry.start);
    // An entry whose start has no calendar day never falls in a unit.
    if (day == kNoDay || day < days->first || day > days->second) return false;
  }
  return true;
}

std::pair<long long, long long> UnitDays(const BreakdownPeriod& period) {
  return {CalendarDayKey(period.from.CalendarDate()), CalendarDayKey(period.to.CalendarDate())};
}

EntryListing ListEntries(const EntrySpool& spool, const EntryFigure& figure, std::size_t mostKept,
                         bool* read) {
  EntryListing listing;
  const bool whole = spool.ForEach([&](const CountedEntry& entry) {
    if (!figure.Counts(entry)) return;
    ++listing.count;
    listing.minutes += entry.minutes;
    if (listing.entries.size() < mostKept) {
      listing.entries.push_back(entry);
    } else {
      // Count and minutes still cover the entries beyond the kept ones.
      listing.complete = false;
    }
  });
  if (read) *read = whole;
  return listing;
}

}  // namespace tallyer

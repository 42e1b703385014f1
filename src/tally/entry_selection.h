#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tally/counted_entry.h"
#include "tally/entry_spool.h"
#include "tally/tally_result.h"

namespace tallyer {

// One figure of a result, as the entries behind it are picked: a member's or
// every member's, one of their rows (by colour or content) or all of them,
// one unit of the breakdown or the whole period.
struct EntryFigure {
  std::optional<std::uint32_t> member;  // its place among the result's members; none: all
  std::optional<std::uint32_t> color;   // modes 2 and 3: the row's colour
  std::optional<std::string> content;   // mode 4: the row's content (CP932)
  // A breakdown unit: its first and last calendar days (CalendarDayKey).
  std::optional<std::pair<long long, long long>> days;
  // A row that repeats an earlier row's colour (a type file can name a colour
  // twice) shows zeros: no entry lies behind it.
  bool none = false;

  bool Counts(const CountedEntry& entry) const;
};

// The calendar days a unit of the breakdown spans, for EntryFigure::days.
std::pair<long long, long long> UnitDays(const BreakdownPeriod& period);

// The entries behind a figure: their count and plain sum of minutes, and the
// first `mostKept` of them in order.
struct EntryListing {
  std::vector<CountedEntry> entries;
  long long count = 0;
  long long minutes = 0;
  bool complete = true;  // every entry behind the figure is kept
};

// False in `read` when the entries could not be read back.
EntryListing ListEntries(const EntrySpool& spool, const EntryFigure& figure, std::size_t mostKept,
                         bool* read = nullptr);

}  // namespace tallyer

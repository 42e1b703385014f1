/*
 * Sums a run's schedules per member across the months of its period. Summarise condenses one
 * month's per-member schedule lists into a MonthSums holding figures by colour, by content and by
 * breakdown unit, plus the spans needed for overlap-free minutes. AddMonth folds that into the
 * running MemberSums, then closes the month's days by merging each member's spans day by day.
 * Spans whose day lies outside the month being added wait as strays; those that arrive after their
 * month was closed are late, and MonthsToRevisit and Revisit settle them. Months go to AddMonth in
 * calendar order, and Finish comes last.
 */
#include "tally/tally_accumulator.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/type_colors.h"
#include "tally/day_walk.h"
#include "tally/part_index.h"
#include "tally/schedule_prefetch.h"
#include "tally/team_rows.h"

namespace tallyer {
namespace {

// Before any month is added, no day counts as closed, so no stray is late.
constexpr long long kEveryDayFrom = LLONG_MIN;

// The first and last day numbers of the month `month` lies in (no day when
// it names none). Counted from its first day: the month after December 9999
// has no day number.
std::pair<long long, long long> MonthDays(const DateTime& month) {
  const CalendarParts p = month.Parts();
  const long long first = CalendarDayKey(DateTime::FromParts(p.year, p.month, 1));
  // With no day, the pair {0, -1} is an empty range that no span's day falls in. For February
  // 2024, the range runs from its first day number to that number plus 28.
  if (first == kNoDay) return {0, -1};
  return {first, first + DaysInMonth(p.year, p.month) - 1};
}

// Maps a day number back to the first day of its month, which MonthsToRevisit needs.
DateTime FirstOfMonth(long long day) {
  const CalendarParts p = DateTime{static_cast<double>(day), DateTime::kValid}.Parts();
  return DateTime::FromParts(p.year, p.month, 1);
}

void Add(TallyFigures& sum, const TallyFigures& part) {
  sum.count += part.count;
  sum.minutes += part.minutes;
}

void AddTo(TallyFigures& figures, long long minutes) {
  ++figures.count;
  figures.minutes += minutes;
}

// What the filters that are on left out; nothing when none is on.
std::optional<LeftOut> LeftOutOf(const TallySettings& s, const MonthLeftOut& sums,
                                 std::optional<long long> overlap) {
  const bool content = HasContentLists(s);
  const bool colour = HasColourOptions(s);
  if (!content && !colour && !s.bandOnly && !s.noTentative && !overlap) return std::nullopt;
  LeftOut out;
  // Each figure is set only for a filter that is on; a field whose filter is off stays as LeftOut
  // leaves it.
  if (content) out.content = sums.content;
  if (colour) out.colour = sums.colour;
  if (s.bandOnly) {
    out.band = sums.band;
    out.bandTrimmed = sums.bandTrimmed;
  }
  if (s.noTentative) out.tentative = sums.tentative;
  out.overlap = overlap;
  return out;
}

}  // namespace

TallyAccumulator::TallyAccumulator(const TallySettings& settings, const CTypeColors* types,
                                   std::vector<const CMember*> members)
    : settings_(settings),
      table_(settings.mode == kModeType ? types : nullptr),  // names colours in the type mode only
      byColor_(settings.mode == kModeColor || settings.mode == kModeType),
      byContent_(settings.mode == kModeContent),
      overlapFree_(settings.mode == kModeTotal && settings.noOverlap),
      closedBefore_(kEveryDayFrom) {
  if (settings.breakdownUnit)
    units_.emplace(*settings.breakdownUnit, settings.firstDate, settings.lastDate);
  // Overlap-free minutes count on the calendar days of the period only.
  if (IsWalkablePeriod(settings.firstDate, settings.lastDate)) {
    firstPeriodDay_ = CalendarDayKey(settings.firstDate.CalendarDate());
    lastPeriodDay_ = CalendarDayKey(settings.lastDate.CalendarDate());
  }
  members_.resize(members.size());
  // Each member gets one cell per breakdown unit. Without a breakdown the cells stay empty and
  // Summarise never indexes them.
  const std::size_t units = units_ ? units_->Units().size() : 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    members_[i].member = members[i];
    members_[i].cells.assign(units, TallyFigures{});
  }
}

std::vector<const CMember*> TallyAccumulator::Members() const {
  std::vector<const CMember*> members;
  for (const MemberSums& sums : members_) members.push_back(sums.member);
  return members;
}

void TallyAccumulator::AddMonth(const MonthSums& part, const DateTime& month) {
  const auto [first, last] = MonthDays(month);
  tallyer::Add(leftOut_.content, part.leftOut.content);
  tallyer::Add(leftOut_.colour, part.leftOut.colour);
  tallyer::Add(leftOut_.band, part.leftOut.band);
  tallyer::Add(leftOut_.tentative, part.leftOut.tentative);
  leftOut_.bandTrimmed += part.leftOut.bandTrimmed;
  // Add must come before CloseDays. Add moves the month's in-month spans into open_, which
  // CloseDays then merges together with the strays waiting for these days.
  Add(part, first, last);
  CloseDays(first, last);
}

void TallyAccumulator::Summarise(const std::vector<MemberResult>& results, MonthSums& part) const {
  part.members.resize(results.size());
  PartIndex<std::uint32_t> colorAt;
  // By the month's content number: its part in the member's contents, for
  // the member being summed. One small array, in cache, instead of a table.
  std::vector<std::uint32_t> contentAt;
  constexpr std::uint32_t kNoPart = UINT32_MAX;
  PartIndex<int> cellAt;
  // Each member's MemberMonth is cleared and refilled, so a reused MonthSums keeps nothing from
  // the month it held before.
  for (std::size_t i = 0; i < results.size(); ++i) {
    MemberMonth& m = part.members[i];
    m.figures = {};
    m.colors.clear();
    m.contents.clear();
    m.cells.clear();
    m.spans.clear();
    colorAt.Clear();
    cellAt.Clear();
    const std::vector<const CSchedule*>& list = results[i].schedules;
    for (std::size_t k = 0; k < list.size(); ++k) {
      PrefetchAhead(list, k);
      const CSchedule& s = *list[k];
      const int minutes = ScheduleMinutes(s);
      ++m.figures.count;
      m.figures.minutes += minutes;
      // colorAt gives the colour's place in m.colors, so each colour has a single entry per
      // member.
      if (byColor_) AddTo(m.colors[colorAt.Find(s.color, m.colors)].figures, minutes);
      if (byContent_) {
        const std::uint32_t number = results[i].contents[k];
        // contentAt grows to the largest content number seen, with new entries set to kNoPart. A
        // member's first use of a number appends its part.
        if (number >= contentAt.size()) contentAt.resize(number + 1, kNoPart);
        std::uint32_t& at = contentAt[number];
        if (at == kNoPart) {
          at = static_cast<std::uint32_t>(m.contents.size());
          m.contents.push_back({number, {}});
        }
        AddTo(m.contents[at].figures, minutes);
      }
      if (!units_ && !overlapFree_) continue;
      const long long day = CalendarDayKey(s.start);
      if (units_) {
        const int at = units_->Of(day);
        // In overlap-free mode the cell only counts the schedule here. Its minutes come later from
        // AddCovered, once the day's spans are merged.
        if (at >= 0) AddTo(m.cells[cellAt.Find(at, m.cells)].figures, overlapFree_ ? 0 : minutes);
      }
      if (!overlapFree_ || day == kNoDay) continue;
      const int from = MinuteOfDay(s.start);
      const int to = MinuteOfDay(s.end);  // the end's own time of day, whatever its date
      // A span runs from the start's minute of the day to the end's minute of the day, and is kept
      // only when to > from. A schedule from 22:00 to 02:00 the next day (1320 to 120) therefore
      // adds no span.
      if (to > from) m.spans.push_back({day, from, to});
    }
    // Only the entries this member set go back to kNoPart, so the array is ready for the next
    // member without being cleared whole. After contents 7 and 3, just those two entries are
    // reset.
    for (const auto& c : m.contents) contentAt[c.key] = kNoPart;
  }
}

void TallyAccumulator::Add(const MonthSums& part, long long firstDay, long long lastDay) {
  ids_.clear();
  // ids_ turns the month's content numbers into run-wide ids, so every month's contents land on
  // the same rows.
  for (const PooledText& content : part.contents) ids_.push_back(contentIds_.Of(content));
  const std::size_t count = std::min(part.members.size(), members_.size());
  // Each member's contents are asked for two members ahead (their places),
  // then one member ahead (their rows), so that memory answers while the
  // members between are added.
  const auto prefetch = [&](std::size_t i, bool rows) {
    if (i >= count) return;
    const ContentTally& tally = members_[i].contents;
    for (const auto& c : part.members[i].contents) {
      if (rows) {
        tally.PrefetchRow(ids_[c.key]);
      } else {
        tally.PrefetchPlace(ids_[c.key]);
      }
    }
  };
  prefetch(0, false);
  prefetch(1, false);
  prefetch(0, true);
  for (std::size_t i = 0; i < count; ++i) {
    prefetch(i + 2, false);
    prefetch(i + 1, true);
    const MemberMonth& m = part.members[i];
    MemberSums& sums = members_[i];
    tallyer::Add(sums.figures, m.figures);
    for (const auto& c : m.colors)
      sums.colors.Add(c.key, c.figures.minutes, static_cast<int>(c.figures.count));
    for (const auto& c : m.contents)
      sums.contents.Add(ids_[c.key], c.figures.minutes, static_cast<int>(c.figures.count));
    for (const auto& c : m.cells)
      tallyer::Add(sums.cells[static_cast<std::size_t>(c.key)], c.figures);
    for (const MemberMonth::Span& s : m.spans) {
      const Span span{static_cast<std::uint32_t>(i), s.day, s.from, s.to};
      // A span on a day of this month waits in open_ for CloseDays. Any other span is a stray, and
      // it is late when its day's month has already been closed (day below closedBefore_), such as
      // a February day met after February was added.
      if (s.day >= firstDay && s.day <= lastDay) {
        open_.push_back(span);
      } else {
        strays_.push_back({span, s.day < closedBefore_});
      }
    }
  }
}

void TallyAccumulator::CloseDays(long long firstDay, long long lastDay) {
  std::vector<Span> spans = std::move(open_);
  open_.clear();
  // Strays that are not late and fall on this month's days join the merge. They also stay in
  // strays_, where Revisit reads them again.
  for (const Stray& stray : strays_) {
    if (!stray.late && stray.span.day >= firstDay && stray.span.day <= lastDay)
      spans.push_back(stray.span);
  }
  // The sort places each member's spans for one day next to each other, which the grouping loop
  // below relies on.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return std::tie(a.member, a.day) < std::tie(b.member, b.day);
  });
  std::vector<std::pair<int, int>> intervals;
  for (std::size_t i = 0; i < spans.size();) {
    std::size_t j = i;
    intervals.clear();
    for (; j < spans.size() && spans[j].member == spans[i].member && spans[j].day == spans[i].day;
         ++j)
      intervals.emplace_back(spans[j].from, spans[j].to);
    // AddCovered gets what CoveredMinutes gives for the whole group of that member's day, not one
    // figure per schedule.
    AddCovered(spans[i].member, spans[i].day, CoveredMinutes(intervals));
    i = j;
  }
  // From now on, a stray on any day up to this month's last day is late; max keeps closedBefore_
  // from moving back.
  closedBefore_ = std::max(closedBefore_, lastDay + 1);
  open_ = std::move(spans);  // its storage, for the next month
  open_.clear();
}

void TallyAccumulator::AddCovered(std::uint32_t member, long long day, long long minutes) {
  // Days outside the period count nothing, even though their schedules were read. The minutes also
  // go to the day's breakdown cell, whose count Summarise has already added.
  if (day < firstPeriodDay_ || day > lastPeriodDay_) return;
  MemberSums& sums = members_[member];
  sums.overlapFree += minutes;
  if (units_) {
    const int at = units_->Of(day);
    if (at >= 0) sums.cells[static_cast<std::size_t>(at)].minutes += minutes;
  }
}

std::vector<DateTime> TallyAccumulator::MonthsToRevisit() const {
  std::vector<long long> firsts;
  for (const Stray& stray : strays_) {
    // Each late stray names the first day of its month. Sorting and unique then leave each month
    // once, in calendar order: late strays on March 3 and March 20 give just March 1.
    if (stray.late) firsts.push_back(MonthDays(FirstOfMonth(stray.span.day)).first);
  }
  std::sort(firsts.begin(), firsts.end());
  firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
  std::vector<DateTime> months;
  for (const long long day : firsts) months.push_back(FirstOfMonth(day));
  return months;
}

void TallyAccumulator::Revisit(const MonthSums& part, const DateTime& month) {
  const auto [first, last] = MonthDays(month);
  // Per member and day that a late file added to: the intervals the day was
  // summed with, and the late ones.
  struct Day {
    std::vector<std::pair<int, int>> summed;
    std::vector<std::pair<int, int>> late;
  };
  // Only member-days of this month that received late spans are looked at; each is computed with
  // and without its late spans.
  std::map<std::pair<std::uint32_t, long long>, Day> days;
  for (const Stray& stray : strays_) {
    const Span& s = stray.span;
    if (stray.late && s.day >= first && s.day <= last)
      days[{s.member, s.day}].late.emplace_back(s.from, s.to);
  }
  if (days.empty()) return;
  for (const Stray& stray : strays_) {
    const Span& s = stray.span;
    if (stray.late) continue;
    const auto it = days.find({s.member, s.day});
    if (it != days.end()) it->second.summed.emplace_back(s.from, s.to);
  }
  // The month's own spans, taken from its re-summed part, together with the strays that were not
  // late, are what CloseDays merged for these days.
  for (std::size_t i = 0; i < part.members.size() && i < members_.size(); ++i) {
    for (const MemberMonth::Span& s : part.members[i].spans) {
      const auto it = days.find({static_cast<std::uint32_t>(i), s.day});
      if (it != days.end()) it->second.summed.emplace_back(s.from, s.to);
    }
  }
  for (auto& [key, day] : days) {
    const long long before = CoveredMinutes(day.summed);
    day.summed.insert(day.summed.end(), day.late.begin(), day.late.end());
    // Only the difference is added, since the day's first merge was already counted. For example,
    // summed [540, 600] and late [570, 660] cover 60 minutes before and 120 after, so 60 minutes
    // are added.
    AddCovered(key.first, key.second, CoveredMinutes(day.summed) - before);
  }
}

TallyResult TallyAccumulator::Finish(const std::string& groupName, const DateTime& generatedAt) {
  TallyResult result;
  result.settings = settings_;
  result.typeFileShown = settings_.typeFilePath;
  result.groupName = groupName;
  result.generatedAt = generatedAt;
  const TypeNames names(table_);
  result.members.reserve(members_.size());
  // Mode 4's team rows, in order of first occurrence member after member.
  constexpr std::uint32_t kNoRow = UINT32_MAX;
  // The vector is sized to every content id the run met, and kNoRow marks an id that no team row
  // holds yet.
  std::vector<std::uint32_t> teamRowOf(byContent_ ? contentIds_.Size() : 0, kNoRow);
  std::vector<TallyRow> teamContents;
  for (MemberSums& sums : members_) {
    MemberTally& member = result.members.emplace_back();
    if (sums.member != nullptr) {
      member.key = sums.member->key;
      member.name = sums.member->DisplayName();
    }
    if (byColor_) {
      const Buckets<std::uint32_t> b = sums.colors.Ordered(table_);
      for (int k = 0; k < b.Size(); ++k) {
        const auto at = static_cast<std::size_t>(k);
        TallyRow& row = member.rows.emplace_back();
        row.color = b.keys[at];
        row.typeName = names.Of(b.keys[at]);
        row.figures = {b.counts[at], b.minutes[at]};
      }
    } else if (byContent_) {
      member.rows.reserve(sums.contents.Size());
      sums.contents.Visit([&](std::uint32_t id, long long minutes, int count) {
        TallyRow& row = member.rows.emplace_back();
        row.content = contentIds_.Text(id);
        row.figures = {count, minutes};
        // The team's rows by the shared numbers: no text is hashed again.
        std::uint32_t& at = teamRowOf[id];
        if (at == kNoRow) {
          at = static_cast<std::uint32_t>(teamContents.size());
          teamContents.emplace_back().content = row.content;
        }
        tallyer::Add(teamContents[at].figures, row.figures);
      });
    }
    // In colour and content modes a member's figures are the sum of its rows. Otherwise they are
    // the plain count, with overlap-free minutes in place of summed minutes when that mode is on.
    if (byColor_ || byContent_) {
      for (const TallyRow& row : member.rows) tallyer::Add(member.figures, row.figures);
    } else {
      member.figures = {sums.figures.count, overlapFree_ ? sums.overlapFree : sums.figures.minutes};
    }
    tallyer::Add(result.totals, member.figures);
  }
  std::optional<long long> overlap;
  if (overlapFree_) {
    overlap = 0;
    // A member with 180 summed minutes and 150 covered minutes adds 30 to the overlap.
    for (const MemberSums& sums : members_) *overlap += sums.figures.minutes - sums.overlapFree;
  }
  result.leftOut = LeftOutOf(settings_, leftOut_, overlap);
  if (byColor_) result.teamRows = TeamColorRows(result.members, table_, names);
  if (byContent_) result.teamRows = std::move(teamContents);
  // Categories are built only in the colour and content modes, from the members' rows and the
  // team's rows.
  if (settings_.byCategory && (byColor_ || byContent_))
    result.categories.emplace(result.members, result.teamRows, byContent_);
  if (units_) {
    PeriodBreakdown& breakdown = result.breakdown.emplace();
    breakdown.unit = *settings_.breakdownUnit;
    // The units and each member's cells are moved out here, so Finish ends the accumulator's use.
    breakdown.periods = units_->TakeUnits();
    breakdown.totals.assign(breakdown.periods.size(), TallyFigures{});
    for (MemberSums& sums : members_) {
      for (std::size_t i = 0; i < sums.cells.size(); ++i)
        tallyer::Add(breakdown.totals[i], sums.cells[i]);
      breakdown.memberCells.push_back(std::move(sums.cells));
    }
  }
  return result;
}

}  // namespace tallyer

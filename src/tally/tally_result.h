#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/date_time.h"
#include "tally/capacity.h"
#include "tally/category_grid.h"
#include "tally/entry_spool.h"
#include "tally/tally_figures.h"
#include "tally/tally_settings.h"
#include "tally/unread_months.h"

namespace tallyer {

// The result of one run as data: built once per run, whatever and however
// many outputs are asked for, and read by every formatter (the classic HTML
// page and CSV, the terminal table, JSON, the workbook, the summary page,
// the window's result view). Texts are CP932 as the files hold them, not
// escaped; minutes are the whole minutes the tally computes, before any
// duration form is applied.

// One row of a breakdown by key (modes 2 to 4), as the classic reports list it.
struct TallyRow {
  // Modes 2 and 3: the schedules' colour, 0x00BBGGRR as stored in the files.
  std::uint32_t color = 0;
  // Mode 3: the type file's name for the colour (its first entry with that
  // colour); empty when the file gives none (no entry, or an empty name).
  std::string typeName;
  // Mode 4: the schedules' content text, as stored (not folded).
  std::string content;
  TallyFigures figures;
};

// One listed member, in report order.
struct MemberTally {
  std::string key;   // the member's key (keys can repeat in a damaged group)
  std::string name;  // its display name
  // Mode 1: its schedules and minutes (overlap-free minutes under
  // noOverlap); modes 2 to 4: the sums of its rows.
  TallyFigures figures;
  // Modes 2 to 4: its rows in the classic reports' order (mode 2 colours
  // ascending by their stored number; mode 3 every entry of the type table
  // in table order, zero rows included, then the other colours ascending;
  // mode 4 contents in order of first occurrence). Empty in mode 1.
  std::vector<TallyRow> rows;
};

// One unit of a breakdown by period.
struct BreakdownPeriod {
  // "2025-01-06" for a day or a week (its Monday), "2025-01" for a month,
  // "2025" for a year or a fiscal year (the year it starts in).
  std::string label;
  // The later of the unit's first second and the period's first date-time,
  // and the earlier of the unit's last second (23:59:59 of its last day) and
  // the period's last date-time.
  DateTime from;
  DateTime to;
};

// The figures split by calendar units of the period: each cell holds the
// run's schedules (after every filter) whose start lies in that unit,
// figured as the run figures them, so a member's cells add up to its figures.
struct PeriodBreakdown {
  PeriodUnit unit = PeriodUnit::kMonth;
  std::vector<BreakdownPeriod> periods;  // every unit the period touches, in order
  // memberCells[i] belongs to members[i] of the result; its cells follow `periods`.
  std::vector<std::vector<TallyFigures>> memberCells;
  std::vector<TallyFigures> totals;  // per unit, summed over the members
};

// The same tally over a second period, lined up with the result.
struct MemberComparison {
  TallyFigures figures;
  // First the figures of the key of each of the member's result rows, in
  // their order (zeros when the second period lacks it), then the keys only
  // the second period has, in the order they come there.
  std::vector<TallyRow> rows;
};

struct TallyComparison {
  DateTime from;
  DateTime to;
  std::vector<MemberComparison> members;  // members[i] belongs to the result's members[i]
  TallyFigures totals;
  std::vector<TallyRow> teamRows;  // lined up with the result's team rows, as a member's
  // With a capacity: the second period's working days.
  long long workingDays = 0;
};

// The tallied members' countable schedules of the period that a run's
// filters did not count, each under the first step that dropped it, with
// their worth before any clipping. A step that is off is empty.
struct LeftOut {
  std::optional<TallyFigures> content;
  std::optional<TallyFigures> colour;  // colours and types together
  std::optional<TallyFigures> band;    // wholly outside the band
  std::optional<TallyFigures> tentative;
  // With a band: the counted schedules' worth before the band's clipping
  // minus their worth after.
  std::optional<long long> bandTrimmed;
  // Mode 1 without overlap: the members' plain minutes minus their
  // overlap-free minutes. Both figures can be negative (a schedule's worth
  // is its span modulo a day; overlap-free minutes count a schedule that
  // crosses midnight as 0).
  std::optional<long long> overlap;
};

// Which colours a run kept and dropped: the colours given, then those of
// the type names given, each once.
struct ColourFilterShown {
  std::vector<std::uint32_t> only;
  std::vector<std::uint32_t> exclude;
};

struct TallyResult {
  // The options the run ran with: period, mode, members (everyone or the
  // selected keys), band, content filter, overlap, tentative, duration form,
  // type file, breakdown unit.
  TallySettings settings;
  // The type colour file as the user named it, for outputs that show it
  // (the command line keeps its argument; the window its chosen path).
  std::filesystem::path typeFileShown;
  std::string groupName;
  // When the outputs say they were made: GenerationTime() of the run.
  DateTime generatedAt;
  // Exactly the members the classic reports list, in their order, members
  // without schedules included.
  std::vector<MemberTally> members;
  // The members' figures summed.
  TallyFigures totals;
  // Modes 2 to 4: the members' rows summed by key (colour, or content),
  // ordered as a member's rows: mode 2 colours ascending; mode 3 each colour
  // of the type table once, in table order with its first entry's name and
  // zeros when nobody used it, then the other colours ascending; mode 4
  // first seen, walking the members in order and each member's rows in
  // order. Empty in mode 1.
  std::vector<TallyRow> teamRows;
  // The months of the period whose files could not be read whole, in
  // calendar order, consecutive months of one reason as one range; empty
  // when every file was read whole.
  std::vector<UnreadMonths> unreadMonths;
  // Only when the settings ask for a breakdown unit.
  std::optional<PeriodBreakdown> breakdown;
  // Only when the settings ask for the grid by category, in modes 2 to 4.
  std::optional<CategoryGrid> categories;
  // Only when the settings give a working day's length: the working days
  // the figures are measured against (per unit with a breakdown).
  std::optional<Capacity> capacity;
  // Only when the settings ask for a comparison.
  std::optional<TallyComparison> comparison;
  // Only when the settings ask for entries: the counted schedules, finished.
  std::shared_ptr<const EntrySpool> entries;
  // The colours the colour step kept and dropped (types resolved).
  ColourFilterShown colours;
  // Only when a filter is on: the content lists, colours or types, the band,
  // no tentative entries, or mode 1 without overlap.
  std::optional<LeftOut> leftOut;
};

}  // namespace tallyer

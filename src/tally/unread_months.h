#pragma once

#include <vector>

#include "data/month_file.h"

namespace tallyer {

// A calendar month.
struct YearMonth {
  int year = 0;
  int month = 1;  // 1 to 12
  bool operator==(const YearMonth&) const = default;
};

// Consecutive months of a run's period whose files the run could not read
// whole, for one reason (never kWhole).
struct UnreadMonths {
  YearMonth from;
  YearMonth to;
  MonthFileState reason = MonthFileState::kMissing;
  bool operator==(const UnreadMonths&) const = default;
};

// Adds how a month of the period was read, the months coming in calendar
// order: a month read whole adds nothing, and one that follows the last range
// for the same reason widens it, so a period of centuries without files
// takes one range.
void AddMonthState(std::vector<UnreadMonths>& ranges, YearMonth month, MonthFileState state);

// The ranges of two periods as one list in calendar order, as if their months
// had been added together: a month both name is named once, and ranges that
// meet for one reason join.
std::vector<UnreadMonths> MergedUnreadMonths(const std::vector<UnreadMonths>& a,
                                             const std::vector<UnreadMonths>& b);

}  // namespace tallyer

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/date_time.h"

namespace tallyer {

// The periods a name gives around a day, in the order of the window's preset
// list. Weeks start on Monday; fiscal years (年度) run from 1 April to 31 March.
enum class NamedPeriod {
  kToday,
  kYesterday,
  kThisWeek,
  kLastWeek,
  kThisMonth,
  kLastMonth,
  kThisYear,
  kLastYear,
  kThisFiscalYear,
  kLastFiscalYear,
};

struct NamedPeriodName {
  NamedPeriod period;
  std::string_view name;  // "last-month": tallyer-cli's --period value
};

// Every named period, in the list's order.
const std::vector<NamedPeriodName>& NamedPeriodNames();

// The period named `name` ("last-month"); none for another text.
std::optional<NamedPeriod> NamedPeriodCalled(std::string_view name);

// Whole days, both ends at 00:00:00 and included.
struct DayPeriod {
  DateTime first;
  DateTime last;
};

// The whole unit of `period` around the calendar date of `today`, the one
// place both programs work these dates out; none when an end would fall
// outside the years 100 to 9999.
std::optional<DayPeriod> DaysOf(NamedPeriod period, const DateTime& today);

}  // namespace tallyer

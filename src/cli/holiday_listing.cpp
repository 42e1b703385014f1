/*
 * Turns closed days into the --holidays text: each day number becomes a calendar date through
 * DateTime, followed by a tab and the day's name, in the given order.
 */
#include "cli/holiday_listing.h"

#include <cstdio>

#include "data/date_time.h"

namespace tallyer::cli {

std::string HolidayListing(const std::vector<ClosedDay>& days) {
  std::string text;
  for (const ClosedDay& day : days) {
    const CalendarParts parts = DateTime{static_cast<double>(day.day)}.Parts();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    text += date;
    text += '\t';
    text += day.name;
    text += '\n';
  }
  return text;
}

}  // namespace tallyer::cli

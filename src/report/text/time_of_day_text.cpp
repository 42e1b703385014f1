/*
 * Writes a time of day as hours and minutes in one of three forms. The forms other than kClassic
 * clamp negative parts to zero, and only kPadded pads the hour to two digits.
 */
#include "report/text/time_of_day_text.h"

#include <cstdio>

namespace tallyer {

std::string TimeOfDayText(const DateTime& value, TimeOfDayForm form) {
  const CalendarParts p = value.Parts();
  int hour = p.hour;
  int minute = p.minute;
  if (form != TimeOfDayForm::kClassic) {
    hour = hour < 0 ? 0 : hour;
    minute = minute < 0 ? 0 : minute;
  }
  char buffer[32];
  const int n =
      std::snprintf(buffer, sizeof buffer, form == TimeOfDayForm::kPadded ? "%02d:%02d" : "%d:%02d",
                    hour, minute);
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace tallyer

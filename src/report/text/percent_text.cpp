/*
 * Formats a share of available time as a one-decimal percentage and a day's length as h:mm text.
 */
#include "report/text/percent_text.h"

#include <cmath>
#include <limits>

namespace tallyer {

std::string PercentText(long long minutes, long long available) {
  if (available <= 0) return "—";
  const bool negative = minutes < 0;
  const long long magnitude = negative ? -minutes : minutes;
  long long tenths = 0;
  // Rounds minutes*1000/available to tenths, half up, in integers as (2000m + a)/(2a). For
  // example, 7 of 8 gives (14000 + 8)/16 = 875, shown as 87.5%. The bound keeps magnitude*2000 in
  // range; larger values go through a double with llround.
  if (magnitude <= std::numeric_limits<long long>::max() / 4000) {
    tenths = (magnitude * 2000 + available) / (2 * available);
  } else {
    tenths = std::llround(static_cast<double>(magnitude) / static_cast<double>(available) * 1000);
  }
  // A negative share that rounds to 0.0 prints without a minus sign.
  std::string text = negative && tenths > 0 ? "-" : "";
  text += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
  return text;
}

std::string CapacityText(int minutesPerDay) {
  const int minutes = minutesPerDay % 60;
  return std::to_string(minutesPerDay / 60) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

}  // namespace tallyer

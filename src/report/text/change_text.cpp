#include "report/text/change_text.h"

#include <algorithm>
#include <cstdlib>

#include "report/text/duration_text.h"

namespace tallyer {

std::string DifferenceText(long long current, long long compared, int durationFormat) {
  const long long difference = current - compared;
  if (difference == 0) return FormatDuration(0, durationFormat);
  // The form of the size, so that "-0:30" keeps its hours and its sign once.
  std::string text(1, difference > 0 ? '+' : '-');
  text += FormatDuration(std::llabs(difference), durationFormat);
  return text;
}

std::string ChangeRateText(long long current, long long compared) {
  if (compared == 0) return {};
  // Tenths of a percent from one correctly rounded division: an exact half
  // stays a half.
  const long double exact =
      static_cast<long double>(current - compared) * 1000.0L / static_cast<long double>(compared);
  // Bounded so that no figure of a damaged file overflows the conversion.
  const long double size = std::min(exact < 0 ? -exact : exact, 1e17L);
  const long long tenths = static_cast<long long>(size + 0.5L);
  // Signed as the difference is, so a rise too small to show still reads as one.
  std::string text;
  if (current != compared) text += current > compared ? '+' : '-';
  text += std::to_string(tenths / 10);
  text += '.';
  text += std::to_string(tenths % 10);
  text += '%';
  return text;
}

}  // namespace tallyer

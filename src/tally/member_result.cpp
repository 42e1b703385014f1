/*
 * Works out the minute of the day a date-time falls on, and how many distinct minutes a set of
 * minute intervals covers, so overlapping time is counted once.
 */
#include "tally/member_result.h"

#include <algorithm>
#include <utility>

namespace tallyer {

int MinuteOfDay(const DateTime& t) {
  const int second = t.SecondOfDay();
  return second < 0 ? -61 : second / 60;  // -61 (hour and minute -1) counts nothing
}

// Sorting by start lets one sweep keep `reached` as the furthest end so far; only the part past it
// counts. For example, [0,30), [10,20) and [25,40) give 30 + 0 + 10 = 40. A nested interval never
// lowers `reached`.
int CoveredMinutes(std::vector<std::pair<int, int>>& intervals) {
  std::sort(intervals.begin(), intervals.end());
  int covered = 0;
  int reached = 0;
  for (const auto& [from, to] : intervals) {
    const int begin = std::max(from, reached);
    if (to > begin) {
      covered += to - begin;
      reached = to;
    }
  }
  return covered;
}

}  // namespace tallyer

#pragma once

namespace tallyer {

// A count of schedules ("件") and their minutes.
struct TallyFigures {
  long long count = 0;
  long long minutes = 0;
};

}  // namespace tallyer

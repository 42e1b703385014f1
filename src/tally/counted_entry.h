#pragma once

#include <cstdint>
#include <string>

#include "data/date_time.h"
#include "tally/unread_months.h"

namespace tallyer {

// One schedule a run's figures count, as the figures count it: after every
// filter, clipped to the band. Texts are CP932.
struct CountedEntry {
  std::uint32_t member = 0;  // its member's place among the result's members
  DateTime start;            // the times the tally counts
  DateTime end;
  int minutes = 0;  // its worth as the plain total counts it
  std::uint32_t color = 0;
  std::string typeName;  // the type file's name for the colour; empty: none
  std::string content;
  bool tentative = false;
  YearMonth month;  // the month file it was read from
};

}  // namespace tallyer

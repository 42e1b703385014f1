#pragma once

#include <string>

#include "data/date_time.h"

namespace tallyer {

// The forms a time of day (a time band's ends) takes in the outputs.
enum class TimeOfDayForm {
  kClassic,  // "9:05", the parts as they are: the classic reports' option lines
  kWords,    // "9:05", a value without a time as 0:00: the options in words
  kPadded,   // "09:05", a value without a time as 00:00: JSON
};

std::string TimeOfDayText(const DateTime& value, TimeOfDayForm form);

}  // namespace tallyer

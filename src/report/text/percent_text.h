#pragma once

#include <string>

namespace tallyer {

// A share of `available` minutes as a percentage with one decimal, rounded
// half away from zero ("87.5%"), in UTF-8; "—" when there is no available
// time. Worked out in whole numbers, so 7/8 never shows as 87.4%.
std::string PercentText(long long minutes, long long available);

// "8:00": a working day's length, the hours unpadded.
std::string CapacityText(int minutesPerDay);

}  // namespace tallyer

#pragma once

#include <string>

#include "tally/tally_result.h"

namespace tallyer {

// The heading of a team row's key as the grid by category shows it (UTF-8):
// "#rrggbb" in mode 2, the type's name (or "名前のない色 #rrggbb") in mode 3,
// the content in mode 4.
std::string CategoryLabel(const TallyRow& row, int mode);

// The heading of the column that holds the keys left out.
inline constexpr const char* kOtherCategories = "その他";

}  // namespace tallyer

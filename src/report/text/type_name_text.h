#pragma once

#include <string>

#include "tally/tally_result.h"

namespace tallyer {

// The name of a row's colour in the type mode (UTF-8): its type name, or
// "名前のない色 #rrggbb" when the type colour file does not name the colour or
// names it with an empty name, so that no colour goes without a word.
std::string TypeNameText(const TallyRow& row);

}  // namespace tallyer

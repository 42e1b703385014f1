#pragma once

#include <string>

#include "tally/tally_settings.h"

namespace tallyer {

// The option lines of the classic report head (period; content filter; time band),
// ending in CR LF (CSV) or "<br>" LF (HTML).
std::string ComposeOptionLines(const TallySettings& settings, bool csv);

}  // namespace tallyer

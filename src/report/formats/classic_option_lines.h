#pragma once

#include <string>

#include "tally/tally_settings.h"

namespace tallyer {

// The option lines of the classic reports, below the group line: the period;
// the content filter when on; the time band when on. Each ends in CR LF (CSV)
// or "<br>" LF (HTML). CP932.
std::string ClassicCsvOptionLines(const TallySettings& settings);
std::string ClassicHtmlOptionLines(const TallySettings& settings);

}  // namespace tallyer

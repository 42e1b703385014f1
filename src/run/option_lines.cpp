/*
 * Picks the classic CSV or HTML option-line composer by the csv flag.
 */
#include "run/option_lines.h"

#include "report/formats/classic_option_lines.h"

namespace tallyer {

std::string ComposeOptionLines(const TallySettings& settings, bool csv) {
  return csv ? ClassicCsvOptionLines(settings) : ClassicHtmlOptionLines(settings);
}

}  // namespace tallyer

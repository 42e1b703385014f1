#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tally/tally_settings.h"

namespace tallyer {

// One option of a run: its setting and the name each front end and output
// gives it. A new option is a field of TallySettings and an entry here; the
// stored options are read and written from this list, and the tests hold
// tallyer-cli and the JSON to it.
struct RunOption {
  std::string_view setting = {};  // the field of TallySettings
  // A switch (stored 0 or 1) or a number, for the stored options; neither
  // for a date, a text or a path.
  bool TallySettings::*flag = nullptr;
  int TallySettings::*number = nullptr;
  // A list of texts or of colours, stored one entry a line.
  std::vector<std::string> TallySettings::*texts = nullptr;
  std::vector<std::uint32_t> TallySettings::*colours = nullptr;
  std::string_view storedKey = {};  // the classic value name under Property; empty: not stored
  std::string_view cliFlag = {};    // tallyer-cli's option; empty: none
  // Its key under the JSON's "options"; empty when a section of the JSON
  // shows it (the period, the mode, the breakdown).
  std::string_view jsonKey = {};
  // Its key in a report settings file when the JSON does not show it; the
  // file's other keys are the JSON's.
  std::string_view fileKey = {};
};

// Every option, the stored ones first in the order a run saves them.
const std::vector<RunOption>& RunOptions();

}  // namespace tallyer

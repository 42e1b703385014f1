#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/tally_settings.h"

namespace tallyer {

// How a settings file holds the options of the description (RunOptions()):
// one entry per JSON "options" key, in the same shape as the JSON output. A
// new option is an entry here; the settings file itself reads and writes
// whatever this list holds.
struct SettingsFileOption {
  std::string_view key;
  // The value to save; none: the option is off and left out of the file.
  std::optional<nlohmann::ordered_json> (*write)(const TallySettings&);
  // Sets the option from `value` (relative paths from `folder`); the reason
  // when the value is wrong. A null value turns the option off.
  std::optional<std::string> (*read)(const nlohmann::ordered_json& value,
                                     const std::filesystem::path& folder, TallySettings&);
};

const std::vector<SettingsFileOption>& SettingsFileOptions();

const SettingsFileOption* FindSettingsFileOption(std::string_view key);

}  // namespace tallyer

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
// one entry per key of the description (its JSON "options" key, or its file
// key), in the same shape as the JSON output. The options of several fields
// and the paths have entries written here; every other switch of the
// description is a key of its own, true or false, without an entry.
struct SettingsFileOption {
  std::string_view key;
  // The value to save; none: the option is off and left out of the file.
  std::optional<nlohmann::ordered_json> (*write)(const TallySettings&) = nullptr;
  // Sets the option from `value` (relative paths from `folder`); the reason
  // when the value is wrong. A null value turns the option off.
  std::optional<std::string> (*read)(const nlohmann::ordered_json& value,
                                     const std::filesystem::path& folder, TallySettings&) = nullptr;
  // A switch of the description, read and written as true or false; then
  // `write` and `read` are not set.
  bool TallySettings::*flag = nullptr;
};

// The entries written here first, then the switches of the description.
const std::vector<SettingsFileOption>& SettingsFileOptions();

// The option's value in `s`; none: left out of the file.
std::optional<nlohmann::ordered_json> WriteSettingsFileOption(const SettingsFileOption& option,
                                                              const TallySettings& s);
// Sets the option from `value`; the reason when the value is wrong.
std::optional<std::string> ReadSettingsFileOption(const SettingsFileOption& option,
                                                  const nlohmann::ordered_json& value,
                                                  const std::filesystem::path& folder,
                                                  TallySettings& s);

const SettingsFileOption* FindSettingsFileOption(std::string_view key);

}  // namespace tallyer

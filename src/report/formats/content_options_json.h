#pragma once

#include <nlohmann/json.hpp>

#include "tally/tally_settings.h"

namespace tallyer {

// The content filters as the JSON's options and a settings file both hold
// them: null without any, else {"text", ["texts"], ["exclude"], "exact",
// "ignoreCaseWidth"}, texts in UTF-8.
nlohmann::ordered_json ContentOptionsJson(const TallySettings& s);

}  // namespace tallyer

#include "run/settings_file_options.h"

#include <algorithm>

#include "data/cp932.h"
#include "data/path_text.h"
#include "report/text/time_of_day_text.h"
#include "run/date_args.h"
#include "run/report_settings.h"
#include "tally/run_options.h"

namespace tallyer {
namespace {

using Json = nlohmann::ordered_json;
using Reason = std::optional<std::string>;

std::filesystem::path PathFrom(const std::filesystem::path& folder, const std::string& utf8) {
  return ResolveAgainst(folder, std::filesystem::u8path(utf8));
}

std::optional<Json> WriteMembers(const TallySettings& s) {
  if (s.everyone) return Json(nullptr);
  Json keys = Json::array();
  for (const std::string& key : s.selectedKeys) keys.push_back(Cp932ToUtf8(key));
  return keys;
}

Reason ReadMembers(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.selectedKeys.clear();
  s.everyone = value.is_null();
  if (value.is_null()) return std::nullopt;
  if (!value.is_array() || value.empty()) return "null か、メンバーのキーの並び / null or keys";
  for (const Json& key : value) {
    if (!key.is_string() || key.get_ref<const std::string&>().empty())
      return "メンバーのキーは文字列 / a key is a text";
    s.selectedKeys.push_back(Utf8ToCp932(key.get<std::string>()));
  }
  return std::nullopt;
}

std::optional<Json> WriteBand(const TallySettings& s) {
  if (!s.bandOnly) return Json(nullptr);
  return Json{{"from", TimeOfDayText(s.bandStart, TimeOfDayForm::kPadded)},
              {"to", TimeOfDayText(s.bandEnd, TimeOfDayForm::kPadded)}};
}

Reason ReadBand(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.bandOnly = !value.is_null();
  if (value.is_null()) return std::nullopt;
  constexpr const char* kShape = "null か {\"from\": \"HH:MM\", \"to\": \"HH:MM\"}";
  if (!value.is_object() || value.size() != 2 || !value.contains("from") || !value.contains("to") ||
      !value["from"].is_string() || !value["to"].is_string())
    return kShape;
  const auto band =
      ParseBandArgument(value["from"].get<std::string>() + "-" + value["to"].get<std::string>());
  if (!band) return kShape;
  s.bandStart = band->start;
  s.bandEnd = band->end;
  return std::nullopt;
}

std::optional<Json> WriteContent(const TallySettings& s) {
  if (!s.contentOnly) return Json(nullptr);
  return Json{{"text", Cp932ToUtf8(s.contentText)},
              {"exact", s.exactMatch},
              {"ignoreCaseWidth", s.ignoreCaseWidth}};
}

Reason ReadContent(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.contentOnly = !value.is_null();
  s.contentText.clear();
  s.exactMatch = s.ignoreCaseWidth = false;
  if (value.is_null()) return std::nullopt;
  constexpr const char* kShape =
      "null か {\"text\": 文字列, \"exact\": true/false, \"ignoreCaseWidth\": true/false}";
  if (!value.is_object() || !value.contains("text") || !value["text"].is_string()) return kShape;
  for (const auto& [key, item] : value.items()) {
    if (key == "text") continue;
    if ((key != "exact" && key != "ignoreCaseWidth") || !item.is_boolean()) return kShape;
  }
  s.contentText = Utf8ToCp932(value["text"].get<std::string>());
  s.exactMatch = value.value("exact", false);
  s.ignoreCaseWidth = value.value("ignoreCaseWidth", false);
  return std::nullopt;
}

Reason ReadSwitch(const Json& value, bool& field) {
  if (!value.is_boolean()) return "true か false / true or false";
  field = value.get<bool>();
  return std::nullopt;
}

std::optional<Json> WriteTypeFile(const TallySettings& s) {
  if (HasNoDirectorySeparator(s.typeFilePath)) return Json(nullptr);
  return Json(PathText(s.typeFilePath));
}

Reason ReadTypeFile(const Json& value, const std::filesystem::path& folder, TallySettings& s) {
  s.typeFilePath = kHintPath;
  if (value.is_null()) return std::nullopt;
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return "null かファイルのパス / null or a path";
  s.typeFilePath = PathFrom(folder, value.get<std::string>());
  return std::nullopt;
}

std::optional<Json> WriteCalendar(const TallySettings& s) {
  if (s.calendarPath.empty()) return Json(nullptr);
  return Json(PathText(s.calendarPath));
}

Reason ReadCalendar(const Json& value, const std::filesystem::path& folder, TallySettings& s) {
  s.calendarPath.clear();
  if (value.is_null()) return std::nullopt;
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return "null かファイルのパス / null or a path";
  s.calendarPath = PathFrom(folder, value.get<std::string>());
  return std::nullopt;
}

Reason ReadDurationFormat(const Json& value, const std::filesystem::path&, TallySettings& s) {
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 3)
    return "0 から 3 / 0 to 3";
  s.durationFormat = value.get<int>();
  return std::nullopt;
}

}  // namespace

const std::vector<SettingsFileOption>& SettingsFileOptions() {
  static const std::vector<SettingsFileOption> options = [] {
    std::vector<SettingsFileOption> list = {
        {"members", WriteMembers, ReadMembers},
        {"band", WriteBand, ReadBand},
        {"content", WriteContent, ReadContent},
        {"typeFile", WriteTypeFile, ReadTypeFile},
        {"durationFormat",
         [](const TallySettings& s) -> std::optional<Json> { return s.durationFormat; },
         ReadDurationFormat},
        {"calendar", WriteCalendar, ReadCalendar},
    };
    // Each other switch of the description under its own key, once.
    for (const RunOption& option : RunOptions()) {
      const std::string_view key = option.jsonKey.empty() ? option.fileKey : option.jsonKey;
      if (key.empty() || !option.flag) continue;
      const bool held = std::any_of(list.begin(), list.end(),
                                    [&](const SettingsFileOption& o) { return o.key == key; });
      if (!held) list.push_back({.key = key, .flag = option.flag});
    }
    return list;
  }();
  return options;
}

std::optional<Json> WriteSettingsFileOption(const SettingsFileOption& option,
                                            const TallySettings& s) {
  if (option.flag) return Json(s.*option.flag);
  return option.write(s);
}

Reason ReadSettingsFileOption(const SettingsFileOption& option, const Json& value,
                              const std::filesystem::path& folder, TallySettings& s) {
  if (option.flag) return ReadSwitch(value, s.*option.flag);
  return option.read(value, folder, s);
}

const SettingsFileOption* FindSettingsFileOption(std::string_view key) {
  for (const SettingsFileOption& option : SettingsFileOptions()) {
    if (option.key == key) return &option;
  }
  return nullptr;
}

}  // namespace tallyer

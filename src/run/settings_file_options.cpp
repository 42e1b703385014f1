/*
 * Holds the table that ties each settings-file key to a writer and a reader of TallySettings
 * fields, converting between the file's UTF-8 JSON and the CP932 strings and typed values the
 * options keep. Most readers first reset their fields to the default, so null turns an option off,
 * then check the JSON's shape and return a bilingual reason text when it fails. Plain switches
 * from RunOptions join as member-pointer entries, and WriteSettingsFileOption and
 * ReadSettingsFileOption dispatch either to that flag or to the entry's functions. The table is
 * built once, on first use.
 */
#include "run/settings_file_options.h"

#include <algorithm>

#include "data/cp932.h"
#include "data/path_text.h"
#include "report/text/color_text.h"
#include "report/text/percent_text.h"
#include "report/text/time_of_day_text.h"
#include "run/date_args.h"
#include "run/report_settings.h"
#include "tally/capacity.h"
#include "tally/run_options.h"

namespace tallyer {
namespace {

using Json = nlohmann::ordered_json;
using Reason = std::optional<std::string>;

// Relative paths in the file resolve against the settings file's folder; u8path reads the JSON's
// UTF-8 text as UTF-8 whatever the system's narrow encoding.
std::filesystem::path PathFrom(const std::filesystem::path& folder, const std::string& utf8) {
  return ResolveAgainst(folder, std::filesystem::u8path(utf8));
}

std::optional<Json> WriteMembers(const TallySettings& s) {
  // null stands for everyone, and then no selected key is written.
  if (s.everyone) return Json(nullptr);
  Json keys = Json::array();
  for (const std::string& key : s.selectedKeys) keys.push_back(Cp932ToUtf8(key));
  return keys;
}

Reason ReadMembers(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.selectedKeys.clear();
  // everyone is set from the null test before any check, so a rejected value leaves everyone false
  // with only the keys read before the bad one.
  s.everyone = value.is_null();
  if (value.is_null()) return std::nullopt;
  // A non-array or an empty array is refused: null is the only way to ask for everyone.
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
  // The padded form matches the HH:MM shape that ReadBand asks for.
  return Json{{"from", TimeOfDayText(s.bandStart, TimeOfDayForm::kPadded)},
              {"to", TimeOfDayText(s.bandEnd, TimeOfDayForm::kPadded)}};
}

Reason ReadBand(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.bandOnly = !value.is_null();
  if (value.is_null()) return std::nullopt;
  constexpr const char* kShape = "null か {\"from\": \"HH:MM\", \"to\": \"HH:MM\"}";
  // The object must hold exactly "from" and "to", both strings; they are then joined with a hyphen
  // and given to ParseBandArgument, so {"from": "09:00", "to": "17:30"} is parsed as
  // "09:00-17:30".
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

Json TextList(const std::vector<std::string>& texts) {
  Json list = Json::array();
  for (const std::string& text : texts) list.push_back(Cp932ToUtf8(text));
  return list;
}

// Reads a list of texts; `empty` tells whether an empty text may be in it.
Reason ReadTexts(const Json& value, std::vector<std::string>& texts, bool empty) {
  // Cleared first, so a bad item leaves only the texts read before it.
  texts.clear();
  if (!value.is_array()) return "文字列の並び / a list of texts";
  for (const Json& text : value) {
    if (!text.is_string() || (!empty && text.get_ref<const std::string&>().empty()))
      return "文字列の並び / a list of texts";
    texts.push_back(Utf8ToCp932(text.get<std::string>()));
  }
  return std::nullopt;
}

// The JSON's shape: "text" (null when only texts are dropped), "texts" when
// several are kept, "exclude" when any are dropped.
std::optional<Json> WriteContent(const TallySettings& s) {
  // With no content lists at all the key is written as null.
  if (!HasContentLists(s)) return Json(nullptr);
  Json content = Json::object();
  // text is null when contentOnly is off, which ReadContent reads back as a filter that only drops
  // texts.
  content["text"] = s.contentOnly ? Json(Cp932ToUtf8(s.contentText)) : Json(nullptr);
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  // texts is written only for two or more kept texts; ReadContent requires its first entry to
  // equal text.
  if (keep.size() > 1) content["texts"] = TextList(keep);
  if (!s.excludeContentTexts.empty()) content["exclude"] = TextList(s.excludeContentTexts);
  content["exact"] = s.exactMatch;
  content["ignoreCaseWidth"] = s.ignoreCaseWidth;
  return content;
}

Reason ReadContent(const Json& value, const std::filesystem::path&, TallySettings& s) {
  // Every content field is reset first, so null switches the filter off entirely.
  s.contentOnly = false;
  s.contentText.clear();
  s.moreContentTexts.clear();
  s.excludeContentTexts.clear();
  s.exactMatch = s.ignoreCaseWidth = false;
  if (value.is_null()) return std::nullopt;
  constexpr const char* kShape =
      "null か {\"text\": 文字列か null, \"texts\": [...], \"exclude\": [...], "
      "\"exact\": true/false, \"ignoreCaseWidth\": true/false}";
  // text is the one required key; every other key is checked for its type, and an unknown key is
  // refused.
  if (!value.is_object() || !value.contains("text")) return kShape;
  for (const auto& [key, item] : value.items()) {
    if (key == "text") {
      if (!item.is_string() && !item.is_null()) return kShape;
    } else if (key == "texts" || key == "exclude") {
      if (!item.is_array()) return kShape;
    } else if ((key != "exact" && key != "ignoreCaseWidth") || !item.is_boolean()) {
      return kShape;
    }
  }
  if (value["text"].is_string()) {
    s.contentOnly = true;
    s.contentText = Utf8ToCp932(value["text"].get<std::string>());
  }
  if (value.contains("texts")) {
    std::vector<std::string> texts;
    if (auto reason = ReadTexts(value["texts"], texts, true)) return reason;
    // texts needs a string text and must begin with it; the rest become moreContentTexts, so text
    // "a" with texts ["a", "b"] gives moreContentTexts ["b"].
    if (!s.contentOnly || texts.empty() || texts.front() != s.contentText) return kShape;
    s.moreContentTexts.assign(texts.begin() + 1, texts.end());
  }
  if (value.contains("exclude")) {
    // Empty texts are let through here; RefusalOf refuses an empty text to drop unless exactMatch
    // is on.
    if (auto reason = ReadTexts(value["exclude"], s.excludeContentTexts, true)) return reason;
  }
  // The two switches default to false when absent; their types were already checked in the loop.
  s.exactMatch = value.value("exact", false);
  s.ignoreCaseWidth = value.value("ignoreCaseWidth", false);
  return std::nullopt;
}

// {"only": [...], "exclude": [...]}, or null when neither list has any.
template <typename T>
std::optional<Json> WriteKeepDrop(const std::vector<T>& only, const std::vector<T>& exclude,
                                  Json (*item)(const T&)) {
  // Null only when both lists are empty; otherwise both keys are written, an empty one as [].
  if (only.empty() && exclude.empty()) return Json(nullptr);
  Json lists = Json::object();
  for (auto [key, list] : {std::pair{"only", &only}, std::pair{"exclude", &exclude}}) {
    Json& out = lists[key] = Json::array();
    for (const T& value : *list) out.push_back(item(value));
  }
  return lists;
}

// Reads the shape above with `item` reading each value.
template <typename T>
Reason ReadKeepDrop(const Json& value, std::vector<T>& only, std::vector<T>& exclude,
                    std::optional<T> (*item)(const Json&), const char* shape) {
  only.clear();
  exclude.clear();
  if (value.is_null()) return std::nullopt;
  // A missing "only" or "exclude" leaves that list empty, so an empty object reads the same as
  // null.
  if (!value.is_object()) return shape;
  for (const auto& [key, list] : value.items()) {
    if ((key != "only" && key != "exclude") || !list.is_array()) return shape;
    std::vector<T>& into = key == "only" ? only : exclude;
    for (const Json& one : list) {
      const std::optional<T> read = item(one);
      if (!read) return shape;
      // A repeated value is kept once, at its first position.
      if (std::find(into.begin(), into.end(), *read) == into.end()) into.push_back(*read);
    }
  }
  return std::nullopt;
}

// Takes a const reference to fit the Json (*)(const T&) pointer that WriteKeepDrop expects.
Json ColourJson(const std::uint32_t& colour) { return HashColourText(colour); }

std::optional<std::uint32_t> ColourFromJson(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  // A non-string, or a text ParseHashColour rejects, gives nullopt, which ReadKeepDrop turns into
  // the shape message.
  return ParseHashColour(value.get<std::string>());
}

Json TypeJson(const std::string& name) { return Cp932ToUtf8(name); }

std::optional<std::string> TypeFromJson(const Json& value) {
  // An empty type name is refused as well as a non-string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
  return Utf8ToCp932(value.get<std::string>());
}

std::optional<Json> WriteColours(const TallySettings& s) {
  return WriteKeepDrop(s.onlyColours, s.excludeColours, ColourJson);
}

Reason ReadColours(const Json& value, const std::filesystem::path&, TallySettings& s) {
  return ReadKeepDrop(value, s.onlyColours, s.excludeColours, ColourFromJson,
                      "null か {\"only\": [\"#rrggbb\", ...], \"exclude\": [...]}");
}

std::optional<Json> WriteTypes(const TallySettings& s) {
  return WriteKeepDrop(s.onlyTypes, s.excludeTypes, TypeJson);
}

Reason ReadTypes(const Json& value, const std::filesystem::path&, TallySettings& s) {
  return ReadKeepDrop(value, s.onlyTypes, s.excludeTypes, TypeFromJson,
                      "null か {\"only\": [タイプ名, ...], \"exclude\": [...]}");
}

Reason ReadSwitch(const Json& value, bool& field) {
  if (!value.is_boolean()) return "true か false / true or false";
  field = value.get<bool>();
  return std::nullopt;
}

std::optional<Json> WriteTypeFile(const TallySettings& s) {
  // A type file path with no directory separator is written as null; ReadTypeFile turns null back
  // into kHintPath.
  if (HasNoDirectorySeparator(s.typeFilePath)) return Json(nullptr);
  return Json(PathText(s.typeFilePath));
}

Reason ReadTypeFile(const Json& value, const std::filesystem::path& folder, TallySettings& s) {
  // null gives kHintPath rather than an empty path.
  s.typeFilePath = kHintPath;
  if (value.is_null()) return std::nullopt;
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return "null かファイルのパス / null or a path";
  s.typeFilePath = PathFrom(folder, value.get<std::string>());
  return std::nullopt;
}

std::optional<Json> WriteCalendar(const TallySettings& s) {
  // An empty calendar path means none and is written as null.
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

std::optional<Json> WriteCapacity(const TallySettings& s) {
  // Zero or a negative capacity means none and is written as null.
  if (s.capacityMinutes <= 0) return Json(nullptr);
  return Json(CapacityText(s.capacityMinutes));
}

Reason ReadCapacity(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.capacityMinutes = 0;
  if (value.is_null()) return std::nullopt;
  const auto minutes =
      value.is_string() ? ParseCapacityText(value.get<std::string>()) : std::nullopt;
  // ParseCapacityText decides what is accepted; a non-string value gets the same reason.
  if (!minutes) return "null か \"H:MM\" (0:01 から 24:00) / null or \"H:MM\" (0:01 to 24:00)";
  s.capacityMinutes = *minutes;
  return std::nullopt;
}

Reason ReadDurationFormat(const Json& value, const std::filesystem::path&, TallySettings& s) {
  // Checked as long long first, so a value beyond int's range is refused before get<int>.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 3)
    return "0 から 3 / 0 to 3";
  s.durationFormat = value.get<int>();
  return std::nullopt;
}

// "previous", "year" or {"from": DATE, "to": DATE}, the dates as the period's.
std::optional<Json> WriteCompare(const TallySettings& s) {
  if (!s.compare) return Json(nullptr);
  switch (s.compare->kind) {
    case CompareKind::kPrevious:
      return Json("previous");
    case CompareKind::kYear:
      return Json("year");
    case CompareKind::kDates:
      break;
  }
  // Only kDates writes dates, each through SettingsDateText, in the same form as the period's own
  // dates.
  return Json{{"from", SettingsDateText(s.compare->from)}, {"to", SettingsDateText(s.compare->to)}};
}

Reason ReadCompare(const Json& value, const std::filesystem::path&, TallySettings& s) {
  s.compare.reset();
  if (value.is_null()) return std::nullopt;
  constexpr const char* kShape =
      "null、\"previous\"、\"year\" か {\"from\": \"YYYY-MM-DD\", \"to\": \"YYYY-MM-DD\"}";
  // A JSON value of any other type never equals these strings, so it falls through to the object
  // check.
  if (value == "previous" || value == "year") {
    s.compare =
        CompareRequest{.kind = value == "year" ? CompareKind::kYear : CompareKind::kPrevious};
    return std::nullopt;
  }
  if (!value.is_object() || value.size() != 2 || !value.contains("from") || !value.contains("to") ||
      !value["from"].is_string() || !value["to"].is_string())
    return kShape;
  const auto from = ParseDateArgument(value["from"].get<std::string>());
  const auto to = ParseDateArgument(value["to"].get<std::string>());
  if (!from || !to) return kShape;
  // A second period that runs backwards is refused where the options come together.
  s.compare = CompareRequest{CompareKind::kDates, *from, *to};
  return std::nullopt;
}

}  // namespace

const std::vector<SettingsFileOption>& SettingsFileOptions() {
  // A function-local static initialised by the lambda, so the list is built only on the first
  // call, even when several threads call at once.
  static const std::vector<SettingsFileOption> options = [] {
    std::vector<SettingsFileOption> list = {
        {"members", WriteMembers, ReadMembers},
        {"band", WriteBand, ReadBand},
        {"content", WriteContent, ReadContent},
        {"colours", WriteColours, ReadColours},
        {"types", WriteTypes, ReadTypes},
        {"typeFile", WriteTypeFile, ReadTypeFile},
        {"durationFormat",
         [](const TallySettings& s) -> std::optional<Json> { return s.durationFormat; },
         ReadDurationFormat},
        {"capacity", WriteCapacity, ReadCapacity},
        {"calendar", WriteCalendar, ReadCalendar},
    };
    // Each other switch of the description under its own key, once.
    for (const RunOption& option : RunOptions()) {
      // jsonKey takes precedence over fileKey; an option with neither key or without a flag
      // pointer is skipped.
      const std::string_view key = option.jsonKey.empty() ? option.fileKey : option.jsonKey;
      if (key.empty() || !option.flag) continue;
      // A key already in the list keeps its own reader and writer.
      const bool held = std::any_of(list.begin(), list.end(),
                                    [&](const SettingsFileOption& o) { return o.key == key; });
      // Flag entries carry no write or read function; dispatch goes by the member pointer alone.
      if (!held) list.push_back({.key = key, .flag = option.flag});
    }
    // Last, as among the JSON's options.
    list.push_back({"compare", WriteCompare, ReadCompare});
    return list;
  }();
  return options;
}

std::optional<Json> WriteSettingsFileOption(const SettingsFileOption& option,
                                            const TallySettings& s) {
  // A flag entry writes the bool member straight as a JSON boolean.
  if (option.flag) return Json(s.*option.flag);
  return option.write(s);
}

Reason ReadSettingsFileOption(const SettingsFileOption& option, const Json& value,
                              const std::filesystem::path& folder, TallySettings& s) {
  // A flag entry accepts only a JSON boolean, leaving the field unchanged otherwise.
  if (option.flag) return ReadSwitch(value, s.*option.flag);
  return option.read(value, folder, s);
}

const SettingsFileOption* FindSettingsFileOption(std::string_view key) {
  // The first entry holding the key is returned; nullptr when no entry has it.
  for (const SettingsFileOption& option : SettingsFileOptions()) {
    if (option.key == key) return &option;
  }
  return nullptr;
}

}  // namespace tallyer

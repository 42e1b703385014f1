/*
 * Reads, checks and writes JSON report settings files. ReadReportSettings refuses folders,
 * unreadable files and files over the size limit, then hands the text to ParseReportSettings. That
 * parser checks the version first, then takes each key in file order through KnownKey and ReadKey.
 * ReadKey handles its own keys and passes every other key to the settings-file option table.
 * ReportSettingsText writes the same shape back with an ordered object, so keys come out in the
 * order they are set.
 */
#include "run/report_settings.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "data/path_text.h"
#include "run/date_args.h"
#include "run/settings_file_options.h"
#include "tally/period_unit_names.h"

namespace tallyer {
namespace {

using Json = nlohmann::ordered_json;

// Far above any real file; a larger one is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// The keys of a file besides the options of the description.
constexpr const char* kVersionKey = "version";

std::string FileName(const std::filesystem::path& path) { return PathText(path); }

// Failures of the whole file carry true as their first member; KeyError below carries false.
SettingsFileError FileError(const std::filesystem::path& path, const std::string& why) {
  return {true, "設定ファイル " + FileName(path) + " を読めません (" + why + ")。"};
}

SettingsFileError KeyError(const std::filesystem::path& path, std::string_view key,
                           std::string_view why) {
  return {false, "設定ファイル " + FileName(path) + " のキー \"" + std::string(key) +
                     "\" が不正です：" + std::string(why)};
}

// This is a reverse lookup in the name table, giving an empty view when no entry matches.
std::string_view PeriodName(NamedPeriod period) {
  for (const NamedPeriodName& entry : NamedPeriodNames()) {
    if (entry.period == period) return entry.name;
  }
  return {};
}

std::string_view UnitName(PeriodUnit unit) {
  for (const PeriodUnitName& entry : PeriodUnitNames()) {
    if (entry.unit == unit) return entry.name;
  }
  return {};
}

// Relative text is resolved against `folder`, the settings file's folder; an absolute path is
// kept.
std::filesystem::path PathFrom(const std::filesystem::path& folder, const std::string& utf8) {
  return ResolveAgainst(folder, std::filesystem::u8path(utf8));
}

// The reason a value is wrong, or nothing.
using Reason = std::optional<std::string>;

Reason ReadPeriod(const Json& value, ReportSettings& report) {
  constexpr const char* kShape =
      "{\"preset\": \"last-month\"} か {\"from\": 日付, \"to\": 日付} / a preset or two dates";
  if (!value.is_object()) return kShape;
  // A period has exactly one of two shapes: a single "preset" key, or exactly the keys "from" and
  // "to"; any other mix, such as "preset" with "from", gets the shape message.
  if (value.size() == 1 && value.contains("preset")) {
    const Json& name = value["preset"];
    const auto named = name.is_string() ? NamedPeriodCalled(name.get<std::string>()) : std::nullopt;
    if (!named) return "preset: 名前の期間ではありません / not a period name";
    report.period = ReportSettings::Period::kNamed;
    report.named = *named;
    return std::nullopt;
  }
  if (value.size() != 2 || !value.contains("from") || !value.contains("to")) return kShape;
  // "from" is stored before "to" is read, so a bad "to" returns its reason after firstDate has
  // already been set.
  for (const char* end : {"from", "to"}) {
    const Json& text = value[end];
    const auto date = text.is_string() ? ParseDateArgument(text.get<std::string>()) : std::nullopt;
    if (!date) return std::string(end) + ": YYYY-MM-DD[THH:MM[:SS]] ではありません / not a date";
    (std::string_view(end) == "from" ? report.settings.firstDate : report.settings.lastDate) =
        *date;
  }
  report.period = ReportSettings::Period::kDates;
  return std::nullopt;
}

Reason ReadOutputs(const Json& value, ReportSettings& report) {
  constexpr const char* kShape = "[{\"kind\": \"xlsx\", \"target\": \"名前\"}, …]";
  if (!value.is_array()) return kShape;
  // The file's list replaces whatever outputs the report held.
  report.outputs.clear();
  for (const Json& item : value) {
    // Each item needs exactly the two keys, both strings, and a target that is not empty.
    if (!item.is_object() || item.size() != 2 || !item.contains("kind") ||
        !item.contains("target") || !item["kind"].is_string() || !item["target"].is_string() ||
        item["target"].get_ref<const std::string&>().empty())
      return kShape;
    const OutputKind* kind = FindOutputKind(item["kind"].get<std::string>());
    if (!kind || kind->option.empty())
      return "kind: 出力の種類ではありません / not an output kind: " +
             item["kind"].get<std::string>();
    for (const SettingsOutput& earlier : report.outputs) {
      // Kinds are compared by table entry, so each kind may appear once.
      if (earlier.kind == kind) return "kind: 同じ種類が二つあります / a kind twice";
    }
    report.outputs.push_back({kind, std::filesystem::u8path(item["target"].get<std::string>())});
  }
  return std::nullopt;
}

// Reads one key of the file into `report`.
Reason ReadKey(const std::string& key, const Json& value, ReportSettings& report) {
  TallySettings& s = report.settings;
  if (key == "group") {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
      return "グループファイルのパス / the group file's path";
    s.groupPath = PathFrom(report.folder, value.get<std::string>());
    return std::nullopt;
  }
  if (key == "mode") {
    // The range is checked on a long long before the narrowing get<int>, so a huge number cannot
    // wrap into range. The file counts from 1 and the settings from 0: 2 is stored as 1.
    if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 4)
      return "1 から 4 / 1 to 4";
    s.mode = value.get<int>() - 1;
    return std::nullopt;
  }
  if (key == "period") return ReadPeriod(value, report);
  if (key == "by") {
    const auto unit = value.is_string() ? PeriodUnitNamed(value.get<std::string>()) : std::nullopt;
    // A null clears the breakdown and a known unit name sets it; any other value is refused.
    if (!value.is_null() && !unit) return "null か day, week, month, year, fiscal-year";
    s.breakdownUnit = unit;
    return std::nullopt;
  }
  if (key == "outputs") return ReadOutputs(value, report);
  // This is called only after KnownKey has accepted the key, so the option lookup finds an entry
  // here.
  return ReadSettingsFileOption(*FindSettingsFileOption(key), value, report.folder, s);
}

bool KnownKey(const std::string& key) {
  for (const char* own : {"group", "mode", "period", "by", "outputs"}) {
    if (key == own) return true;
  }
  return FindSettingsFileOption(key) != nullptr;
}

}  // namespace

// Writes the shortest form ParseDateArgument reads back: midnight gives the date alone, zero
// seconds give "THH:MM", and otherwise the seconds are written too.
std::string SettingsDateText(const DateTime& t) {
  const CalendarParts p = t.Parts();
  char text[32];
  if (p.hour == 0 && p.minute == 0 && p.second == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
  } else if (p.second == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
  }
  return text;
}

std::filesystem::path ResolveAgainst(const std::filesystem::path& folder,
                                     const std::filesystem::path& filled) {
  // Windows' own separators, however the file spelled the path.
  std::filesystem::path resolved = filled.is_relative() ? folder / filled : filled;
  // make_preferred turns the separators into the platform's own.
  return resolved.make_preferred();
}

std::variant<ReportSettings, SettingsFileError> ParseReportSettings(
    std::string_view text, const std::filesystem::path& path) {
  // With exceptions off, bad JSON gives a discarded value instead of throwing.
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return FileError(path, "JSON ではありません / not JSON");
  // A document that is not an object is reported against the version key.
  if (!doc.is_object()) return KeyError(path, kVersionKey, "JSON のオブジェクトではありません");
  // The version comes first: a newer file's keys are not ours to judge.
  const auto version = doc.find(kVersionKey);
  if (version == doc.end()) return KeyError(path, kVersionKey, "ありません / missing");
  if (!version->is_number_integer() || version->get<long long>() < 1)
    return KeyError(path, kVersionKey, "1 以上の整数 / a whole number from 1");
  // A version above kReportSettingsVersion is refused before any other key is looked at.
  if (version->get<long long>() > kReportSettingsVersion)
    return KeyError(path, kVersionKey,
                    "この版が読めるのは " + std::to_string(kReportSettingsVersion) +
                        " までです / newer than this program reads");
  ReportSettings report;
  // Relative paths in the file are resolved against this folder.
  report.folder = path.parent_path();
  // Everyone, as on the command line, unless the file names members.
  report.settings.everyone = true;
  // Keys are taken in file order, and the first unknown or bad key ends the read with its error.
  for (const auto& [key, value] : doc.items()) {
    if (key == kVersionKey) continue;
    if (!KnownKey(key)) return KeyError(path, key, "知らないキーです / unknown key");
    if (const Reason why = ReadKey(key, value, report)) return KeyError(path, key, *why);
  }
  return report;
}

std::variant<ReportSettings, SettingsFileError> ReadReportSettings(
    const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return FileError(path, "フォルダです / a folder");
  // A missing file fails here and is reported as one that cannot be opened.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return FileError(path, "開けません / cannot open");
  // The limit is 1 << 20 bytes, so a file of 1,048,577 bytes is refused.
  if (size > kMaxFileBytes) return FileError(path, "大きすぎます / too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileError(path, "開けません / cannot open");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only badbit counts as a read failure: reaching the end of the file is the normal way the copy
  // stops.
  if (in.bad()) return FileError(path, "開けません / cannot open");
  return ParseReportSettings(text, path);
}

std::string ReportSettingsText(const ReportSettings& report) {
  const TallySettings& s = report.settings;
  Json doc = Json::object();
  doc[kVersionKey] = kReportSettingsVersion;
  doc["group"] = PathText(s.groupPath);
  switch (report.period) {
    // The default period writes no "period" key.
    case ReportSettings::Period::kDefault:
      break;
    case ReportSettings::Period::kNamed:
      doc["period"] = Json{{"preset", PeriodName(report.named)}};
      break;
    case ReportSettings::Period::kDates:
      doc["period"] =
          Json{{"from", SettingsDateText(s.firstDate)}, {"to", SettingsDateText(s.lastDate)}};
      break;
  }
  // The file counts modes from 1, the reverse of ReadKey: a stored 0 is written as 1.
  doc["mode"] = s.mode + 1;
  for (const SettingsFileOption& option : SettingsFileOptions()) {
    // An option is written only when WriteSettingsFileOption gives a value for it.
    if (auto value = WriteSettingsFileOption(option, s))
      doc[std::string(option.key)] = std::move(*value);
  }
  // With no breakdown unit, "by" is written as null, which ReadKey reads back as no unit.
  doc["by"] = s.breakdownUnit ? Json(UnitName(*s.breakdownUnit)) : Json(nullptr);
  Json outputs = Json::array();
  for (const SettingsOutput& output : report.outputs)
    outputs.push_back(Json{{"kind", output.kind->option}, {"target", PathText(output.target)}});
  doc["outputs"] = std::move(outputs);
  // This writes a two-space indent and non-ASCII text as UTF-8 rather than escapes; invalid UTF-8
  // is replaced instead of throwing. A line end closes the text.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tallyer

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "report/formats/output_kinds.h"
#include "tally/named_periods.h"
#include "tally/tally_settings.h"

namespace tallyer {

// The newest version of the settings file this program reads and writes.
inline constexpr int kReportSettingsVersion = 1;

// One output a settings file asks for: its kind and its name, which may hold
// the name fields ({group}_{period}.xlsx).
struct SettingsOutput {
  const OutputKind* kind = nullptr;
  std::filesystem::path target;
};

// A report set up once and run again (*.tallyer): every option of a run, its
// period and its outputs.
struct ReportSettings {
  enum class Period { kDefault, kNamed, kDates };
  TallySettings settings;  // the dates count only for Period::kDates
  Period period = Period::kDefault;
  NamedPeriod named = NamedPeriod::kLastMonth;  // Period::kNamed
  std::vector<SettingsOutput> outputs;
  // The file's folder: relative output names resolve against it once their
  // fields are filled in. The group and type file are resolved on reading.
  std::filesystem::path folder;
};

// Why a settings file cannot be run. A file that cannot be read or is not
// JSON is a file error; a wrong key or value, or a newer version, a usage
// error. `message` names the file and, for a usage error, the key (UTF-8).
struct SettingsFileError {
  bool fileError = false;
  std::string message;
};

// Reads `path`. Keys it does not hold keep their defaults, so a file written
// before an option existed still runs.
std::variant<ReportSettings, SettingsFileError> ReadReportSettings(
    const std::filesystem::path& path);
// The same from `text`, as if read from `path`.
std::variant<ReportSettings, SettingsFileError> ParseReportSettings(
    std::string_view text, const std::filesystem::path& path);

// The file's text: UTF-8 JSON, "version" first, two-space indents, LF ends.
std::string ReportSettingsText(const ReportSettings& report);

// A date as a settings file holds it: "YYYY-MM-DD", with "THH:MM[:SS]" when
// it has a time.
std::string SettingsDateText(const DateTime& t);

// A path of the file (an output name with its fields filled in) as a path
// of this system: relative ones are taken from the settings file's folder.
std::filesystem::path ResolveAgainst(const std::filesystem::path& folder,
                                     const std::filesystem::path& filled);

}  // namespace tallyer

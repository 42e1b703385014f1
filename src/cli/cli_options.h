#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/date_time.h"
#include "report/formats/output_kinds.h"
#include "tally/tally_settings.h"

namespace tallyer::cli {

// A requested output: its kind and where it goes, a file or standard output
// for "-".
struct ReportTarget {
  const OutputKind* kind = nullptr;
  std::filesystem::path path;
  bool toStdout = false;
};

// Everything the command line asks for.
struct CliRequest {
  // Every option of the run; `selectedKeys`/`everyone` come from --member,
  // `outputPath` is set per run by the caller.
  TallySettings settings;
  std::vector<std::string> memberArguments;  // --member values as typed (UTF-8)
  std::filesystem::path typeFileArgument;    // --type-file as typed, for outputs that show it
  std::filesystem::path settingsPath;        // --settings; empty: none
  // In the order of OutputKinds(), the order they are written; none: the
  // terminal table.
  std::vector<ReportTarget> outputs;
  // --holidays: list this year's days off instead of a run.
  std::optional<int> holidaysYear;

  // The output of the kind with `option` ("csv"); nullptr when not asked for.
  const ReportTarget* Target(std::string_view option) const;
};

// What the caller does after parsing.
enum class ParseResult {
  kProceed,
  kHelpShown /* or the version */,
  kUsageError,
  kFileError /* the settings file cannot be read */
};

// Parses the command line into `request`; `now` gives today and the default
// period unless --today sets the day (then its 00:00 stands for now).
// Help goes to `out`, usage errors (in UTF-8) to `err`.
ParseResult ParseCommandLine(int argc, const char* const* argv, const DateTime& now,
                             CliRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tallyer::cli

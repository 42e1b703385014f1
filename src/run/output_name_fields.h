#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/date_time.h"

namespace tallyer {

// What the fields of an output name stand for.
struct NameFieldValues {
  std::filesystem::path groupPath;  // {group}: its file name without the extension
  DateTime first;                   // {from}, and {period} with {to}
  DateTime last;                    // {to}
  DateTime today;                   // {today}
};

// Why a name cannot be filled in.
struct NameFieldError {
  enum Kind { kLoneOpenBrace, kLoneCloseBrace, kUnknownField } kind;
  std::string field;  // kUnknownField: the text between the braces, UTF-8
};

// The output name `pattern` with its fields filled in: {group}, {from} and
// {to} (YYYYMMDD), {period} (YYYYMMDD-YYYYMMDD), {today} (YYYYMMDD); "{{" and
// "}}" stand for one brace. The one place both programs name their outputs.
struct FilledName {
  std::filesystem::path path;
  std::optional<NameFieldError> error;  // set: `path` is empty
};
FilledName FillNameFields(const std::filesystem::path& pattern, const NameFieldValues& values);

}  // namespace tallyer

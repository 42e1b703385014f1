/*
 * Fills the `{name}` fields of an output file name pattern, scanning its native characters once
 * and copying everything else as it is. Field values come from FieldValue. The first brace error
 * or unknown name ends the scan with an empty path and a NameFieldError.
 */
#include "run/output_name_fields.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "data/path_text.h"

namespace tallyer {
namespace {

using Native = std::filesystem::path::string_type;
using Char = Native::value_type;

// "YYYYMMDD"; "00000000" for a value without a date, which no caller passes.
Native DayText(const DateTime& day) {
  const CalendarParts p = day.Parts();
  char text[16] = "00000000";
  if (day.HasCalendarParts())
    std::snprintf(text, sizeof text, "%04d%02d%02d", p.year, p.month, p.day);
  // The eight ASCII digits are widened one by one into the native character type.
  return Native(text, text + 8);
}

// The value of field `name`, ASCII in the native characters; none for an
// unknown name.
std::optional<Native> FieldValue(const Native& name, const NameFieldValues& values) {
  const auto is = [&](std::string_view field) {
    // The comparison goes character by character, so ASCII field names match native names whether
    // those are narrow or wide.
    return name.size() == field.size() && std::equal(field.begin(), field.end(), name.begin());
  };
  // For a group path "data/team.group" this gives "team".
  if (is("group")) return values.groupPath.stem().native();
  if (is("from")) return DayText(values.first);
  if (is("to")) return DayText(values.last);
  if (is("period")) return DayText(values.first) + Char('-') + DayText(values.last);
  if (is("today")) return DayText(values.today);
  return std::nullopt;
}

FilledName Failed(NameFieldError::Kind kind, std::string field = {}) {
  return {{}, NameFieldError{kind, std::move(field)}};
}

}  // namespace

FilledName FillNameFields(const std::filesystem::path& pattern, const NameFieldValues& values) {
  const Native& text = pattern.native();
  Native filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    if (c == Char('}')) {
      if (!doubled) return Failed(NameFieldError::kLoneCloseBrace);
      // Only a doubled '}' is literal: "}}" gives one brace, and a lone "}" fails.
      filled += c;
      ++i;
    } else if (c == Char('{')) {
      if (doubled) {
        filled += c;
        ++i;
        continue;
      }
      const std::size_t close = text.find(Char('}'), i + 1);
      const std::size_t open = text.find(Char('{'), i + 1);
      // A second '{' before the closing brace means this one is never closed, so "{a{b}" fails as
      // a lone open brace.
      if (close == Native::npos || open < close) return Failed(NameFieldError::kLoneOpenBrace);
      const Native name = text.substr(i + 1, close - i - 1);
      const auto value = FieldValue(name, values);
      if (!value)
        return Failed(NameFieldError::kUnknownField, PathText(std::filesystem::path(name)));
      filled += *value;
      // The loop's increment then steps past the '}'.
      i = close;
    } else {
      filled += c;
    }
  }
  return {std::filesystem::path(std::move(filled)), std::nullopt};
}

}  // namespace tallyer

#include "run/stored_options.h"

#include <climits>
#include <cstdio>
#include <string_view>

#include "report/text/color_text.h"
#include "tally/run_options.h"

namespace tallyer {
namespace {

// Reads a decimal integer from the start of `piece` as the C library's strtol
// does: leading blanks and one sign allowed, reading stops at the first
// non-digit, no digits give 0. Saturates instead of overflowing.
int ReadNumber(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  long long value = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
    if (value <= INT_MAX) value = value * 10 + (piece[i] - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The characters from `from` up to (not including) `to`; positions past the
// end of the text read as empty. to = npos: to the end.
std::string_view Piece(std::string_view text, std::size_t from, std::size_t to) {
  if (from >= text.size()) return {};
  return text.substr(from, to == std::string_view::npos ? to : to - from);
}

constexpr std::size_t kToEnd = std::string_view::npos;

// A switch or a number of the description of options that is stored.
bool IsStoredValue(const RunOption& option) {
  return !option.storedKey.empty() && (option.flag || option.number);
}

// One entry a line, each ended by LF; a backslash and a line break inside an
// entry are escaped, so that any text comes back as it was.
std::string JoinedLines(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    for (const char c : entry) {
      if (c == '\\') {
        text += "\\\\";
      } else if (c == '\n') {
        text += "\\n";
      } else {
        text += c;
      }
    }
    text += '\n';
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> entries;
  std::string entry;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      entries.push_back(std::move(entry));
      entry.clear();
    } else if (c == '\\' && i + 1 < text.size()) {
      entry += text[++i] == 'n' ? '\n' : text[i];
    } else {
      entry += c;
    }
  }
  // A last entry without its LF (an edited store) still counts.
  if (!entry.empty()) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace

std::string FormatTimestamp(const DateTime& value, bool withTime) {
  const CalendarParts p = value.Parts();
  char buffer[64];
  const int n = withTime
                    ? std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d", p.year, p.month,
                                    p.day, p.hour, p.minute)
                    : std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", p.year, p.month, p.day);
  return std::string(buffer, static_cast<std::size_t>(n));
}

DateTime ParseTimestamp(const std::string& text) {
  const std::string_view t = text;
  const std::size_t length = t.size();
  const int year = ReadNumber(Piece(t, 0, 4));
  const int month = ReadNumber(Piece(t, 4, 6));
  if (length <= 8) {
    const int day = length >= 7 ? ReadNumber(Piece(t, 6, kToEnd)) : 1;
    return DateTime::FromParts(year, month, day);
  }
  const int day = ReadNumber(Piece(t, 6, 8));
  const int hour = ReadNumber(Piece(t, 8, 10));
  const int minute = ReadNumber(Piece(t, 10, 12));
  const int second = length >= 13 ? ReadNumber(Piece(t, 12, kToEnd)) : 0;
  return DateTime::FromParts(year, month, day, hour, minute, second);
}

void SaveRunOptions(SettingsStore& store, const TallySettings& s) {
  store.WriteText("date1", FormatTimestamp(s.firstDate, false));
  store.WriteText("date2", FormatTimestamp(s.lastDate, false));
  store.WriteText("Cl", s.contentText);
  for (const RunOption& option : RunOptions()) {
    if (!IsStoredValue(option)) continue;
    store.WriteInt(std::string(option.storedKey),
                   option.flag ? (s.*option.flag ? 1 : 0) : s.*option.number);
  }
  for (const RunOption& option : RunOptions()) {
    if (option.storedKey.empty()) continue;
    if (option.texts) store.WriteText(std::string(option.storedKey), JoinedLines(s.*option.texts));
    if (option.colours) {
      std::vector<std::string> colours;
      for (const std::uint32_t colour : s.*option.colours)
        colours.push_back(HashColourText(colour));
      store.WriteText(std::string(option.storedKey), JoinedLines(colours));
    }
  }
}

void LoadStoredOptions(SettingsStore& store, TallySettings& s) {
  const std::string date1 = store.ReadText("date1", std::string());
  if (!date1.empty()) s.firstDate = ParseTimestamp(date1);
  const std::string date2 = store.ReadText("date2", std::string());
  if (!date2.empty()) s.lastDate = ParseTimestamp(date2);
  s.contentText = store.ReadText("Cl", std::string());
  for (const RunOption& option : RunOptions()) {
    if (!IsStoredValue(option)) continue;
    const int value = store.ReadInt(std::string(option.storedKey), 0);
    if (option.flag) {
      s.*option.flag = value != 0;
    } else {
      s.*option.number = value;
    }
  }
  for (const RunOption& option : RunOptions()) {
    if (option.storedKey.empty() || (!option.texts && !option.colours)) continue;
    const std::vector<std::string> entries =
        SplitLines(store.ReadText(std::string(option.storedKey), std::string()));
    if (option.texts) s.*option.texts = entries;
    if (option.colours) {
      (s.*option.colours).clear();
      for (const std::string& entry : entries) {
        if (const auto colour = ParseHashColour(entry)) (s.*option.colours).push_back(*colour);
      }
    }
  }
}

void LoadStoredBand(SettingsStore& store, AppValues& values) {
  values.bandStart = ParseTimestamp(store.ReadText("time1", "200001011730"));
  values.bandEnd = ParseTimestamp(store.ReadText("time2", "200001012359"));
}

void SaveStoredBand(SettingsStore& store, const AppValues& values) {
  store.WriteText("time1", FormatTimestamp(values.bandStart, true));
  store.WriteText("time2", FormatTimestamp(values.bandEnd, true));
}

}  // namespace tallyer

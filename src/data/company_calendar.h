#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyer {

// One line of a company calendar: a day or a range of days (as
// DateTime::DayNumber) that the company closes, or with a leading '+' keeps
// open, and the name after it (UTF-8, possibly empty).
struct CompanyCalendarLine {
  std::int64_t first = 0;
  std::int64_t last = 0;
  bool working = false;
  std::string name;
};

// What was wrong with a company calendar; `line` counts from 1.
struct CompanyCalendarError {
  enum Kind { kUnreadable, kBadLine, kImpossibleDate, kReversedRange };
  Kind kind = kBadLine;
  int line = 0;  // 0 for kUnreadable
};

// A company's own closed and working days, lines in file order.
struct CompanyCalendar {
  std::vector<CompanyCalendarLine> lines;

  // Whether a '+' line marks the day as a working day.
  bool IsWorkingDay(std::int64_t day) const;
  // The first line that closes the day, or nullptr.
  const CompanyCalendarLine* ClosingLine(std::int64_t day) const;
};

// The calendar or the first thing wrong with it.
struct CompanyCalendarRead {
  CompanyCalendar calendar;
  std::optional<CompanyCalendarError> error;
};

// Reads a company calendar's text. Valid UTF-8 (a byte order mark allowed)
// is read as UTF-8, anything else as CP932. Each line is "YYYY-MM-DD" or
// "YYYY-MM-DD..YYYY-MM-DD", '+' before it for working days, then blanks
// (space, tab, U+3000) and a name; lines whose first non-blank character is
// '#' and blank lines are skipped. A bad line is never skipped: it is the error.
CompanyCalendarRead ParseCompanyCalendar(std::string_view bytes);

// Reads the file; kUnreadable when it cannot be opened or is a folder.
CompanyCalendarRead ReadCompanyCalendar(const std::filesystem::path& path);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace tallyer

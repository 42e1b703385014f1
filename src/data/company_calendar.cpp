/*
 * Reads a company calendar of closed and working days. ReadCompanyCalendar loads a file's bytes
 * and ParseCompanyCalendar picks UTF-8 or CP932 and splits the text into lines. ParseLine checks
 * each line's dates and appends one CompanyCalendarLine. The first bad line ends parsing and
 * clears the lines read so far, so a result holds either every line or an error. IsWorkingDay and
 * ClosingLine then scan the lines in file order.
 */
#include "data/company_calendar.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "data/cp932.h"
#include "data/date_time.h"

namespace tallyer {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// The length of the blank at the start of `text` (space, tab, U+3000), or 0.
std::size_t BlankLength(std::string_view text) {
  // A space or tab is one byte, while the ideographic space is three UTF-8 bytes, so callers
  // remove the returned length rather than one byte.
  if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) return 1;
  if (text.substr(0, kIdeographicSpace.size()) == kIdeographicSpace)
    return kIdeographicSpace.size();
  return 0;
}

std::string_view SkipBlanks(std::string_view text) {
  while (const std::size_t n = BlankLength(text)) text.remove_prefix(n);
  return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  for (;;) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
    } else if (text.size() >= kIdeographicSpace.size() &&
               text.substr(text.size() - kIdeographicSpace.size()) == kIdeographicSpace) {
      text.remove_suffix(kIdeographicSpace.size());
    } else {
      return text;
    }
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Callers pass only slices that HasDateForm has checked to be digits, so no sign or overflow can
// occur; "07" gives 7.
int Number(std::string_view digits) {
  int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n;
}

// "YYYY-MM-DD" at the start of `text`: whether it has that form.
bool HasDateForm(std::string_view text) {
  // The size test comes first so that the indexes below stay inside `text`.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// The day number of a "YYYY-MM-DD" of the right form, or none for a day that
// does not exist (or lies outside the years 100..9999).
std::optional<std::int64_t> DayOf(std::string_view text) {
  // FromParts does the range checks: "YYYY-02-30" has the right form, but day 30 exceeds
  // DaysInMonth for February in any year, so the result is invalid and this returns none.
  const DateTime date = DateTime::FromParts(Number(text.substr(0, 4)), Number(text.substr(5, 2)),
                                            Number(text.substr(8, 2)));
  if (!date.IsValid()) return std::nullopt;
  return date.DayNumber();
}

// One line without its end; nothing for a comment or a blank line.
std::optional<CompanyCalendarError::Kind> ParseLine(std::string_view text,
                                                    std::vector<CompanyCalendarLine>& lines) {
  text = SkipBlanks(text);
  // A '#' counts as a comment only after leading blanks have been skipped.
  if (text.empty() || text[0] == '#') return std::nullopt;
  CompanyCalendarLine line;
  if (text[0] == '+') {
    line.working = true;
    // Blanks may stand between '+' and the date.
    text = SkipBlanks(text.substr(1));
  }
  if (!HasDateForm(text)) return CompanyCalendarError::kBadLine;
  const std::string_view firstText = text.substr(0, 10);
  std::string_view lastText = firstText;
  text.remove_prefix(10);
  if (text.substr(0, 2) == "..") {
    text.remove_prefix(2);
    if (!HasDateForm(text)) return CompanyCalendarError::kBadLine;
    lastText = text.substr(0, 10);
    text.remove_prefix(10);
  }
  // After the dates only the end or a blank may follow, so "YYYY-MM-DDx" is a bad line rather than
  // a date named "x".
  if (!text.empty() && BlankLength(text) == 0) return CompanyCalendarError::kBadLine;
  // Errors of form are reported before impossible dates, and impossible dates before reversed
  // ranges.
  const auto first = DayOf(firstText);
  const auto last = DayOf(lastText);
  if (!first || !last) return CompanyCalendarError::kImpossibleDate;
  // A single day has first equal to last, which passes.
  if (*last < *first) return CompanyCalendarError::kReversedRange;
  line.first = *first;
  line.last = *last;
  // The name is trimmed at both ends and may be empty.
  line.name = std::string(TrimTrailingBlanks(SkipBlanks(text)));
  lines.push_back(std::move(line));
  return std::nullopt;
}

// The length of a valid UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // These narrower second-byte ranges reject overlong forms after 0xE0 and 0xF0, surrogates
    // after 0xED, and code points above U+10FFFF after 0xF4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // This covers the continuation bytes 0x80..0xBF, the overlong leads 0xC0 and 0xC1, and 0xF5
    // and above.
    return 0;
  }
  // The length is checked before byte(1) is read, so a sequence cut short at the end gives 0.
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return n;
}

}  // namespace

// Empty input counts as valid.
bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t n = Utf8SequenceLength(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

bool CompanyCalendar::IsWorkingDay(std::int64_t day) const {
  for (const CompanyCalendarLine& line : lines) {
    if (line.working && line.first <= day && day <= line.last) return true;
  }
  return false;
}

const CompanyCalendarLine* CompanyCalendar::ClosingLine(std::int64_t day) const {
  for (const CompanyCalendarLine& line : lines) {
    if (!line.working && line.first <= day && day <= line.last) return &line;
  }
  return nullptr;
}

CompanyCalendarRead ParseCompanyCalendar(std::string_view bytes) {
  std::string text;
  if (IsValidUtf8(bytes)) {
    // The byte order mark is removed only on the UTF-8 path; it is itself valid UTF-8, so it never
    // forces the CP932 path.
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    text = std::string(bytes);
  } else {
    text = Cp932ToUtf8(bytes);
  }
  CompanyCalendarRead read;
  std::string_view rest = text;
  // Every line is counted, comments and blank lines included, so an error's number matches the
  // file line. A final '\n' leaves `rest` empty, so it adds no extra line.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // CRLF line ends lose their '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto kind = ParseLine(line, read.calendar.lines)) {
      read.error = CompanyCalendarError{*kind, number};
      read.calendar.lines.clear();
      return read;
    }
  }
  return read;
}

CompanyCalendarRead ReadCompanyCalendar(const std::filesystem::path& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // A folder is rejected separately from the stream state; the error_code overload keeps
  // is_directory from throwing.
  if (std::filesystem::is_directory(path, ec) || !in) {
    return {{}, CompanyCalendarError{CompanyCalendarError::kUnreadable, 0}};
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // bad() reports a read failure after the stream was opened.
  if (in.bad()) return {{}, CompanyCalendarError{CompanyCalendarError::kUnreadable, 0}};
  return ParseCompanyCalendar(bytes);
}

}  // namespace tallyer

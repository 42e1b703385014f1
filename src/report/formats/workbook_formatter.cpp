/*
 * Turns a tally result into an .xlsx workbook. Summary lays out sheet 集計 from the member rows, the
 * team rows and any comparison; Periods, Shares and CategorySheet build the sheets that share the
 * 期間別 shape; WriteEntrySheet writes one row per counted entry. Refusal checks the result against a
 * sheet's rows and columns and explains in CP932 why it cannot be written, and WriteNamedFile
 * repeats those checks and returns false instead of writing a cut-short sheet. WorkbookSummaryRows
 * counts rows the same way Summary builds them, so the two must change together.
 */
#include "report/formats/workbook_formatter.h"

#include <algorithm>
#include <ctime>

#include "data/cp932.h"
#include "data/file_error.h"
#include "data/path_text.h"
#include "report/charts/summary_charts.h"
#include "report/formats/entry_fields.h"
#include "report/text/duration_text.h"
#include "report/text/left_out_words.h"
#include "report/text/option_words.h"
#include "report/text/type_name_text.h"
#include "report/text/unread_month_words.h"
#include "report/workbook/workbook_sheets.h"
#include "report/workbook/xlsx_workbook.h"
#include "tally/mode_headings.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

// Converted to CP932 once, when the program starts, because every sheet text here is CP932.
const std::string kGroupLabel = Utf8ToCp932("グループ名：");
const std::string kPeriodLabel = Utf8ToCp932("期間：");
const std::string kBetween = Utf8ToCp932(" ～ ");
const std::string kTeam = Utf8ToCp932("チーム");
// Used only as a prefix, to drop the duration-form line from the heading block.
const std::string kDurationFormLabel = Utf8ToCp932("表示形式：");
constexpr const char* kPeriodSheetName = "期間別";
// Rows are numbered from 0 up to kLastSheetRow, so a sheet holds one more row than that index.
constexpr std::size_t kSheetRows = static_cast<std::size_t>(kLastSheetRow) + 1;

// One CP932 heading per category column of the mode, in the order ModeColumnHeadings gives.
std::vector<std::string> CategoryHeadings(int mode) {
  std::vector<std::string> headings;
  for (const std::string_view heading : ModeColumnHeadings(mode))
    headings.push_back(Utf8ToCp932(std::string(heading)));
  return headings;
}

// Colour mode gives one colour cell. Type mode gives that colour cell plus the type name as text.
// Content mode gives the content, which is already CP932 and is not converted. Any other mode
// gives no category cells.
std::vector<CategoryCell> Categories(int mode, const TallyRow& row) {
  switch (mode) {
    case kModeColor:
      return {CategoryCell{"", row.color}};
    case kModeType:
      return {CategoryCell{"", row.color}, CategoryCell{Utf8ToCp932(TypeNameText(row)), {}}};
    case kModeContent:
      return {CategoryCell{row.content, {}}};
    default:
      return {};
  }
}

// The group and the period as the classic reports write them, then the
// options in words but the duration form, which the workbook does not use,
// then what the filters left out, then the months whose files could not be read whole.
std::vector<std::string> HeadingLines(const TallyResult& result) {
  const TallySettings& settings = result.settings;
  std::vector<std::string> lines = {kGroupLabel + result.groupName,
                                    kPeriodLabel + FormatDateText(settings.firstDate, true, true) +
                                        kBetween + FormatDateText(settings.lastDate, true, true)};
  for (std::string& line : OptionsInWords(result)) {
    // rfind at position 0 is a starts-with test, so only lines that begin with the 表示形式： label are
    // dropped.
    if (line.rfind(kDurationFormLabel, 0) != 0) lines.push_back(std::move(line));
  }
  if (auto line = LeftOutLine(result)) lines.push_back(std::move(*line));
  for (std::string& line : UnreadMonthLines(result.unreadMonths)) lines.push_back(std::move(line));
  return lines;
}

// The compared minutes of the `index`th of `rows`, or none.
std::optional<long long> ComparedAt(const std::vector<TallyRow>* rows, std::size_t index) {
  // With no comparison, or when the compared member has fewer rows than this one, the compared
  // cell stays unset.
  if (rows == nullptr || index >= rows->size()) return std::nullopt;
  return (*rows)[index].figures.minutes;
}

SummarySheet Summary(const TallyResult& result) {
  const int mode = result.settings.mode;
  // A plain pointer, so each later test for a comparison is a null check.
  const TallyComparison* comparison = result.comparison ? &*result.comparison : nullptr;
  SummarySheet sheet;
  sheet.headingLines = HeadingLines(result);
  sheet.categoryHeadings = CategoryHeadings(mode);
  sheet.capacity = result.capacity.has_value();
  // The same available minutes go on every member's 計 line, so they are computed once.
  const long long available = MemberAvailableMinutes(result);
  // With capacity or a comparison each member's rows end with a 計 line.
  const bool subtotals = (sheet.capacity || comparison) && mode != kModeTotal;
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    const MemberTally& member = result.members[i];
    // Members are paired with the comparison by index. A member past the end of the comparison's
    // list has no compared figures.
    const MemberComparison* compared =
        comparison && i < comparison->members.size() ? &comparison->members[i] : nullptr;
    // In total mode a member gets a single line with its totals and no categories. subtotals is
    // false in this mode, so no 計 line follows.
    if (mode == kModeTotal) {
      SummaryRow& line = sheet.memberRows.emplace_back(
          SummaryRow{member.name, {}, member.figures.count, member.figures.minutes});
      if (compared) line.compared = compared->figures.minutes;
      if (sheet.capacity) line.available = available;
      continue;
    }
    if (member.rows.empty()) {
      // A member without rows still has its line, with zeros.
      sheet.memberRows.push_back(
          SummaryRow{member.name, {}, member.figures.count, member.figures.minutes});
    }
    for (std::size_t r = 0; r < member.rows.size(); ++r) {
      const TallyRow& row = member.rows[r];
      SummaryRow& line = sheet.memberRows.emplace_back(
          SummaryRow{member.name, Categories(mode, row), row.figures.count, row.figures.minutes});
      // Compared figures are matched by position r in the compared member's rows, not by key.
      line.compared = ComparedAt(compared ? &compared->rows : nullptr, r);
    }
    if (!subtotals) continue;
    // The member's 計 line, as the terminal table ends its rows.
    SummaryRow& sum = sheet.memberRows.emplace_back(
        SummaryRow{member.name, {}, member.figures.count, member.figures.minutes});
    if (compared) sum.compared = compared->figures.minutes;
    if (sheet.capacity) sum.available = available;
    // The number of lines the 計 sums, never less than 1. For example, 3 rows give 3, and a member
    // without rows gives 1, its single zero line.
    sum.subtotalOf = std::max<std::size_t>(1, member.rows.size());
  }
  for (std::size_t r = 0; r < result.teamRows.size(); ++r) {
    const TallyRow& row = result.teamRows[r];
    SummaryRow& line = sheet.teamRows.emplace_back(
        SummaryRow{kTeam, Categories(mode, row), row.figures.count, row.figures.minutes});
    // Team rows are paired with the comparison's team rows by position, as member rows are.
    line.compared = ComparedAt(comparison ? &comparison->teamRows : nullptr, r);
  }
  if (comparison) {
    sheet.compared = true;
    sheet.comparedTotal = comparison->totals.minutes;
  }
  return sheet;
}

// Dereferences the breakdown, so callers must first check that it exists. A member past the end of
// memberCells still gets a row, with its name and no minutes.
PeriodSheet Periods(const TallyResult& result) {
  PeriodSheet sheet;
  const PeriodBreakdown& breakdown = *result.breakdown;
  for (const BreakdownPeriod& period : breakdown.periods) sheet.unitLabels.push_back(period.label);
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    PeriodSheet::Row& row = sheet.rows.emplace_back();
    row.member = result.members[i].name;
    if (i >= breakdown.memberCells.size()) continue;
    for (const TallyFigures& cell : breakdown.memberCells[i]) row.minutes.push_back(cell.minutes);
  }
  return sheet;
}

// Sheet 分類別 has the shape of sheet 期間別: members down, every key across.
PeriodSheet CategorySheet(const TallyResult& result) {
  PeriodSheet sheet;
  // Column labels come from the team rows. Content-mode labels stay in CP932, and the other modes
  // convert CategoryName's UTF-8.
  const CategoryGrid& grid = *result.categories;
  const int mode = result.settings.mode;
  for (const TallyRow& row : result.teamRows) {
    sheet.unitLabels.push_back(mode == kModeContent ? row.content
                                                    : Utf8ToCp932(CategoryName(result, row)));
  }
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    PeriodSheet::Row& row = sheet.rows.emplace_back();
    row.member = result.members[i].name;
    // A member past the end of the grid gets a row with its name only.
    if (i >= grid.MemberCount()) continue;
    for (const TallyFigures& cell : grid.MemberCells(i)) row.minutes.push_back(cell.minutes);
  }
  return sheet;
}

// Reads result.breakdown through Periods and directly, so it needs a breakdown. unitAvailable
// holds one figure for each period unit, in the order of the periods.
ShareSheet Shares(const TallyResult& result) {
  ShareSheet sheet;
  sheet.periodSheet = kPeriodSheetName;
  sheet.periods = Periods(result);
  for (std::size_t u = 0; u < result.breakdown->periods.size(); ++u)
    sheet.unitAvailable.push_back(MemberUnitAvailableMinutes(result, u));
  sheet.available = MemberAvailableMinutes(result);
  sheet.members = static_cast<long long>(result.members.size());
  return sheet;
}

// The spreadsheet's first date-time that its serial numbers spell as our
// day numbers do (1900-03-01); earlier ones are written as text.
constexpr double kFirstSerialDay = 61.0;

// A real date-time cell is written only when the value has calendar parts and is on or after
// kFirstSerialDay. Otherwise the same shown text goes in as plain text.
void DateTimeCell(XlsxSheet& sheet, int row, int column, const DateTime& t) {
  const std::string shown = EntryTimeText(t, ' ');
  if (t.HasCalendarParts() && t.value >= kFirstSerialDay) {
    sheet.DateAndTime(row, column, t.value, shown);
  } else {
    sheet.Text(row, column, shown);
  }
}

// Sheet 明細: the entries' CSV as a table, its heading row frozen and filtered.
bool WriteEntrySheet(XlsxSheet& sheet, const TallyResult& result) {
  // Columns 4 (duration) and 8 (tentative flag) hold numbers, so they get the number heading
  // style.
  const EntrySpool& entries = *result.entries;
  const int columns = static_cast<int>(kEntryHeadings.size());
  for (int c = 0; c < columns; ++c) {
    const std::string_view heading = kEntryHeadings[static_cast<std::size_t>(c)];
    sheet.Text(0, c, Utf8ToCp932(std::string(heading)),
               c == 4 || c == 8 ? CellStyle::kNumberHeading : CellStyle::kColumnHeading);
  }
  sheet.FreezePanes(1, 0);
  // The filter covers heading row 0 down to row Count(), the last entry row.
  sheet.AutoFilter({0, 0, static_cast<int>(entries.Count()), columns - 1});
  // Incremented before each write, so the first entry lands on row 1, below the heading.
  int row = 0;
  return entries.ForEach([&](const CountedEntry& e) {
    ++row;
    // An entry whose member index is out of range gets empty key and name cells instead of reading
    // past members.
    const bool listed = e.member < result.members.size();
    sheet.Text(row, 0, listed ? result.members[e.member].key : std::string());
    sheet.Text(row, 1, listed ? result.members[e.member].name : std::string());
    DateTimeCell(sheet, row, 2, e.start);
    DateTimeCell(sheet, row, 3, e.end);
    sheet.Duration(row, 4, e.minutes);
    sheet.Colour(row, 5, e.color);
    sheet.Text(row, 6, e.typeName);
    sheet.Text(row, 7, e.content);
    // Written as 1 or 0, so that summing the column counts the tentative entries.
    sheet.Count(row, 8, e.tentative ? 1 : 0);
    sheet.Text(row, 9, EntryMonthText(e.month));
  });
}

// The instant of a local date and time, for the document's creation time.
std::time_t InstantOf(const DateTime& local) {
  // Without calendar parts, or when mktime fails and returns -1, the current time is used.
  if (!local.HasCalendarParts()) return std::time(nullptr);
  const CalendarParts p = local.Parts();
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0. With tm_isdst set to -1, mktime decides
  // daylight saving itself.
  parts.tm_year = p.year - 1900;
  parts.tm_mon = p.month - 1;
  parts.tm_mday = p.day;
  parts.tm_hour = p.hour;
  parts.tm_min = p.minute;
  parts.tm_sec = p.second;
  parts.tm_isdst = -1;
  const std::time_t instant = std::mktime(&parts);
  return instant == static_cast<std::time_t>(-1) ? std::time(nullptr) : instant;
}

}  // namespace

// Counts rows without building them. A member takes 1 row in total mode or when it has no rows,
// otherwise one per row, plus its 計 line when there is capacity or a comparison. Team rows and the
// heading block are added on top. For example, in colour mode with capacity, members with 3 and 0
// rows and 2 team rows take (3+1)+(1+1)+2 = 8 rows plus the heading block.
std::size_t WorkbookSummaryRows(const TallyResult& result) {
  SummarySheet shape;
  shape.headingLines = HeadingLines(result);
  std::size_t memberRows = 0;
  const bool subtotals =
      (result.capacity || result.comparison) && result.settings.mode != kModeTotal;
  for (const MemberTally& member : result.members) {
    memberRows +=
        result.settings.mode == kModeTotal || member.rows.empty() ? 1 : member.rows.size();
    if (subtotals) ++memberRows;  // its 計 line
  }
  return SummarySheetRows(shape) + memberRows + result.teamRows.size();
}

std::optional<std::string> WorkbookFormatter::Refusal(const TallyResult& result,
                                                      const std::filesystem::path& target) const {
  // The checks run in order and the first failing one gives the message. nullopt means none
  // refused.
  const std::size_t rows = WorkbookSummaryRows(result);
  if (rows > kSheetRows) {
    return Utf8ToCp932(PathText(target) + " に書き出せません。集計結果が " + std::to_string(rows) +
                       " 行になり、ワークシートの 1,048,576 行に収まりません。");
  }
  if (result.categories && result.categories->ColumnCount() > kMaxPeriodUnits) {
    return Utf8ToCp932(PathText(target) + " に書き出せません。分類が " +
                       std::to_string(result.categories->ColumnCount()) +
                       " 個あり、ワークシートの列に収まりません。");
  }
  if (auto refusal = EntriesRefusal(result, target)) return refusal;
  // Sheet 明細 takes a heading row and a row per entry.
  if (result.entries && result.entries->Count() >= kSheetRows) {
    return Utf8ToCp932(PathText(target) + " に書き出せません。明細が " +
                       std::to_string(result.entries->Count()) +
                       " 件あり、ワークシートの 1,048,575 行に収まりません。");
  }
  return std::nullopt;
}

bool WorkbookFormatter::WriteNamedFile(const TallyResult& result,
                                       const std::filesystem::path& path) const {
  const SummarySheet summary = Summary(result);
  // Checks run before the book is made. Each one returns false, like a failed write.
  if (SummarySheetRows(summary) > kSheetRows) return false;
  if (result.breakdown && result.breakdown->periods.size() > kMaxPeriodUnits) return false;
  if (result.categories && result.categories->ColumnCount() > kMaxPeriodUnits) return false;
  if (result.entries && (result.entries->Failed() || result.entries->Count() >= kSheetRows))
    return false;
  XlsxWorkbook book(path, InstantOf(result.generatedAt));
  WriteSummarySheet(book.AddSheet("集計"), summary);
  // Sheets are added in this order. 稼働率 needs both the breakdown, which Shares reads, and
  // capacity.
  if (result.breakdown) WritePeriodSheet(book.AddSheet(kPeriodSheetName), Periods(result));
  if (result.breakdown && result.capacity) WriteShareSheet(book.AddSheet("稼働率"), Shares(result));
  if (result.categories) WritePeriodSheet(book.AddSheet("分類別"), CategorySheet(result));
  if (result.entries && !WriteEntrySheet(book.AddSheet("明細"), result)) return false;
  // Succeeds only when Close reports kCauseNone.
  return book.Close() == kCauseNone;
}

}  // namespace tallyer

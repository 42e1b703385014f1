/*
 * Writes the summary, period and share worksheets of a workbook from prepared content. Each writer
 * lays out the headings, freezes panes, sets page width and an autofilter, then writes rows
 * through XlsxSheet. Formulas and cell ranges go in together with the values computed here in the
 * same loops. Columns fixes where the optional capacity and comparison figures sit. The share
 * sheet's formulas name the period sheet's cell at the same row and column, so the two sheets must
 * keep the same layout.
 */
#include "report/workbook/workbook_sheets.h"

#include "data/cp932.h"
#include "report/text/change_text.h"
#include "report/text/percent_text.h"
#include "report/workbook/xlsx_workbook.h"

namespace tallyer {
namespace {

// Fixed headings are converted to CP932 once, during static initialisation.
const std::string kMember = Utf8ToCp932("メンバー");
const std::string kCount = Utf8ToCp932("件数");
const std::string kTime = Utf8ToCp932("時間");
const std::string kTotal = Utf8ToCp932("合計");
const std::string kAvailable = Utf8ToCp932("稼働可能時間");
const std::string kShare = Utf8ToCp932("稼働率");
const std::string kSubtotal = Utf8ToCp932("計");

int Index(std::size_t value) { return static_cast<int>(value); }

// Where the figures go: 件数 and 時間, then 稼働可能時間 and 稼働率 with
// capacity, then 比較期間, 差 and 増減率 with a comparison.
struct Columns {
  // Category columns start at column 1, right after the label column.
  int categories = 0;
  int count = 0;
  int time = 0;
  int available = -1;  // -1: none
  int share = -1;
  int compared = -1;
  // The rightmost column used; it bounds the summary sheet's autofilter.
  int last = 0;

  explicit Columns(const SummarySheet& content)
      : categories(Index(content.categoryHeadings.size())),
        count(1 + categories),
        time(2 + categories),
        last(time) {
    // Worked example with two categories, capacity and a comparison: count 3, time 4, available 5,
    // share 6, compared 7, then 差 8 and 増減率 9, so last is 9.
    if (content.capacity) {
      available = ++last;
      share = ++last;
    }
    if (content.compared) {
      compared = ++last;
      // The 差 and 増減率 columns sit at compared + 1 and compared + 2.
      last += 2;
    }
  }
};

// "=D5/E5". Built by appending: GCC 12 misreads chains of + on strings.
std::string Over(std::string_view numerator, int availableRow, int availableColumn) {
  std::string formula = "=";
  formula.append(numerator);
  formula += '/';
  formula += XlsxSheet::CellName(availableRow, availableColumn);
  return formula;
}

// `minutes` over `available`, as the formula `formula` ("=D5/E5").
void WriteShare(XlsxSheet& sheet, int row, int column, const std::string& formula,
                long long minutes, long long available, CellStyle style = CellStyle::kPlain) {
  const std::string shown = PercentText(minutes, available);
  // With no available time, the cell gets NoShare rather than a formula whose divisor is zero.
  if (available <= 0) {
    sheet.NoShare(row, column, style);
    return;
  }
  // The value passed is a fraction (0.875 for 7 of 8), along with PercentText's rounded text.
  sheet.Share(row, column, formula, static_cast<double>(minutes) / static_cast<double>(available),
              shown, style);
}

// 稼働可能時間 and 稼働率 (the line's time over it) of a line that has its
// available time.
void WriteAvailable(XlsxSheet& sheet, int row, const Columns& at, long long minutes,
                    long long available, CellStyle style = CellStyle::kPlain) {
  // Without capacity columns nothing is written, even when the line carries an available time.
  if (at.available < 0) return;
  sheet.Duration(row, at.available, available, style);
  // The share formula divides this row's time cell by its own available cell.
  WriteShare(sheet, row, at.share, Over(XlsxSheet::CellName(row, at.time), row, at.available),
             minutes, available, style);
}

// 比較期間, 差 and 増減率 of a line that has a compared figure.
void WriteCompared(XlsxSheet& sheet, int row, const Columns& at, long long minutes,
                   long long compared, CellStyle style = CellStyle::kPlain) {
  // Without comparison columns the compared figure is ignored.
  if (at.compared < 0) return;
  sheet.Duration(row, at.compared, compared, style);
  // 差 and 増減率 take their inputs from the time and compared columns of the same row.
  sheet.DurationDifference(row, at.compared + 1, at.time, at.compared, minutes, compared, style);
  sheet.ChangeRate(row, at.compared + 2, at.time, at.compared, minutes, compared, style);
}

// A member's 計 line: subtotals of the rows above it, its available time
// and its comparison.
void WriteSubtotalRow(XlsxSheet& sheet, int row, const SummaryRow& values, const Columns& at) {
  sheet.Text(row, 0, values.label, CellStyle::kBold);
  sheet.Text(row, 1, kSubtotal, CellStyle::kBold);
  // subtotalOf counts the rows just above this one that it adds up. With subtotalOf 3 at row 10,
  // the range is rows 7 to 9.
  const int first = row - static_cast<int>(values.subtotalOf);
  const auto above = [&](int column) { return CellRange{first, column, row - 1, column}; };
  sheet.CountSubtotal(row, at.count, above(at.count), values.count, CellStyle::kBold);
  sheet.DurationSubtotal(row, at.time, above(at.time), values.minutes, CellStyle::kBold);
  if (values.available)
    WriteAvailable(sheet, row, at, values.minutes, *values.available, CellStyle::kBold);
  // On a 計 line the compared figure is a SUBTOTAL of the rows above. On a plain row it is written
  // as given.
  if (!values.compared || at.compared < 0) return;
  sheet.DurationSubtotal(row, at.compared, above(at.compared), *values.compared, CellStyle::kBold);
  sheet.DurationDifference(row, at.compared + 1, at.time, at.compared, values.minutes,
                           *values.compared, CellStyle::kBold);
  sheet.ChangeRate(row, at.compared + 2, at.time, at.compared, values.minutes, *values.compared,
                   CellStyle::kBold);
}

void WriteRow(XlsxSheet& sheet, int row, const SummaryRow& values, const Columns& at) {
  // A row with subtotalOf above zero is a 計 line and gets its own layout.
  if (values.subtotalOf > 0) {
    WriteSubtotalRow(sheet, row, values, at);
    return;
  }
  sheet.Text(row, 0, values.label);
  for (int c = 0; c < at.categories; ++c) {
    const std::size_t index = static_cast<std::size_t>(c);
    // A row with fewer category cells than headings leaves the remaining ones blank.
    if (index >= values.categories.size()) continue;
    const CategoryCell& cell = values.categories[index];
    // A cell with a colour is written as a colour cell instead of text.
    if (cell.colour) {
      sheet.Colour(row, 1 + c, *cell.colour);
    } else {
      sheet.Text(row, 1 + c, cell.text);
    }
  }
  sheet.Count(row, at.count, values.count);
  sheet.Duration(row, at.time, values.minutes);
  if (values.available) WriteAvailable(sheet, row, at, values.minutes, *values.available);
  if (values.compared) WriteCompared(sheet, row, at, values.minutes, *values.compared);
}

}  // namespace

// Must agree with WriteSummarySheet's layout. For example, 2 heading lines, 5 member rows and 1
// team row give 2 + 2 + 5 + 1 + 1 = 11.
std::size_t SummarySheetRows(const SummarySheet& content) {
  // Heading lines, a blank row, column headings, the rows and the totals.
  return content.headingLines.size() + 2 + content.memberRows.size() + content.teamRows.size() + 1;
}

void WriteSummarySheet(XlsxSheet& sheet, const SummarySheet& content) {
  int row = 0;
  for (const std::string& line : content.headingLines) {
    // Only the first heading line is bold.
    sheet.LongText(row, 0, line, row == 0 ? CellStyle::kBold : CellStyle::kPlain);
    ++row;
  }
  // One blank row separates the heading lines from the column headings.
  ++row;

  const Columns at(content);
  const int headingRow = row;
  sheet.Text(row, 0, kMember, CellStyle::kColumnHeading);
  for (int c = 0; c < at.categories; ++c) {
    sheet.Text(row, 1 + c, content.categoryHeadings[static_cast<std::size_t>(c)],
               CellStyle::kColumnHeading);
  }
  sheet.Text(row, at.count, kCount, CellStyle::kNumberHeading);
  sheet.Text(row, at.time, kTime, CellStyle::kNumberHeading);
  if (at.available >= 0) {
    sheet.Text(row, at.available, kAvailable, CellStyle::kNumberHeading);
    sheet.Text(row, at.share, kShare, CellStyle::kNumberHeading);
  }
  if (at.compared >= 0) {
    int column = at.compared;
    // The three headings follow the order compared, +1, +2 used by the writers.
    for (const char* heading : {kComparedHeading, kDifferenceHeading, kChangeRateHeading})
      sheet.Text(row, column++, Utf8ToCp932(heading), CellStyle::kNumberHeading);
  }
  const int memberRows = Index(content.memberRows.size());
  // Panes freeze at the row below the column headings.
  sheet.FreezePanes(headingRow + 1, 0);
  sheet.PrintOnePageWide(false);
  // The autofilter covers the heading row and the member rows only, so team rows and the total row
  // stay outside it.
  sheet.AutoFilter(CellRange{headingRow, 0, headingRow + memberRows, at.last});
  ++row;

  const int firstMemberRow = row;
  long long count = 0;
  long long minutes = 0;
  long long available = 0;
  bool subtotals = false;
  for (const SummaryRow& values : content.memberRows) {
    WriteRow(sheet, row++, values, at);
    // Added before the 計 check, so 計 lines' available times count too, as the DurationSum over the
    // member range does.
    available += values.available.value_or(0);
    // 計 lines stay out of count and minutes: the rows they add up are counted on their own.
    if (values.subtotalOf > 0) {
      subtotals = true;
      continue;
    }
    count += values.count;
    minutes += values.minutes;
  }
  const int lastMemberRow = row - 1;
  for (const SummaryRow& values : content.teamRows) WriteRow(sheet, row++, values, at);

  // The totals add the member rows only: the team rows are sums of them.
  // Between 計 lines they are SUBTOTALs, which leave the 計 lines out.
  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  // The total row's category cells are empty texts that carry the total style.
  for (int c = 0; c < at.categories; ++c) sheet.Text(row, 1 + c, "", CellStyle::kTotal);
  const auto members = [&](int column) {
    return CellRange{firstMemberRow, column, lastMemberRow, column};
  };
  // SUBTOTAL is used when there are 計 lines or a comparison; otherwise the totals are plain SUMs
  // over the same member range.
  if (subtotals || content.compared) {
    sheet.CountSubtotal(row, at.count, members(at.count), count);
    sheet.DurationSubtotal(row, at.time, members(at.time), minutes);
  } else {
    sheet.CountSum(row, at.count, members(at.count), count);
    sheet.DurationSum(row, at.time, members(at.time), minutes);
  }
  if (at.available >= 0) {
    // The available times stand on the member lines and 計 lines only.
    sheet.DurationSum(row, at.available, members(at.available), available, CellStyle::kTotal);
    // The total share divides the total time by the summed available time, in the same row.
    WriteShare(sheet, row, at.share, Over(XlsxSheet::CellName(row, at.time), row, at.available),
               minutes, available, CellStyle::kTotal);
  }
  // The compared total comes from content.comparedTotal, not from the rows, while its formula
  // still subtotals the member range.
  if (at.compared < 0) return;
  sheet.DurationSubtotal(row, at.compared, members(at.compared), content.comparedTotal);
  sheet.DurationDifference(row, at.compared + 1, at.time, at.compared, minutes,
                           content.comparedTotal, CellStyle::kTotal);
  sheet.ChangeRate(row, at.compared + 2, at.time, at.compared, minutes, content.comparedTotal,
                   CellStyle::kTotal);
}

void WritePeriodSheet(XlsxSheet& sheet, const PeriodSheet& content) {
  // Column 0 holds names, columns 1 to units hold the unit figures, and units + 1 holds each
  // member's total.
  const int units = Index(content.unitLabels.size());
  const int totalColumn = units + 1;
  sheet.Text(0, 0, kMember, CellStyle::kColumnHeading);
  for (int u = 0; u < units; ++u) {
    sheet.Text(0, 1 + u, content.unitLabels[static_cast<std::size_t>(u)],
               CellStyle::kNumberHeading);
  }
  sheet.Text(0, totalColumn, kTotal, CellStyle::kNumberHeading);
  const int firstRow = 1;
  // Member rows start at row 1, so the last member row equals the number of rows.
  const int lastRow = Index(content.rows.size());
  // The member names and unit labels stay in sight while scrolling.
  sheet.FreezePanes(1, 1);
  sheet.PrintOnePageWide(true);
  // The autofilter spans the headings and the member rows; the total row below stays outside it.
  sheet.AutoFilter(CellRange{0, 0, lastRow, totalColumn});
  std::vector<long long> unitTotals(content.unitLabels.size(), 0);
  long long grandTotal = 0;
  int row = firstRow;
  for (const PeriodSheet::Row& values : content.rows) {
    sheet.Text(row, 0, values.member);
    long long memberTotal = 0;
    for (int u = 0; u < units; ++u) {
      const std::size_t at = static_cast<std::size_t>(u);
      // A member with fewer figures than units gets 0 for the rest; those zeros are written and
      // summed.
      const long long minutes = at < values.minutes.size() ? values.minutes[at] : 0;
      sheet.Duration(row, 1 + u, minutes);
      memberTotal += minutes;
      unitTotals[at] += minutes;
    }
    // Each member total is a SUM across its own unit cells, written bold with the value summed
    // here.
    sheet.DurationSum(row, totalColumn, CellRange{row, 1, row, units}, memberTotal,
                      CellStyle::kBold);
    grandTotal += memberTotal;
    ++row;
  }

  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  for (int u = 0; u < units; ++u) {
    // Each unit's total sums its column over the member rows, with the value gathered in
    // unitTotals.
    sheet.DurationSum(row, 1 + u, CellRange{firstRow, 1 + u, lastRow, 1 + u},
                      unitTotals[static_cast<std::size_t>(u)]);
  }
  sheet.DurationSum(row, totalColumn, CellRange{firstRow, totalColumn, lastRow, totalColumn},
                    grandTotal);
}

// Lays out rows and columns like the period sheet. Each cell is a share of available time whose
// formula reads the period sheet's cell at the same row and column.
void WriteShareSheet(XlsxSheet& sheet, const ShareSheet& content) {
  const PeriodSheet& periods = content.periods;
  const int units = Index(periods.unitLabels.size());
  const int totalColumn = units + 1;
  sheet.Text(0, 0, kMember, CellStyle::kColumnHeading);
  for (int u = 0; u < units; ++u) {
    sheet.Text(0, 1 + u, periods.unitLabels[static_cast<std::size_t>(u)],
               CellStyle::kNumberHeading);
  }
  sheet.Text(0, totalColumn, kTotal, CellStyle::kNumberHeading);
  const int lastRow = Index(periods.rows.size());
  sheet.FreezePanes(1, 1);
  sheet.PrintOnePageWide(true);
  sheet.AutoFilter(CellRange{0, 0, lastRow, totalColumn});
  // The sheet name is put in single quotes so that it forms a sheet reference such as '期間別'!.
  std::string source = "'";
  source += content.periodSheet;
  source += "'!";
  // The cell of the period sheet (days) over the available time written out
  // in days: "='期間別'!B2/(10080/1440)", "…/(10080/1440*3)" for the team.
  const auto share = [&](int row, int column, long long minutes, long long memberAvailable,
                         long long members, CellStyle style) {
    // memberAvailable is one member's minutes, turned into days by /1440. A members value of 1
    // leaves the multiplier out. For example, 10080 minutes for 3 members gives /(10080/1440*3),
    // which is 21 days.
    std::string formula = "=";
    formula += source;
    formula += XlsxSheet::CellName(row, column);
    formula += "/(";
    formula += std::to_string(memberAvailable);
    formula += "/1440";
    if (members != 1) {
      formula += '*';
      formula += std::to_string(members);
    }
    formula += ')';
    // The shown value uses the same denominator in minutes, memberAvailable * members; a zero
    // product writes NoShare.
    WriteShare(sheet, row, column, formula, minutes, memberAvailable * members, style);
  };
  std::vector<long long> unitTotals(periods.unitLabels.size(), 0);
  long long grandTotal = 0;
  int row = 1;
  for (const PeriodSheet::Row& values : periods.rows) {
    sheet.Text(row, 0, values.member);
    long long memberTotal = 0;
    for (int u = 0; u < units; ++u) {
      const std::size_t at = static_cast<std::size_t>(u);
      const long long minutes = at < values.minutes.size() ? values.minutes[at] : 0;
      // A unit without an available figure gets 0, which writes NoShare in place of a formula.
      const long long unitAvailable =
          at < content.unitAvailable.size() ? content.unitAvailable[at] : 0;
      share(row, 1 + u, minutes, unitAvailable, 1, CellStyle::kPlain);
      memberTotal += minutes;
      unitTotals[at] += minutes;
    }
    // A member's total is over the whole period's available time for one member.
    share(row, totalColumn, memberTotal, content.available, 1, CellStyle::kBold);
    grandTotal += memberTotal;
    ++row;
  }
  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  for (int u = 0; u < units; ++u) {
    const std::size_t at = static_cast<std::size_t>(u);
    // Team cells divide the summed minutes by one member's available time times content.members.
    share(row, 1 + u, unitTotals[at],
          at < content.unitAvailable.size() ? content.unitAvailable[at] : 0, content.members,
          CellStyle::kTotal);
  }
  // The grand total uses the whole period's available time times the number of members.
  share(row, totalColumn, grandTotal, content.available, content.members, CellStyle::kTotal);
}

}  // namespace tallyer

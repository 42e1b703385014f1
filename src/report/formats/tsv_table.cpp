/*
 * Writes the result and its breakdown as tab-separated text with CR LF line ends, meant for
 * pasting into a spreadsheet. TsvWriter builds up one string: Heading, Line, SumLine and
 * BreakdownLine each finish a line, Text and Cell let BreakdownTsv build its own heading, and Take
 * moves the string out once writing is done. ExtraCells makes the share and comparison cells that
 * Line and SumLine put after 時間. Members are written in the order given, and indices past the
 * member list are skipped; ReportOrder gives the stored order.
 */
#include "report/formats/tsv_table.h"

#include <numeric>
#include <optional>
#include <string_view>

#include "data/cp932.h"
#include "report/text/change_text.h"
#include "report/text/percent_text.h"
#include "report/text/rgb_color.h"
#include "report/text/type_name_text.h"
#include "tally/mode_headings.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A spreadsheet pastes a cell that starts with one of these as a formula.
bool StartsLikeAFormula(std::string_view text) {
  // A cell is treated as formula-like when its first character is one of "=", "+", "-" or "@".
  return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

void AppendCell(std::string& tsv, std::string_view utf8) { AppendTsvCell(tsv, utf8); }

void AppendTextCell(std::string& tsv, const std::string& cp932) {
  AppendCell(tsv, Cp932ToUtf8(cp932));
}

// The cells after 時間 of one line, as the window's table has them: 稼働率
// with capacity, then 比較期間, 差 and 増減率 with a comparison. Numbers the
// spreadsheet reads as such: "87.5%", "1:30", "-1:30", "-12.5%".
class ExtraCells {
 public:
  explicit ExtraCells(const TallyResult& result) : result_(result) {}

  std::string Headings() const {
    std::string text;
    // Each heading starts with a tab because the text is appended after the 時間 heading.
    if (result_.capacity) text += "\t稼働率";
    if (result_.comparison) {
      for (const char* heading : {kComparedHeading, kDifferenceHeading, kChangeRateHeading}) {
        text += '\t';
        text += heading;
      }
    }
    return text;
  }

  // `available` none: a line without a share (a member's row of a key);
  // `compared` null: a line without a compared figure.
  std::string Of(long long minutes, std::optional<long long> available,
                 const TallyFigures* compared) const {
    std::string text;
    if (result_.capacity) {
      text += '\t';
      // With capacity, a line without available time still gets its tab, leaving an empty cell in
      // the share column.
      if (available) text += PercentText(minutes, *available);
    }
    if (!result_.comparison) return text;
    // Three tabs keep the three comparison columns present but empty.
    if (compared == nullptr) return text + "\t\t\t";
    text += '\t';
    text += HoursMinutesText(compared->minutes);
    text += '\t';
    // The sign is written before the magnitude's hours and minutes, because HoursMinutesText of
    // -90 would give "-1:-30"; this way a difference of -90 becomes "-1:30".
    const long long difference = minutes - compared->minutes;
    if (difference < 0) text += '-';
    text += HoursMinutesText(difference < 0 ? -difference : difference);
    text += '\t';
    const std::string rate = ChangeRateText(minutes, compared->minutes);
    // A leading "+" is dropped so the spreadsheet reads the rate as a number: "+12.5%" becomes
    // "12.5%".
    text += !rate.empty() && rate.front() == '+' ? rate.substr(1) : rate;
    return text;
  }

 private:
  const TallyResult& result_;
};

class TsvWriter {
 public:
  explicit TsvWriter(int mode) : mode_(mode) {}

  void Heading(std::string_view extras = {}) {
    tsv_ += "メンバー";
    for (const std::string_view heading : ModeColumnHeadings(mode_)) {
      tsv_ += '\t';
      tsv_ += heading;
    }
    tsv_ += "\t件数\t時間";
    tsv_ += extras;
    tsv_ += kLineEnd;
  }

  // `row` null: the categories left empty.
  void Line(std::string_view labelUtf8, const TallyRow* row, const TallyFigures& figures,
            std::string_view extras = {}) {
    AppendCell(tsv_, labelUtf8);
    // Colour and type modes both have a colour column; type mode adds a type-name column after it.
    if (mode_ == kModeColor || mode_ == kModeType) {
      tsv_ += '\t';
      if (row != nullptr) tsv_ += HexText(RgbOfStoredColor(row->color));
    }
    if (mode_ == kModeType) {
      tsv_ += '\t';
      if (row != nullptr) AppendCell(tsv_, TypeNameText(*row));
    }
    if (mode_ == kModeContent) {
      tsv_ += '\t';
      if (row != nullptr) AppendTextCell(tsv_, row->content);
    }
    Figures(figures, extras);
  }

  // A member's sum below its rows: 計 in the first category's cell.
  void SumLine(std::string_view labelUtf8, const TallyFigures& figures,
               std::string_view extras = {}) {
    AppendCell(tsv_, labelUtf8);
    tsv_ += "\t計";
    // 計 fills the first category cell; type mode has one more category column, left empty.
    if (mode_ == kModeType) tsv_ += '\t';
    Figures(figures, extras);
  }

  // The breakdown's line of one member or of the totals: minutes per unit, then the total.
  void BreakdownLine(std::string_view labelUtf8, const std::vector<TallyFigures>& cells,
                     std::size_t units, long long total) {
    AppendCell(tsv_, labelUtf8);
    for (std::size_t u = 0; u < units; ++u) {
      tsv_ += '\t';
      // Units with no cell for this member are written as 0:00.
      tsv_ += HoursMinutesText(u < cells.size() ? cells[u].minutes : 0);
    }
    tsv_ += '\t';
    tsv_ += HoursMinutesText(total);
    tsv_ += kLineEnd;
  }

  // Text goes in as given, without the cell handling that Cell applies.
  void Text(std::string_view text) { tsv_ += text; }
  void Cell(std::string_view utf8) {
    tsv_ += '\t';
    AppendCell(tsv_, utf8);
  }

  // The text is moved out, so this belongs at the end of writing.
  std::string Take() { return std::move(tsv_); }

 private:
  void Figures(const TallyFigures& figures, std::string_view extras) {
    tsv_ += '\t';
    tsv_ += std::to_string(figures.count);
    tsv_ += '\t';
    tsv_ += HoursMinutesText(figures.minutes);
    tsv_ += extras;
    tsv_ += kLineEnd;
  }

  int mode_;
  std::string tsv_;
};

}  // namespace

std::string HoursMinutesText(long long minutes) {
  // For minutes of zero or more, 125 gives "2:05"; callers handle a negative value's sign
  // themselves.
  const std::string rest = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + ':' + (rest.size() < 2 ? "0" + rest : rest);
}

std::vector<std::size_t> ReportOrder(const TallyResult& result) {
  std::vector<std::size_t> order(result.members.size());
  // Fills the order 0, 1, … n−1, which is the stored member order.
  std::iota(order.begin(), order.end(), std::size_t{0});
  return order;
}

// The separators of cells and lines cannot be in a cell.
void AppendTsvCell(std::string& tsv, std::string_view utf8) {
  std::string cell(utf8);
  for (char& c : cell) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  // A formula-like cell gets an apostrophe in front, so "=A1" pastes as the text "=A1". Figures,
  // times and rates are not written through this function, so a negative difference keeps its
  // minus sign unmarked.
  if (StartsLikeAFormula(cell)) tsv += '\'';
  tsv += cell;
}

std::string ResultTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder) {
  const int mode = result.settings.mode;
  const ExtraCells extra(result);
  const TallyComparison* comparison = result.comparison ? &*result.comparison : nullptr;
  // The same key's figures in the second period, or null.
  const auto comparedAt = [](const std::vector<TallyRow>* rows,
                             std::size_t at) -> const TallyFigures* {
    // Rows are matched by position; a missing list or a row past its end has no compared figure.
    return rows != nullptr && at < rows->size() ? &(*rows)[at].figures : nullptr;
  };
  TsvWriter tsv(mode);
  tsv.Heading(extra.Headings());
  const bool byCategory = mode != kModeTotal;
  // Every member's share is measured against the same available time.
  const long long available = MemberAvailableMinutes(result);
  for (const std::size_t index : memberOrder) {
    if (index >= result.members.size()) continue;
    const MemberTally& member = result.members[index];
    const MemberComparison* compared =
        comparison && index < comparison->members.size() ? &comparison->members[index] : nullptr;
    const TallyFigures* comparedFigures = compared ? &compared->figures : nullptr;
    const std::string name = Cp932ToUtf8(member.name);
    if (!byCategory) {
      tsv.Line(name, nullptr, member.figures,
               extra.Of(member.figures.minutes, available, comparedFigures));
      continue;
    }
    // A member with no rows still gets one line with empty categories, so it stays in the list.
    if (member.rows.empty())
      tsv.Line(name, nullptr, member.figures, extra.Of(0, std::nullopt, nullptr));
    for (std::size_t r = 0; r < member.rows.size(); ++r) {
      const TallyRow& row = member.rows[r];
      tsv.Line(name, &row, row.figures,
               extra.Of(row.figures.minutes, std::nullopt,
                        comparedAt(compared ? &compared->rows : nullptr, r)));
    }
    // The share and the comparison of a member stand on its sum.
    if (member.rows.size() > 1 || result.capacity || compared)
      tsv.SumLine(name, member.figures,
                  extra.Of(member.figures.minutes, available, comparedFigures));
  }
  for (std::size_t r = 0; r < result.teamRows.size(); ++r) {
    const TallyRow& row = result.teamRows[r];
    tsv.Line("チーム", &row, row.figures,
             extra.Of(row.figures.minutes, std::nullopt,
                      comparedAt(comparison ? &comparison->teamRows : nullptr, r)));
  }
  // The 合計 line is always written, with the team's share and compared totals when the run has
  // them.
  tsv.Line("合計", nullptr, result.totals,
           extra.Of(result.totals.minutes, TeamAvailableMinutes(result),
                    comparison ? &comparison->totals : nullptr));
  return tsv.Take();
}

std::string BreakdownTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder) {
  // Without a breakdown the text is empty, not even a heading.
  if (!result.breakdown) return {};
  const PeriodBreakdown& breakdown = *result.breakdown;
  const std::size_t units = breakdown.periods.size();
  TsvWriter tsv(result.settings.mode);
  tsv.Text("メンバー");
  for (const BreakdownPeriod& period : breakdown.periods) tsv.Cell(period.label);
  tsv.Text("\t合計");
  tsv.Text(kLineEnd);
  for (const std::size_t index : memberOrder) {
    if (index >= result.members.size()) continue;
    // A member with no breakdown cells gets an empty list, which BreakdownLine writes as 0:00 in
    // every unit.
    const std::vector<TallyFigures> none;
    const auto& cells = index < breakdown.memberCells.size() ? breakdown.memberCells[index] : none;
    tsv.BreakdownLine(Cp932ToUtf8(result.members[index].name), cells, units,
                      result.members[index].figures.minutes);
  }
  tsv.BreakdownLine("合計", breakdown.totals, units, result.totals.minutes);
  return tsv.Take();
}

}  // namespace tallyer

#include "report/formats/tsv_table.h"

#include <numeric>
#include <string_view>

#include "data/cp932.h"
#include "report/text/rgb_color.h"
#include "report/text/type_name_text.h"
#include "tally/mode_headings.h"

namespace tallyer {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A spreadsheet pastes a cell that starts with one of these as a formula.
bool StartsLikeAFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

void AppendCell(std::string& tsv, std::string_view utf8) { AppendTsvCell(tsv, utf8); }

void AppendTextCell(std::string& tsv, const std::string& cp932) {
  AppendCell(tsv, Cp932ToUtf8(cp932));
}

class TsvWriter {
 public:
  explicit TsvWriter(int mode) : mode_(mode) {}

  void Heading() {
    tsv_ += "メンバー";
    for (const std::string_view heading : ModeColumnHeadings(mode_)) {
      tsv_ += '\t';
      tsv_ += heading;
    }
    tsv_ += "\t件数\t時間";
    tsv_ += kLineEnd;
  }

  // `row` null: the categories left empty.
  void Line(std::string_view labelUtf8, const TallyRow* row, const TallyFigures& figures) {
    AppendCell(tsv_, labelUtf8);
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
    Figures(figures);
  }

  // A member's sum below its rows: 計 in the first category's cell.
  void SumLine(std::string_view labelUtf8, const TallyFigures& figures) {
    AppendCell(tsv_, labelUtf8);
    tsv_ += "\t計";
    if (mode_ == kModeType) tsv_ += '\t';
    Figures(figures);
  }

  // The breakdown's line of one member or of the totals: minutes per unit, then the total.
  void BreakdownLine(std::string_view labelUtf8, const std::vector<TallyFigures>& cells,
                     std::size_t units, long long total) {
    AppendCell(tsv_, labelUtf8);
    for (std::size_t u = 0; u < units; ++u) {
      tsv_ += '\t';
      tsv_ += HoursMinutesText(u < cells.size() ? cells[u].minutes : 0);
    }
    tsv_ += '\t';
    tsv_ += HoursMinutesText(total);
    tsv_ += kLineEnd;
  }

  void Text(std::string_view text) { tsv_ += text; }
  void Cell(std::string_view utf8) {
    tsv_ += '\t';
    AppendCell(tsv_, utf8);
  }

  std::string Take() { return std::move(tsv_); }

 private:
  void Figures(const TallyFigures& figures) {
    tsv_ += '\t';
    tsv_ += std::to_string(figures.count);
    tsv_ += '\t';
    tsv_ += HoursMinutesText(figures.minutes);
    tsv_ += kLineEnd;
  }

  int mode_;
  std::string tsv_;
};

}  // namespace

std::string HoursMinutesText(long long minutes) {
  const std::string rest = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + ':' + (rest.size() < 2 ? "0" + rest : rest);
}

std::vector<std::size_t> ReportOrder(const TallyResult& result) {
  std::vector<std::size_t> order(result.members.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  return order;
}

// The separators of cells and lines cannot be in a cell.
void AppendTsvCell(std::string& tsv, std::string_view utf8) {
  std::string cell(utf8);
  for (char& c : cell) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  if (StartsLikeAFormula(cell)) tsv += '\'';
  tsv += cell;
}

std::string ResultTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder) {
  const int mode = result.settings.mode;
  TsvWriter tsv(mode);
  tsv.Heading();
  const bool byCategory = mode != kModeTotal;
  for (const std::size_t index : memberOrder) {
    if (index >= result.members.size()) continue;
    const MemberTally& member = result.members[index];
    const std::string name = Cp932ToUtf8(member.name);
    if (!byCategory || member.rows.empty()) {
      tsv.Line(name, nullptr, member.figures);
      continue;
    }
    for (const TallyRow& row : member.rows) tsv.Line(name, &row, row.figures);
    if (member.rows.size() > 1) tsv.SumLine(name, member.figures);
  }
  for (const TallyRow& row : result.teamRows) tsv.Line("チーム", &row, row.figures);
  tsv.Line("合計", nullptr, result.totals);
  return tsv.Take();
}

std::string BreakdownTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder) {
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
    const std::vector<TallyFigures> none;
    const auto& cells = index < breakdown.memberCells.size() ? breakdown.memberCells[index] : none;
    tsv.BreakdownLine(Cp932ToUtf8(result.members[index].name), cells, units,
                      result.members[index].figures.minutes);
  }
  tsv.BreakdownLine("合計", breakdown.totals, units, result.totals.minutes);
  return tsv.Take();
}

}  // namespace tallyer

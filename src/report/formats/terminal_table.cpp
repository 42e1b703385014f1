#include "report/formats/terminal_table.h"

#include <cstdint>
#include <ostream>
#include <string_view>

#include "data/cp932.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "report/text/change_text.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "tally/mode_headings.h"

namespace tallyer {
namespace {

const std::string kNoKey = "-";

// A data text as one table cell: UTF-8, with control characters (a line
// break inside a content text) shown as spaces so the rows stay aligned.
std::string Cell(std::string_view cp932) {
  std::string text = Cp932ToUtf8(cp932);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

std::string Duration(long long minutes, int durationFormat) {
  return Cp932ToUtf8(FormatDuration(minutes, durationFormat));
}

// "#rrggbb" without the quotes the reports put around it.
std::string ColorCell(std::uint32_t color) {
  const std::string quoted = ColorText(color);
  return quoted.substr(1, quoted.size() - 2);
}

// The comparison's cells of a line: 比較期間, 差 and 増減率; nothing without a
// comparison, blanks for a line that has no compared figure.
void AddCompared(std::vector<std::string>& row, const TallyResult& result, long long minutes,
                 const TallyFigures* compared) {
  if (!result.comparison) return;
  if (compared == nullptr) {
    row.insert(row.end(), {"", "", ""});
    return;
  }
  const int form = result.settings.durationFormat;
  row.push_back(Duration(compared->minutes, form));
  row.push_back(Cp932ToUtf8(DifferenceText(minutes, compared->minutes, form)));
  row.push_back(ChangeRateText(minutes, compared->minutes));
}

// The figures of the same line in the second period, or null.
const MemberComparison* ComparedMember(const TallyResult& result, std::size_t member) {
  if (!result.comparison || member >= result.comparison->members.size()) return nullptr;
  return &result.comparison->members[member];
}

// The rows of one member in modes 2 to 4: its name on the first; with a
// comparison, a 計 line of its figures after them.
void AddKeyRows(TextTable& table, const TallyResult& result, std::size_t index) {
  const MemberTally& m = result.members[index];
  const int mode = result.settings.mode;
  const int form = result.settings.durationFormat;
  const MemberComparison* compared = ComparedMember(result, index);
  const std::string name = Cell(m.name);
  const bool withType = mode == kModeType;
  const bool byContent = mode == kModeContent;
  if (m.rows.empty()) {
    std::vector<std::string> row{name, kNoKey};
    if (withType) row.push_back("");
    row.push_back("0");
    row.push_back(Duration(0, form));
    AddCompared(row, result, 0, nullptr);
    table.rows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < m.rows.size(); ++i) {
    const TallyRow& r = m.rows[i];
    std::vector<std::string> row{i == 0 ? name : "",
                                 byContent ? Cell(r.content) : ColorCell(r.color)};
    if (withType) row.push_back(Cell(r.typeName));
    row.push_back(std::to_string(r.figures.count));
    row.push_back(Duration(r.figures.minutes, form));
    const bool lined = compared != nullptr && i < compared->rows.size();
    AddCompared(row, result, r.figures.minutes, lined ? &compared->rows[i].figures : nullptr);
    table.rows.push_back(std::move(row));
  }
  if (compared == nullptr) return;
  std::vector<std::string> sum{"", "計"};
  if (withType) sum.push_back("");
  sum.push_back(std::to_string(m.figures.count));
  sum.push_back(Duration(m.figures.minutes, form));
  AddCompared(sum, result, m.figures.minutes, &compared->figures);
  table.rows.push_back(std::move(sum));
}

}  // namespace

TextTable ResultTable(const TallyResult& result) {
  const TallySettings& s = result.settings;
  TextTable table;
  // Member, the mode's columns, count and time; only the figures align right.
  table.header = {"メンバー"};
  for (const std::string_view heading : ModeColumnHeadings(s.mode))
    table.header.emplace_back(heading);
  table.header.insert(table.header.end(), {"件数", "時間"});
  table.alignRight.assign(table.header.size() - 2, false);
  table.alignRight.insert(table.alignRight.end(), {true, true});
  if (result.comparison) {
    table.header.insert(table.header.end(),
                        {kComparedHeading, kDifferenceHeading, kChangeRateHeading});
    table.alignRight.insert(table.alignRight.end(), {true, true, true});
  }
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    const MemberTally& m = result.members[i];
    if (s.mode == kModeColor || s.mode == kModeType || s.mode == kModeContent) {
      AddKeyRows(table, result, i);
      continue;
    }
    std::vector<std::string> row{Cell(m.name), std::to_string(m.figures.count),
                                 Duration(m.figures.minutes, s.durationFormat)};
    const MemberComparison* compared = ComparedMember(result, i);
    AddCompared(row, result, m.figures.minutes, compared ? &compared->figures : nullptr);
    table.rows.push_back(std::move(row));
  }
  if (result.comparison) {
    // The team's figures against the second period's, the answer the comparison is for.
    std::vector<std::string> totals{"合計"};
    totals.resize(1 + ModeColumnHeadings(s.mode).size());
    totals.push_back(std::to_string(result.totals.count));
    totals.push_back(Duration(result.totals.minutes, s.durationFormat));
    AddCompared(totals, result, result.totals.minutes, &result.comparison->totals);
    table.rows.push_back(std::move(totals));
  }
  return table;
}

TextTable BreakdownTextTable(const TallyResult& result) {
  TextTable table;
  if (!result.breakdown) return table;
  const PeriodBreakdown& b = *result.breakdown;
  const int form = result.settings.durationFormat;
  table.header.push_back("メンバー");
  for (const BreakdownPeriod& p : b.periods) table.header.push_back(p.label);
  table.header.push_back("合計");
  table.alignRight.assign(table.header.size(), true);
  table.alignRight[0] = false;
  auto addRow = [&](std::string name, const std::vector<TallyFigures>& cells) {
    std::vector<std::string> row{std::move(name)};
    long long sum = 0;
    for (const TallyFigures& cell : cells) {
      row.push_back(Duration(cell.minutes, form));
      sum += cell.minutes;
    }
    row.push_back(Duration(sum, form));
    table.rows.push_back(std::move(row));
  };
  for (std::size_t i = 0; i < b.memberCells.size() && i < result.members.size(); ++i)
    addRow(Cell(result.members[i].name), b.memberCells[i]);
  addRow("合計", b.totals);
  return table;
}

std::string ResultHeading(const std::string& groupName, const std::string& optionLines) {
  std::string text = "グループ名：" + Cell(groupName) + "\n";
  for (char c : Cp932ToUtf8(optionLines)) {
    if (c != '\r') text += c;
  }
  return text;
}

void TerminalTableFormatter::Write(const TallyResult& result, std::ostream& out) const {
  out << ResultHeading(result.groupName, ClassicCsvOptionLines(result.settings)) << "\n"
      << RenderTable(result.breakdown ? BreakdownTextTable(result) : ResultTable(result));
}

}  // namespace tallyer

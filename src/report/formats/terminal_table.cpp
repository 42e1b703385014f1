/*
 * Builds the text tables that tallyer-cli prints. ResultTable gives the mode's classic columns
 * plus optional capacity and comparison columns; BreakdownTextTable gives the per-period grid, and
 * CategoryTextTable the per-category grid. Rows are built cell by cell, and AddShare and
 * AddCompared always append their full set of cells, blank when a line has no figure, so each row
 * stays as wide as the header. Tally texts are CP932 and reach the table through Cell, which
 * converts them and blanks control characters. Write prints the heading, then the breakdown table
 * or the result table, then the category grid when there is one.
 */
#include "report/formats/terminal_table.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "data/cp932.h"
#include "report/charts/summary_charts.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "report/text/change_text.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "report/text/percent_text.h"
#include "tally/mode_headings.h"
#include "tally/shown_categories.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

// Shown in the key column of a member that has no rows.
const std::string kNoKey = "-";

// A data text as one table cell: UTF-8, with control characters (a line
// break inside a content text) shown as spaces so the rows stay aligned.
std::string Spaced(std::string text) {
  for (char& c : text) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise read as
    // negative, count as below 0x20 and be blanked, breaking multibyte characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// Control characters are single bytes in both CP932 and UTF-8, so blanking them after the
// conversion reaches the same characters.
std::string Cell(std::string_view cp932) { return Spaced(Cp932ToUtf8(cp932)); }

std::string Duration(long long minutes, int durationFormat) {
  return Cp932ToUtf8(FormatDuration(minutes, durationFormat));
}

// "#rrggbb" without the quotes the reports put around it.
std::string ColorCell(std::uint32_t color) {
  const std::string quoted = ColorText(color);
  // This drops the first and last characters, which are the quotes ColorText puts around the
  // colour.
  return quoted.substr(1, quoted.size() - 2);
}

// The capacity columns: the available time and the share of it; blanks for
// a line that has none; nothing without capacity.
void AddShare(std::vector<std::string>& row, const TallyResult& result, long long minutes,
              std::optional<long long> available) {
  // With capacity, a line without available time still gets two blank cells so its later columns
  // stay under their headings.
  if (!result.capacity) return;
  if (!available) {
    row.insert(row.end(), {"", ""});
    return;
  }
  row.push_back(Duration(*available, result.settings.durationFormat));
  row.push_back(PercentText(minutes, *available));
}

// The comparison's cells of a line: 比較期間, 差 and 増減率; nothing without a
// comparison, blanks for a line that has no compared figure.
void AddCompared(std::vector<std::string>& row, const TallyResult& result, long long minutes,
                 const TallyFigures* compared) {
  // With a comparison, a line without a compared figure still gets three blank cells, for the same
  // reason.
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
  // Members are matched by position; a member past the end of the comparison's list has none.
  if (!result.comparison || member >= result.comparison->members.size()) return nullptr;
  return &result.comparison->members[member];
}

// A line of a member's or the team's whole figures: the member's own in
// mode 1, else the 計 line that ends its rows, or the 合計 line.
void AddSum(TextTable& table, const TallyResult& result, std::string label,
            std::string firstCategory, const TallyFigures& figures, long long available,
            const TallyFigures* compared) {
  std::vector<std::string> row{std::move(label)};
  // The mode's own category columns are counted from its headings; only the first gets the label
  // (計 or empty), and the rest are left blank.
  const std::size_t categories = ModeColumnHeadings(result.settings.mode).size();
  for (std::size_t c = 0; c < categories; ++c) row.push_back(c == 0 ? firstCategory : "");
  row.push_back(std::to_string(figures.count));
  row.push_back(Duration(figures.minutes, result.settings.durationFormat));
  AddShare(row, result, figures.minutes, available);
  AddCompared(row, result, figures.minutes, compared);
  table.rows.push_back(std::move(row));
}

// The rows of one member in modes 2 to 4: its name on the first; with
// capacity or a comparison, a 計 line of its figures after them.
void AddKeyRows(TextTable& table, const TallyResult& result, std::size_t index) {
  const MemberTally& m = result.members[index];
  const int mode = result.settings.mode;
  const int form = result.settings.durationFormat;
  const MemberComparison* compared = ComparedMember(result, index);
  const std::string name = Cell(m.name);
  const bool withType = mode == kModeType;
  const bool byContent = mode == kModeContent;
  // A member with no rows still gets one line, with the no-key mark, zero count and zero time, so
  // it does not drop out of the table.
  if (m.rows.empty()) {
    std::vector<std::string> row{name, kNoKey};
    if (withType) row.push_back("");
    row.push_back("0");
    row.push_back(Duration(0, form));
    AddShare(row, result, 0, std::nullopt);
    AddCompared(row, result, 0, nullptr);
    table.rows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < m.rows.size(); ++i) {
    const TallyRow& r = m.rows[i];
    // The name is shown on the member's first row only.
    std::vector<std::string> row{i == 0 ? name : "",
                                 byContent ? Cell(r.content) : ColorCell(r.color)};
    if (withType) row.push_back(Cell(r.typeName));
    row.push_back(std::to_string(r.figures.count));
    row.push_back(Duration(r.figures.minutes, form));
    // A key row never carries a share, only blank share cells; the member's share stands on its 計
    // line.
    AddShare(row, result, r.figures.minutes, std::nullopt);
    // Row i is compared with row i of the member's compared rows, if that row exists.
    const bool lined = compared != nullptr && i < compared->rows.size();
    AddCompared(row, result, r.figures.minutes, lined ? &compared->rows[i].figures : nullptr);
    table.rows.push_back(std::move(row));
  }
  // The 計 line is added only when there is a share or a comparison for it to carry.
  if (!result.capacity && compared == nullptr) return;
  AddSum(table, result, "", "計", m.figures, MemberAvailableMinutes(result),
         compared ? &compared->figures : nullptr);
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
  // Everything before the last two headings (member and the mode's columns) is left-aligned; count
  // and time align right.
  table.alignRight.assign(table.header.size() - 2, false);
  table.alignRight.insert(table.alignRight.end(), {true, true});
  if (result.capacity) {
    table.header.insert(table.header.end(), {"稼働可能時間", "稼働率"});
    table.alignRight.insert(table.alignRight.end(), {true, true});
  }
  if (result.comparison) {
    table.header.insert(table.header.end(),
                        {kComparedHeading, kDifferenceHeading, kChangeRateHeading});
    table.alignRight.insert(table.alignRight.end(), {true, true, true});
  }
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    const MemberTally& m = result.members[i];
    // Key modes give a member several rows; any other mode gets one line per member with the
    // member's whole figures.
    if (s.mode == kModeColor || s.mode == kModeType || s.mode == kModeContent) {
      AddKeyRows(table, result, i);
      continue;
    }
    const MemberComparison* compared = ComparedMember(result, i);
    AddSum(table, result, Cell(m.name), "", m.figures, MemberAvailableMinutes(result),
           compared ? &compared->figures : nullptr);
  }
  // The team's figures against its working time and the second period's.
  if (result.capacity || result.comparison) {
    AddSum(table, result, "合計", "", result.totals, TeamAvailableMinutes(result),
           result.comparison ? &result.comparison->totals : nullptr);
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
  // Every column but the member names holds a duration, so all align right.
  table.alignRight.assign(table.header.size(), true);
  table.alignRight[0] = false;
  // The 合計 column is the sum of the row's own cells, not the member's figures.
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
  // With capacity, each row of durations is followed by its shares, the
  // whole period's in the 合計 column.
  const auto addShares = [&](const std::vector<TallyFigures>& cells, bool team, long long minutes) {
    if (!result.capacity) return;
    std::vector<std::string> row{""};
    for (std::size_t u = 0; u < cells.size(); ++u) {
      row.push_back(PercentText(cells[u].minutes, team ? TeamUnitAvailableMinutes(result, u)
                                                       : MemberUnitAvailableMinutes(result, u)));
    }
    row.push_back(
        PercentText(minutes, team ? TeamAvailableMinutes(result) : MemberAvailableMinutes(result)));
    table.rows.push_back(std::move(row));
  };
  // Rows stop at whichever is shorter, the breakdown's member cells or the result's members.
  for (std::size_t i = 0; i < b.memberCells.size() && i < result.members.size(); ++i) {
    addRow(Cell(result.members[i].name), b.memberCells[i]);
    addShares(b.memberCells[i], false, result.members[i].figures.minutes);
  }
  addRow("合計", b.totals);
  addShares(b.totals, true, result.totals.minutes);
  return table;
}

TextTable CategoryTextTable(const TallyResult& result) {
  TextTable table;
  if (!result.categories) return table;
  const CategoryGrid& grid = *result.categories;
  const ShownCategories shown = ShowCategories(grid);
  const int form = result.settings.durationFormat;
  table.header.push_back("メンバー");
  for (const std::size_t k : shown.columns)
    table.header.push_back(Spaced(CategoryName(result, result.teamRows[k])));
  if (shown.other) table.header.push_back(kOtherCategories);
  table.header.push_back("合計");
  table.alignRight.assign(table.header.size(), true);
  table.alignRight[0] = false;
  auto addRow = [&](std::string name, const std::vector<TallyFigures>& cells) {
    std::vector<std::string> row{std::move(name)};
    TallyFigures sum;
    // Cells are folded to the shown columns, so the row sum adds up exactly what the row shows;
    // each cell reads like "3件 " followed by the duration.
    for (const TallyFigures& cell : shown.Fold(cells)) {
      row.push_back(std::to_string(cell.count) + "件 " + Duration(cell.minutes, form));
      sum.count += cell.count;
      sum.minutes += cell.minutes;
    }
    row.push_back(std::to_string(sum.count) + "件 " + Duration(sum.minutes, form));
    table.rows.push_back(std::move(row));
  };
  // Rows stop at whichever is shorter, the grid's members or the result's members.
  for (std::size_t i = 0; i < grid.MemberCount() && i < result.members.size(); ++i)
    addRow(Cell(result.members[i].name), grid.MemberCells(i));
  addRow("合計", grid.Totals());
  return table;
}

std::string ResultHeading(const std::string& groupName, const std::string& optionLines) {
  std::string text = "グループ名：" + Cell(groupName) + "\n";
  // Dropping each CR turns the CSV option lines' CR LF endings into LF.
  for (char c : Cp932ToUtf8(optionLines)) {
    if (c != '\r') text += c;
  }
  return text;
}

void TerminalTableFormatter::Write(const TallyResult& result, std::ostream& out) const {
  // A run with a breakdown prints the breakdown table in place of the result table.
  out << ResultHeading(result.groupName, ClassicCsvOptionLines(result.settings)) << "\n"
      << RenderTable(result.breakdown ? BreakdownTextTable(result) : ResultTable(result));
  if (result.categories) out << "\n" << RenderTable(CategoryTextTable(result));
}

}  // namespace tallyer

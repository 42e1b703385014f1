/*
 * Renders a TextTable as fixed-width text in two passes. The first pass measures each column's
 * widest cell by display width. The second pass writes the header, a dash rule and every row, each
 * cell padded to those widths.
 */
#include "report/text/text_table.h"

#include <algorithm>

namespace tallyer {
namespace {

void AppendPadding(std::string& line, int count) {
  if (count > 0) line.append(static_cast<std::size_t>(count), ' ');
}

}  // namespace

std::string RenderTable(const TextTable& table) {
  std::size_t columns = table.header.size();
  // Rows may be longer or shorter than the header. The longest decides the column count, and
  // missing cells print as empty.
  for (const auto& row : table.rows) columns = std::max(columns, row.size());
  std::vector<int> widths(columns, 0);
  auto measure = [&](const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    }
  };
  measure(table.header);
  for (const auto& row : table.rows) measure(row);

  std::string text;
  auto appendLine = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string empty;
      const std::string& cell = c < cells.size() ? cells[c] : empty;
      // The gap is never negative, since widths hold each column's largest display width.
      const int gap = widths[c] - DisplayWidth(cell);
      if (c > 0) line += "  ";
      const bool right = c < table.alignRight.size() && table.alignRight[c];
      if (right) AppendPadding(line, gap);
      line += cell;
      if (!right) AppendPadding(line, gap);
    }
    // Drops the trailing spaces that left-aligned padding leaves. On a line of only spaces,
    // find_last_not_of gives npos, and npos + 1 wraps to 0, which clears the line.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  };
  appendLine(table.header);
  std::vector<std::string> rule;
  // The rule's cells are dashes exactly as wide as each column, so they pass through the same
  // padding and joining.
  for (int w : widths) rule.emplace_back(static_cast<std::size_t>(w), '-');
  appendLine(rule);
  for (const auto& row : table.rows) appendLine(row);
  return text;
}

}  // namespace tallyer

/*
 * Renders a SummaryPage as one HTML string. Each helper appends to the same string, and
 * SummaryPageHtml calls them in page order: head, header, figures, the team's category shares, the
 * member chart, the breakdown chart, the result table, the breakdown and category tables, then the
 * end. Texts from the page go through AppendPageText, while chart SVGs and the helpers' own markup
 * are appended as they are. Optional parts (breakdown, categories, team, comparison, capacity)
 * each add or drop whole sections or columns.
 */
#include "report/formats/summary_page.h"

#include "report/formats/summary_page_frame.h"
#include "report/text/markup_text.h"

namespace tallyer {
namespace {

// Only `text` goes through AppendPageText; `open` and `close` are appended unchanged, so they may
// carry tags and attributes.
void AppendElement(std::string& html, std::string_view open, std::string_view text,
                   std::string_view close) {
  html += open;
  AppendPageText(html, text);
  html += close;
}

void AppendNumberCell(std::string& html, std::string_view text) {
  AppendElement(html, "<td class=\"num\">", text, "</td>");
}

// A coloured cell gets that colour as its background and TextColorOn's colour for its text; a cell
// without a colour is a plain <td>.
void AppendCategoryCell(std::string& html, const PageCategoryCell& cell) {
  if (cell.color) {
    html += "<td class=\"swatch\" style=\"background-color: " + HexText(*cell.color) +
            "; color: " + HexText(TextColorOn(*cell.color)) + "\">";
  } else {
    html += "<td>";
  }
  AppendPageText(html, cell.text);
  html += "</td>";
}

void AppendHeader(std::string& html, const SummaryPage& page) {
  html += "<header>\n";
  AppendElement(html, "<h1>", page.group, "</h1>\n");
  AppendElement(html, "<p class=\"period\">", page.period, "</p>\n");
  if (!page.optionLines.empty()) {
    html += "<ul class=\"options\">\n";
    for (const std::string& line : page.optionLines) AppendElement(html, "<li>", line, "</li>\n");
    html += "</ul>\n";
  }
  // Shown only when some lines exist, so a page without unread months has no such list at all.
  if (!page.unreadLines.empty()) {
    // Styled in place: the page's style sheet, and so every page without
    // such months, keeps its bytes.
    html +=
        "<ul class=\"unread\" style=\"list-style: none; margin: 0.5em 0; padding: 0.3em 0.6em; "
        "background: #fff3cd; color: #5c4500; border: 1px solid #e0c060;\">\n";
    for (const std::string& line : page.unreadLines) AppendElement(html, "<li>", line, "</li>\n");
    html += "</ul>\n";
  }
  AppendElement(html, "<p class=\"made\">", page.made, "</p>\n");
  html += "</header>\n";
}

void AppendFigures(std::string& html, const SummaryPage& page) {
  html += "<ul class=\"figures\">\n";
  for (const auto& [label, value] : page.figures) {
    AppendElement(html, "<li><span class=\"label\">", label, "</span>");
    AppendElement(html, "<span class=\"value\">", value, "</span></li>\n");
  }
  html += "</ul>\n";
}

void AppendChart(std::string& html, std::string_view heading, std::string_view svg) {
  AppendElement(html, "<section>\n<h2>", heading, "</h2>\n<figure>\n");
  html += svg;
  html += "</figure>\n</section>\n";
}

// Always writes exactly three cells when comparing, to match the three comparison headers. A
// shorter list is padded with empty cells, and any entries past the third are dropped.
void AppendComparedCells(std::string& html, bool compared, const ComparedCells& cells) {
  if (!compared) return;
  for (std::size_t i = 0; i < 3; ++i) AppendNumberCell(html, i < cells.size() ? cells[i] : "");
}

// A member's or the team's rows: the name spans them; a member of several
// rows ends with its sum, as does every member's when the table has a
// utilisation column (`shares`), which its sum row alone fills.
void AppendBlock(std::string& html, const TableBlock& block, bool categories, bool sumRow,
                 bool shares, std::string_view tbodyClass, bool compared) {
  html += tbodyClass.empty() ? "<tbody>\n" : "<tbody class=\"" + std::string(tbodyClass) + "\">\n";
  const std::string count = std::to_string(block.count);
  // No category column, or a block without category rows, such as the total: a single row with the
  // name, an empty category cell when the column exists, then count, duration, share and
  // comparison.
  if (!categories || block.rows.empty()) {
    AppendElement(html, "<tr><th scope=\"row\">", block.name, "</th>");
    if (categories) html += "<td></td>";
    AppendNumberCell(html, count);
    AppendNumberCell(html, block.duration);
    if (shares) AppendNumberCell(html, block.share);
    AppendComparedCells(html, compared, block.compared);
    html += "</tr>\n</tbody>\n";
    return;
  }
  // A member with one row and no capacity column gets withSum false and span 1, so a plain row
  // header. A member with three rows gets withSum true and span 4, so rowspan="4" also covers the
  // sum row. The team and the total pass sumRow false and never get a sum row.
  const bool withSum = sumRow && (block.rows.size() > 1 || shares);
  const std::size_t span = block.rows.size() + (withSum ? 1 : 0);
  for (std::size_t i = 0; i < block.rows.size(); ++i) {
    const CategoryRow& row = block.rows[i];
    html += "<tr>";
    if (i == 0) {
      AppendElement(html,
                    span > 1 ? "<th scope=\"rowgroup\" rowspan=\"" + std::to_string(span) + "\">"
                             : std::string("<th scope=\"row\">"),
                    block.name, "</th>");
    }
    AppendCategoryCell(html, row.category);
    AppendNumberCell(html, std::to_string(row.count));
    AppendNumberCell(html, row.duration);
    // Category rows leave the utilisation cell blank; only the block's own row or its sum row
    // carries block.share.
    if (shares) html += "<td></td>";
    AppendComparedCells(html, compared, row.compared);
    html += "</tr>\n";
  }
  if (withSum) {
    // The sum row has no header cell of its own because the name's rowspan covers it, so its first
    // cell, 計, lands in the category column.
    html += "<tr class=\"sum\"><td>計</td>";
    AppendNumberCell(html, count);
    AppendNumberCell(html, block.duration);
    if (shares) AppendNumberCell(html, block.share);
    AppendComparedCells(html, compared, block.compared);
    html += "</tr>\n";
  }
  html += "</tbody>\n";
}

void AppendResultTable(std::string& html, const SummaryPage& page) {
  // A non-empty categoryHeading is what turns on the category column for every block.
  const bool categories = !page.categoryHeading.empty();
  html +=
      "<section>\n<h2>集計表</h2>\n<table class=\"result\">\n<thead>\n<tr><th scope=\"col\">"
      "メンバー</th>";
  if (categories) AppendElement(html, "<th scope=\"col\">", page.categoryHeading, "</th>");
  html += "<th scope=\"col\" class=\"num\">件数</th><th scope=\"col\" class=\"num\">時間</th>";
  if (page.capacity) html += "<th scope=\"col\" class=\"num\">稼働率</th>";
  if (page.compared) {
    html +=
        "<th scope=\"col\" class=\"num\">比較期間</th><th scope=\"col\" class=\"num\">差</th>"
        "<th scope=\"col\" class=\"num\">増減率</th>";
  }
  html += "</tr>\n</thead>\n";
  for (const TableBlock& member : page.members)
    AppendBlock(html, member, categories, true, page.capacity, {}, page.compared);
  // A team block with no rows is left out entirely rather than drawn as an empty row.
  if (page.team && !page.team->rows.empty()) {
    AppendBlock(html, *page.team, categories, false, page.capacity, "team", page.compared);
  }
  // Built with no rows, so the total always takes AppendBlock's single-row path, named 合計.
  const TableBlock total{
      "合計", {}, page.totalCount, page.totalDuration, page.totalShare, page.totalCompared};
  AppendBlock(html, total, categories, false, page.capacity, "total", page.compared);
  html += "</table>\n</section>\n";
}

void AppendBreakdownRow(std::string& html, const BreakdownTable::Row& row, std::size_t first,
                        std::size_t end, bool withTotal) {
  AppendElement(html, "<tr><th scope=\"row\">", row.name, "</th>");
  // Bounded by both the span's end and the row's own cells, so a short row yields fewer cells
  // instead of reading past its end.
  for (std::size_t i = first; i < end && i < row.cells.size(); ++i) {
    AppendNumberCell(html, row.cells[i]);
  }
  if (withTotal) AppendNumberCell(html, row.total);
  html += "</tr>\n";
}

// One table when it fits the paper, otherwise tables of a few units each;
// the totals column comes with the last.
void AppendBreakdownTables(std::string& html, std::string_view heading,
                           const BreakdownTable& table) {
  AppendElement(html, "<section>\n<h2>", heading, "集計表</h2>\n");
  // Each span is a [first, end) range of unit indexes, and each span becomes its own table with
  // the same row labels.
  const auto spans = BreakdownTableSpans(table.unitLabels.size());
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const auto [first, end] = spans[s];
    // Only the last table gets the 合計 column, so the totals are written once, after the final
    // units.
    const bool last = s + 1 == spans.size();
    html += "<table class=\"breakdown\">\n<thead>\n<tr><th scope=\"col\">メンバー</th>";
    for (std::size_t i = first; i < end; ++i) {
      AppendElement(html, "<th scope=\"col\" class=\"num\">", table.unitLabels[i], "</th>");
    }
    if (last) html += "<th scope=\"col\" class=\"num\">合計</th>";
    html += "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t m = 0; m < table.members.size(); ++m) {
      AppendBreakdownRow(html, table.members[m], first, end, last);
      // A member's share row follows it only while memberShares reaches that index; members past
      // its end get none.
      if (m < table.memberShares.size())
        AppendBreakdownRow(html, table.memberShares[m], first, end, last);
    }
    html += "</tbody>\n<tbody class=\"total\">\n";
    AppendBreakdownRow(html, table.totals, first, end, last);
    if (table.totalShares) AppendBreakdownRow(html, *table.totalShares, first, end, last);
    html += "</tbody>\n</table>\n";
  }
  html += "</section>\n";
}

// The team's time by category: the bar of shares, then the team rows with
// their percentages.
void AppendShares(std::string& html, const SummaryPage& page) {
  // Dereferenced without a check; SummaryPageHtml calls this only when page.categories is set.
  const SummaryPage::Categories& categories = *page.categories;
  html += "<section>\n<h2>チームの割合</h2>\n<figure>\n";
  html += categories.chartSvg;
  html += "</figure>\n<table class=\"result\">\n<thead>\n<tr>";
  AppendElement(html, "<th scope=\"col\">", page.categoryHeading, "</th>");
  html +=
      "<th scope=\"col\" class=\"num\">件数</th><th scope=\"col\" class=\"num\">時間</th>"
      "<th scope=\"col\" class=\"num\">割合</th></tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < categories.rows.size(); ++i) {
    const CategoryRow& row = categories.rows[i];
    html += "<tr>";
    AppendCategoryCell(html, row.category);
    AppendNumberCell(html, std::to_string(row.count));
    AppendNumberCell(html, row.duration);
    // A missing share gives an empty cell, so the row keeps its four columns.
    AppendNumberCell(html, i < categories.shares.size() ? categories.shares[i] : "");
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string SummaryPageHtml(const SummaryPage& page) {
  std::string html;
  // The page goes landscape when either the breakdown or the category grid has more units than
  // kPortraitUnits; with neither present, it stays portrait.
  const bool landscape =
      (page.breakdown && page.breakdown->table.unitLabels.size() > kPortraitUnits) ||
      (page.categories && page.categories->grid.unitLabels.size() > kPortraitUnits);
  AppendPageHead(html, page.title, landscape);
  AppendHeader(html, page);
  AppendFigures(html, page);
  // The team's shares come before the member chart, so the category colours are shown before the
  // tables that use them.
  if (page.categories) AppendShares(html, page);
  AppendChart(html, page.memberChartHeading, page.memberChartSvg);
  if (page.breakdown)
    AppendChart(html, page.breakdown->heading + "の時間", page.breakdown->chartSvg);
  AppendResultTable(html, page);
  if (page.breakdown) AppendBreakdownTables(html, page.breakdown->heading, page.breakdown->table);
  if (page.categories) AppendBreakdownTables(html, "分類別", page.categories->grid);
  AppendPageEnd(html);
  return html;
}

}  // namespace tallyer

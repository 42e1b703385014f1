#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/text/rgb_color.h"

namespace tallyer {

// What the summary page shows, in UTF-8 texts as the reader sees them:
// durations already in the run's form, charts already drawn.

// A cell that names a category: shown on its colour when it has one.
struct PageCategoryCell {
  std::string text;
  std::optional<Rgb> color;
};

// With a comparison: 比較期間, 差 and 増減率 of a line; empty for a line
// without them.
using ComparedCells = std::vector<std::string>;

struct CategoryRow {
  PageCategoryCell category;
  long long count = 0;
  std::string duration;
  ComparedCells compared = {};
};

// One block of the table, a <tbody>: a member or the team, with its rows
// (none in mode 1) and its totals.
struct TableBlock {
  std::string name;
  std::vector<CategoryRow> rows;
  long long count = 0;
  std::string duration;
  std::string share = {};  // with capacity: the utilisation of its totals ("87.5%", "—")
  ComparedCells compared = {};
};

// Members down, units across.
struct BreakdownTable {
  struct Row {
    std::string name;
    std::vector<std::string> cells;  // one duration per unit
    std::string total;
  };
  std::vector<std::string> unitLabels;
  std::vector<Row> members;
  Row totals;
  // With capacity: each row's utilisation per unit and in total, shown
  // under it (memberShares[i] belongs to members[i]).
  std::vector<Row> memberShares;
  std::optional<Row> totalShares;
};

struct SummaryPage {
  std::string title;  // of the document
  std::string group;
  std::string period;
  std::vector<std::string> optionLines;
  std::vector<std::string> unreadLines;  // the months whose files could not be read whole
  std::string made;                      // "Tallyer 2.0.0 · … 作成"
  std::vector<std::pair<std::string, std::string>> figures;  // label, value

  std::string memberChartHeading;
  std::string memberChartSvg;

  std::string categoryHeading;  // empty: the table has no category column
  std::vector<TableBlock> members;
  std::optional<TableBlock> team;  // its rows only; the totals row comes from `total`
  long long totalCount = 0;
  std::string totalDuration;
  // With capacity: a 稼働率 column after 時間; each member's rows end with a 計
  // row that holds it.
  bool capacity = false;
  std::string totalShare;
  // The table's comparison columns, and the totals' cells in them.
  bool compared = false;
  ComparedCells totalCompared;

  struct Breakdown {
    std::string heading;
    std::string chartSvg;
    BreakdownTable table;
  };
  std::optional<Breakdown> breakdown;

  // Led by category: the team's shares first, the grid last.
  struct Categories {
    std::string chartSvg;
    std::vector<CategoryRow> rows;    // the team rows
    std::vector<std::string> shares;  // per row: "63.6%", "—" when the team has no time
    BreakdownTable grid;              // members down, the shown keys across
  };
  std::optional<Categories> categories;
};

// The whole page: HTML5, UTF-8, LF line ends.
std::string SummaryPageHtml(const SummaryPage& page);

}  // namespace tallyer

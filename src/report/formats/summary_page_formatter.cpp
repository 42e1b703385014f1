/*
 * Turns a tally result into a SummaryPage of UTF-8 texts and drawn SVG charts, then hands it to
 * SummaryPageHtml to write out as HTML. SummaryPageOf fills the header, the key figures, one table
 * block per member and the team block, and adds the breakdown and category sections through
 * BreakdownOf and CategoriesOf only when the result carries them. Texts coming from the tally are
 * CP932 and are converted with Cp932ToUtf8 where they enter the page, and every duration goes
 * through Duration in the run's durationFormat. Comparison figures are matched by position: member
 * or row i is set against entry i of the comparison, and a missing entry leaves that line's
 * compared cells empty.
 */
#include "report/formats/summary_page_formatter.h"

#include <ostream>

#include "data/cp932.h"
#include "report/charts/chart_svg.h"
#include "report/charts/column_chart.h"
#include "report/charts/summary_charts.h"
#include "report/text/change_text.h"
#include "report/text/duration_text.h"
#include "report/text/left_out_words.h"
#include "report/text/option_words.h"
#include "report/text/percent_text.h"
#include "report/text/unread_month_words.h"
#include "tally/mode_headings.h"
#include "tally/period_unit_names.h"
#include "tally/shown_categories.h"
#include "tally/utilisation.h"
#include "version.h"

namespace tallyer {
namespace {

// FormatDuration returns CP932 text, so every duration on the page passes through here to become
// UTF-8.
std::string Duration(long long minutes, int durationFormat) {
  return Cp932ToUtf8(FormatDuration(minutes, durationFormat));
}

// Both ends of the period and the made line use this, so their dates read alike.
std::string DateText(const DateTime& date) { return Cp932ToUtf8(FormatDateText(date, true, true)); }

// "2025年1月31日(金) 14:05".
std::string DateAndTimeText(const DateTime& value) {
  const CalendarParts parts = value.Parts();
  // The minute is padded to two digits and the hour is not: hour 9, minute 5 gives "9:05".
  std::string minute = std::to_string(parts.minute);
  if (minute.size() < 2) minute.insert(0, 1, '0');
  return DateText(value) + " " + std::to_string(parts.hour) + ":" + minute;
}

// Team minutes over the members listed, rounded half up to whole minutes.
std::string AverageText(const TallyResult& result) {
  const auto members = static_cast<long long>(result.members.size());
  // With no members there is nothing to divide by, so the average shows as a dash.
  if (members == 0) return "—";
  // Adding members to twice the total before dividing by twice the count rounds half up: 125
  // minutes over 2 members gives (250 + 2) / 4 = 63, where plain division would give 62; 124 over
  // 3 gives 251 / 6 = 41.
  const long long minutes = (2 * result.totals.minutes + members) / (2 * members);
  return Duration(minutes, result.settings.durationFormat);
}

// 比較期間, 差 and 増減率 of minutes against compared minutes.
ComparedCells ComparedOf(long long minutes, long long compared, int form) {
  // The three cells come in the order of ComparedCells: the compared duration, the difference and
  // the change rate.
  return {Duration(compared, form), Cp932ToUtf8(DifferenceText(minutes, compared, form)),
          ChangeRateText(minutes, compared)};
}

// `compared`: the rows lined up with them in the second period, or null.
std::vector<CategoryRow> CategoryRows(const TallyResult& result, const std::vector<TallyRow>& rows,
                                      const std::vector<TallyRow>* compared) {
  const int form = result.settings.durationFormat;
  std::vector<CategoryRow> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TallyRow& row = rows[i];
    PageCategoryCell cell{CategoryName(result, row), std::nullopt};
    // In content mode the category cell has no colour; in every other mode it shows the row's
    // stored colour.
    if (result.settings.mode != kModeContent) cell.color = RgbOfStoredColor(row.color);
    // emplace_back returns the new element, so the compared cells can be filled in afterwards
    // without a second lookup.
    CategoryRow& line = out.emplace_back(
        CategoryRow{std::move(cell), row.figures.count, Duration(row.figures.minutes, form)});
    // Rows are matched by position; rows past the end of the compared list keep empty compared
    // cells, which the page treats as a line without a comparison.
    if (compared && i < compared->size())
      line.compared = ComparedOf(row.figures.minutes, (*compared)[i].figures.minutes, form);
  }
  return out;
}

SummaryPage::Breakdown BreakdownOf(const TallyResult& result) {
  // The caller only calls this when result.breakdown is set.
  const PeriodBreakdown& breakdown = *result.breakdown;
  const int form = result.settings.durationFormat;
  SummaryPage::Breakdown page;
  page.heading = std::string(NamesOf(breakdown.unit).heading);
  page.chartSvg = ChartSvg(ColumnChartLayout(BreakdownChartOf(result)));
  BreakdownTable& table = page.table;
  for (const BreakdownPeriod& period : breakdown.periods) table.unitLabels.push_back(period.label);
  const auto cellsOf = [&](const std::vector<TallyFigures>& cells) {
    std::vector<std::string> texts;
    for (const TallyFigures& cell : cells) texts.push_back(Duration(cell.minutes, form));
    return texts;
  };
  for (std::size_t m = 0; m < result.members.size(); ++m) {
    const MemberTally& member = result.members[m];
    // A member with no entry in memberCells gets an empty row of cells rather than an out-of-range
    // read; its total still comes from the member's own figures.
    table.members.push_back({Cp932ToUtf8(member.name),
                             m < breakdown.memberCells.size() ? cellsOf(breakdown.memberCells[m])
                                                              : std::vector<std::string>{},
                             Duration(member.figures.minutes, form)});
  }
  // The totals row takes its total from the result's totals rather than from summing the unit
  // cells.
  table.totals = {"合計", cellsOf(breakdown.totals), Duration(result.totals.minutes, form)};
  // Without capacity the share rows stay empty and totalShares stays unset, so the page shows no
  // 稼働率 lines.
  if (!result.capacity) return page;
  // Each unit's share is that unit's minutes over the available minutes of the same unit, for the
  // team or for one member, and the row's total is the whole period's minutes over the whole
  // period's available time.
  const auto sharesOf = [&](const std::vector<TallyFigures>& cells, bool team, long long minutes) {
    BreakdownTable::Row row{"稼働率", {}, {}};
    for (std::size_t u = 0; u < cells.size(); ++u) {
      row.cells.push_back(
          PercentText(cells[u].minutes, team ? TeamUnitAvailableMinutes(result, u)
                                             : MemberUnitAvailableMinutes(result, u)));
    }
    row.total =
        PercentText(minutes, team ? TeamAvailableMinutes(result) : MemberAvailableMinutes(result));
    return row;
  };
  // Shares are pushed in member order, so memberShares[i] stays lined up with members[i].
  for (std::size_t m = 0; m < result.members.size(); ++m) {
    table.memberShares.push_back(sharesOf(
        m < breakdown.memberCells.size() ? breakdown.memberCells[m] : std::vector<TallyFigures>{},
        false, result.members[m].figures.minutes));
  }
  table.totalShares = sharesOf(breakdown.totals, true, result.totals.minutes);
  return page;
}

SummaryPage::Categories CategoriesOf(const TallyResult& result) {
  // The caller only calls this when result.categories is set.
  const CategoryGrid& grid = *result.categories;
  const int form = result.settings.durationFormat;
  SummaryPage::Categories page;
  page.chartSvg = ChartSvg(TeamShareLayout(result));
  // The category section has no compared cells, so no comparison rows are passed.
  page.rows = CategoryRows(result, result.teamRows, nullptr);
  for (const TallyRow& row : result.teamRows)
    page.shares.push_back(ShareText(row.figures.minutes, result.totals.minutes));
  const ShownCategories shown = ShowCategories(grid);
  BreakdownTable& table = page.grid;
  // The shown columns are positions in teamRows; the labels built here and the cells from
  // shown.Fold must stay in the same order for the table's columns to line up.
  for (const std::size_t k : shown.columns)
    table.unitLabels.push_back(CategoryName(result, result.teamRows[k]));
  if (shown.other) table.unitLabels.push_back(kOtherCategories);
  const auto cellsOf = [&](const std::vector<TallyFigures>& cells) {
    std::vector<std::string> texts;
    for (const TallyFigures& cell : shown.Fold(cells))
      texts.push_back(Duration(cell.minutes, form));
    return texts;
  };
  // Rows stop at whichever is shorter, the result's members or the grid's members.
  for (std::size_t m = 0; m < result.members.size() && m < grid.MemberCount(); ++m) {
    const MemberTally& member = result.members[m];
    table.members.push_back({Cp932ToUtf8(member.name), cellsOf(grid.MemberCells(m)),
                             Duration(member.figures.minutes, form)});
  }
  table.totals = {"合計", cellsOf(grid.Totals()), Duration(result.totals.minutes, form)};
  return page;
}

}  // namespace

SummaryPage SummaryPageOf(const TallyResult& result) {
  const TallySettings& settings = result.settings;
  const int form = settings.durationFormat;
  SummaryPage page;
  page.group = Cp932ToUtf8(result.groupName);
  // The period is written as first date, a full-width tilde, then last date; the title reuses the
  // group and this period text.
  page.period = DateText(settings.firstDate) + " ～ " + DateText(settings.lastDate);
  page.title = page.group + " 集計結果 " + page.period;
  for (const std::string& line : OptionsInWords(result))
    page.optionLines.push_back(Cp932ToUtf8(line));
  // The left-out line, when there is one, is shown with the option lines after them.
  if (const auto line = LeftOutLine(result)) page.optionLines.push_back(Cp932ToUtf8(*line));
  for (const std::string& line : UnreadMonthLines(result.unreadMonths))
    page.unreadLines.push_back(Cp932ToUtf8(line));
  page.made = std::string("Tallyer ") + kProductVersion + " · " +
              DateAndTimeText(result.generatedAt) + " 作成";
  // The figure boxes appear in this order; 稼働率 and the comparison figures are appended after them
  // only when the run has them.
  page.figures = {
      {"合計時間", Duration(result.totals.minutes, form)},
      {"メンバー数", std::to_string(result.members.size()) + "人"},
      {"予定件数", std::to_string(result.totals.count) + "件"},
      {"1人あたり平均", AverageText(result)},
  };
  if (result.capacity) {
    page.capacity = true;
    // The same share text is shown as a figure box and in the table's totals row.
    page.totalShare = PercentText(result.totals.minutes, TeamAvailableMinutes(result));
    page.figures.push_back({"稼働率", page.totalShare});
  }
  const TallyComparison* comparison = result.comparison ? &*result.comparison : nullptr;
  if (comparison) {
    const long long then = comparison->totals.minutes;
    const std::string rate = ChangeRateText(result.totals.minutes, then);
    page.figures.insert(page.figures.end(),
                        {{"比較期間の合計時間", Duration(then, form)},
                         {"増減", Cp932ToUtf8(DifferenceText(result.totals.minutes, then, form)) +
                                      (rate.empty() ? "" : "（" + rate + "）")}});
  }
  page.memberChartHeading = "メンバー別の時間";
  page.memberChartSvg = MemberChartSvg(result);
  page.categoryHeading = std::string(ModeCategoryHeading(settings.mode));
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    const MemberTally& member = result.members[i];
    // Members are compared by position: member i against comparison member i, and none past the
    // end of the comparison's list.
    const MemberComparison* compared =
        comparison && i < comparison->members.size() ? &comparison->members[i] : nullptr;
    TableBlock& block = page.members.emplace_back(
        TableBlock{Cp932ToUtf8(member.name),
                   CategoryRows(result, member.rows, compared ? &compared->rows : nullptr),
                   member.figures.count, Duration(member.figures.minutes, form)});
    // Every member's share is measured against the same MemberAvailableMinutes of the result.
    if (page.capacity)
      block.share = PercentText(member.figures.minutes, MemberAvailableMinutes(result));
    if (compared)
      block.compared = ComparedOf(member.figures.minutes, compared->figures.minutes, form);
  }
  // In total mode there are no category rows, so the team block is left unset and only the totals
  // row stands for the team.
  if (settings.mode != kModeTotal) {
    page.team = TableBlock{
        "チーム",
        CategoryRows(result, result.teamRows, comparison ? &comparison->teamRows : nullptr),
        result.totals.count, Duration(result.totals.minutes, form)};
  }
  page.totalCount = result.totals.count;
  page.totalDuration = Duration(result.totals.minutes, form);
  // Setting compared is what makes the table show its comparison columns, so it goes with filling
  // the totals' cells.
  if (comparison) {
    page.compared = true;
    page.totalCompared = ComparedOf(result.totals.minutes, comparison->totals.minutes, form);
  }
  if (result.breakdown) page.breakdown = BreakdownOf(result);
  if (result.categories) page.categories = CategoriesOf(result);
  return page;
}

void SummaryPageFormatter::Write(const TallyResult& result, std::ostream& out) const {
  // The whole page is built as one string before anything is written to the stream.
  out << SummaryPageHtml(SummaryPageOf(result));
}

}  // namespace tallyer

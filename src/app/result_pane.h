#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/chosen_figure.h"
#include "tally/tally_result.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace tallyer {

class BreakdownTableModel;
class CategoryTableModel;
class ChartView;
class FooterRowsModel;
class ResultTableModel;
class WindowSettings;

// The result pane beside the options: the run's group, period and options, the
// result table with its team rows and totals frozen below it, the member chart
// beside it (below it when the pane is too narrow for both) and, with a 内訳
// chosen, the table of members by period, their names frozen at its left. With 表示 分類別 (modes
// 2 to 4) it shows the team's shares and the grid of members by category instead. Until the first
// result it shows a hint; once options change it keeps the result and says above it that it is out
// of date.
class ResultPane : public QWidget {
  Q_OBJECT

 public:
  ResultPane(WindowSettings& settings, QWidget* parent = nullptr);
  ~ResultPane() override;

  // Shows a new result, sorted as the table was, no longer out of date.
  void ShowResult(std::shared_ptr<const TallyResult> result);
  const std::shared_ptr<const TallyResult>& Result() const { return result_; }
  // Shows the result held again with its durations in another form; one out
  // of date stays so.
  void Reformat(int durationFormat);
  // The shown result no longer answers the options; nothing without a result.
  void MarkOutOfDate();
  bool OutOfDate() const { return outOfDate_; }

  // The 内訳 chosen for the next run.
  std::optional<PeriodUnit> Breakdown() const;
  // 表示: 分類別 is chosen, the grid by category for the next run (modes 2 to 4).
  bool ByCategory() const;
  // The working day's length chosen for the next run's utilisation, in
  // minutes (0: なし), and the stored one shown.
  int Capacity() const;
  void ShowCapacity(int minutes);
  // The 比較 chosen for the next run.
  std::optional<CompareRequest> Compare() const;
  // Shows and keeps another 内訳, as a settings file opened gives it.
  void SetBreakdown(std::optional<PeriodUnit> unit);
  // Shows and keeps another 表示 (分類別 when `byCategory`), as a settings file opened gives it.
  void SetByCategory(bool byCategory);
  // Shows and keeps another 比較, as a settings file opened gives it.
  void SetCompare(const std::optional<CompareRequest>& compare);

  // The table as tab-separated text in the current sort order (UTF-8).
  std::string TableText() const;
  // Puts TableText() on the clipboard.
  void CopyTable();
  // The breakdown as tab-separated text, its members in the table's order;
  // empty without one.
  std::string BreakdownText() const;
  void CopyBreakdown();

  ResultTableModel& Table() { return *table_; }
  BreakdownTableModel& BreakdownTable() { return *breakdownTable_; }
  CategoryTableModel& CategoryTable() { return *categoryTable_; }

 signals:
  // The user chose another 内訳, 表示, 稼働率 length or 比較.
  void BreakdownChosen();
  // The user double-clicked a figure: a member, one of its rows, a team
  // row, the totals or a cell of the breakdown.
  void FigureChosen(const tallyer::ChosenFigure& figure);

 private:
  void ShowChart();
  // 分類別 with a grid to show: the shares and the grid instead of the members.
  void ShowView();
  void StoreView();
  void FitShareChart();
  void FitCategoryColumns();
  void FitTableColumns();
  void FitFooter();
  void FitBreakdownColumns();
  void FitChart();
  // The chart beside the table when both fit the pane readably, else below it.
  void PlaceChart();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  WindowSettings& settings_;
  std::shared_ptr<const TallyResult> result_;
  bool outOfDate_ = false;
  ResultTableModel* table_;
  FooterRowsModel* footer_;
  BreakdownTableModel* breakdownTable_;
  QLabel* hint_;
  QLabel* caption_;
  QLabel* outOfDateLine_;
  QLabel* unreadLine_;
  QLabel* leftOutLine_;  // what the filters left out
  QComboBox* breakdownChoice_;
  QComboBox* capacityChoice_;
  int chosenCapacity_ = 0;  // the length last told, so a lost focus tallies nothing
  QComboBox* compareChoice_;
  QTableView* tableView_;
  QTableView* footerView_;
  int hiddenFooterFrom_ = -1;  // the first row the table hides for the footer
  int tableWidth_ = 0;         // the table's columns and frame
  QSplitter* tableAndChart_;
  QStackedWidget* chartStack_;
  QScrollArea* chartArea_;
  QLabel* chartNote_;
  ChartView* chart_;
  QTableView* breakdownView_;
  QSplitter* results_;
  CategoryTableModel* categoryTable_;
  QComboBox* viewChoice_;
  QSplitter* categoryView_;
  QScrollArea* shareArea_;
  ChartView* shareChart_;
  QTableView* categoryTableView_;
};

}  // namespace tallyer

#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>

#include "app/chosen_figure.h"
#include "tally/shown_categories.h"
#include "tally/tally_result.h"

namespace tallyer {

// The grid by category of a result: members down in report order, then a
// totals row; メンバー, the 50 largest keys in team-row order (その他 for the
// rest) and 合計 across. Cells show the minutes in the run's duration form,
// their counts as tooltips; empty without the grid.
class CategoryTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CategoryTableModel(QObject* parent = nullptr);

  void SetResult(std::shared_ptr<const TallyResult> result);

  // The figure of a cell: a member's or the team's for one key, or over every
  // key in the メンバー and 合計 columns; none for その他, which stands for
  // many keys, and outside the table.
  std::optional<ChosenFigure> FigureAt(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const CategoryGrid* Grid() const;
  // `column` of the folded line: a shown key, その他, or one past: the total.
  TallyFigures Cell(int row, int column) const;

  std::shared_ptr<const TallyResult> result_;
  ShownCategories shown_;
  // The folded lines, made once: a member's cells, then the totals.
  std::vector<std::vector<TallyFigures>> lines_;
};

}  // namespace tallyer

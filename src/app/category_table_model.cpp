/*
 * Presents a result's category grid as a Qt table. SetResult picks the shown keys once with
 * ShowCategories and folds each member's cells, then the grid's totals, into lines_, one line per
 * row with the totals last. data, headerData and FigureAt then read those lines through Cell.
 * Column 0 holds names, the next columns the folded line, and the last column the row total, which
 * is taken from the result itself.
 */
#include "app/category_table_model.h"

#include <QFont>

#include "app/qt_text.h"
#include "report/charts/summary_charts.h"
#include "report/text/duration_text.h"

namespace tallyer {

CategoryTableModel::CategoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CategoryTableModel::SetResult(std::shared_ptr<const TallyResult> result) {
  // The reset brackets the whole swap, so views never see result_, shown_ and lines_ out of step.
  beginResetModel();
  result_ = std::move(result);
  shown_ = {};
  lines_.clear();
  // Without a grid, shown_ and lines_ stay empty, which gives zero rows and zero columns.
  if (const CategoryGrid* grid = Grid()) {
    shown_ = ShowCategories(*grid);
    for (std::size_t m = 0; m < grid->MemberCount(); ++m)
      lines_.push_back(shown_.Fold(grid->MemberCells(m)));
    lines_.push_back(shown_.Fold(grid->Totals()));
  }
  endResetModel();
}

const CategoryGrid* CategoryTableModel::Grid() const {
  return result_ && result_->categories ? &*result_->categories : nullptr;
}

TallyFigures CategoryTableModel::Cell(int row, int column) const {
  const auto& line = lines_[static_cast<std::size_t>(row)];
  // A column at or past the line's length is the total column, read from the member's or the
  // team's overall figures rather than summed from the line.
  if (column < static_cast<int>(line.size())) return line[static_cast<std::size_t>(column)];
  // The totals line is pushed last, so the last row is the totals row.
  const bool totalsRow = row + 1 == rowCount();
  return totalsRow ? result_->totals : result_->members[static_cast<std::size_t>(row)].figures;
}

std::optional<ChosenFigure> CategoryTableModel::FigureAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return std::nullopt;
  const int keys = static_cast<int>(shown_.columns.size());
  // Column keys + 1 is その他 only when shown_.other is set; otherwise that column is 合計 and falls
  // through.
  if (shown_.other && column == keys + 1) return std::nullopt;
  // The メンバー column stands for the row's total, as 合計 does.
  const int folded = column == 0 ? static_cast<int>(shown_.Width()) : column - 1;
  ChosenFigure chosen;
  chosen.figures = Cell(row, folded);
  // Only a member row narrows the entries to that member; the totals row leaves the member unset,
  // so the entries span the team.
  if (row + 1 < rowCount()) {
    chosen.entries.member = static_cast<std::uint32_t>(row);
    chosen.title = FromCp932(result_->members[static_cast<std::size_t>(row)].name);
  } else {
    chosen.title = QStringLiteral("合計");
  }
  // A total column adds no key, so its entries cover every key.
  if (folded < keys) {
    const TallyRow& key = result_->teamRows[shown_.columns[static_cast<std::size_t>(folded)]];
    // The run's mode decides whether the key's content or its color picks the entries.
    if (result_->settings.mode == kModeContent)
      chosen.entries.content = key.content;
    else
      chosen.entries.color = key.color;
    chosen.title += QStringLiteral("　") + QString::fromStdString(CategoryName(*result_, key));
  }
  return chosen;
}

int CategoryTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(lines_.size());
}

int CategoryTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || Grid() == nullptr) return 0;
  // Two columns beyond the folded width: メンバー in front and 合計 at the end.
  return static_cast<int>(shown_.Width()) + 2;
}

QVariant CategoryTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || Grid() == nullptr) return {};
  const bool totalsRow = index.row() + 1 == rowCount();
  if (role == Qt::FontRole && totalsRow) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (index.column() == 0) {
    // The name column gives no alignment role, so names keep the default left alignment.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (totalsRow) return QStringLiteral("合計");
    return FromCp932(result_->members[static_cast<std::size_t>(index.row())].name);
  }
  const TallyFigures cell = Cell(index.row(), index.column() - 1);
  switch (role) {
    case Qt::DisplayRole:
      return FromCp932(FormatDuration(cell.minutes, result_->settings.durationFormat));
    case Qt::ToolTipRole:
      return QStringLiteral("%1件").arg(cell.count);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display headings are custom; rows and other roles get the base class's
  // defaults.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || Grid() == nullptr)
    return QAbstractTableModel::headerData(section, orientation, role);
  const int keys = static_cast<int>(shown_.columns.size());
  if (section == 0) return QStringLiteral("メンバー");
  if (section <= keys) {
    const TallyRow& key = result_->teamRows[shown_.columns[static_cast<std::size_t>(section - 1)]];
    return QString::fromStdString(CategoryName(*result_, key));
  }
  if (shown_.other && section == keys + 1) return QString::fromUtf8(kOtherCategories);
  return QStringLiteral("合計");
}

}  // namespace tallyer
